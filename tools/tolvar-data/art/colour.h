// Palettes as the artwork builds them: colours of 6-bit channels (0..63,
// what the VGA's registers hold) and ramps between them.
#pragma once

#include <cstdint>

#include "machine/palette.h"

namespace tolvar::art {

struct Rgb {
  int R = 0;
  int G = 0;
  int B = 0;
};

// a + (b − a) × num / den, rounded, per channel.
Rgb Mix(Rgb a, Rgb b, int num, int den);
// Each channel × num / den, kept within 0..63.
Rgb Scale(Rgb c, int num, int den);

class PaletteBuilder {
 public:
  // Channels are kept within 0..63.
  void Set(int reg, Rgb colour);
  // `count` registers from `first`, from `from` to `to` inclusive.
  void Ramp(int first, int count, Rgb from, Rgb to);
  // The same through a middle colour.
  void Ramp3(int first, int count, Rgb from, Rgb middle, Rgb to);
  const Palette& Result() const { return palette_; }

 private:
  Palette palette_{};
};

}  // namespace tolvar::art
