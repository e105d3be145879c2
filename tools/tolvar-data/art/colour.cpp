/*
 * Mixes and scales colours in integers and writes them to palette registers, three bytes each,
 * with channels held to 0..63.
 */
#include "tolvar-data/art/colour.h"

#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

namespace {

int MixChannel(int a, int b, int num, int den)
{
  const int scaled = (b - a) * num * 2;
  // Rounds to nearest, halves away from a: halfway from 0 to 3 gives 2, from 3 to 0 gives 1.
  const int rounded = scaled >= 0 ? (scaled + den) / (2 * den) : -((-scaled + den) / (2 * den));
  return a + rounded;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, int num, int den)
{
  return {MixChannel(a.R, b.R, num, den), MixChannel(a.G, b.G, num, den), MixChannel(a.B, b.B, num, den)};
}

Rgb Scale(Rgb c, int num, int den)
{
  return {Clamp(c.R * num / den, 0, 63), Clamp(c.G * num / den, 0, 63), Clamp(c.B * num / den, 0, 63)};
}

void PaletteBuilder::Set(int reg, Rgb colour)
{
  const auto base = static_cast<std::size_t>(3 * reg);
  palette_[base] = static_cast<std::uint8_t>(Clamp(colour.R, 0, 63));
  palette_[base + 1] = static_cast<std::uint8_t>(Clamp(colour.G, 0, 63));
  palette_[base + 2] = static_cast<std::uint8_t>(Clamp(colour.B, 0, 63));
}

void PaletteBuilder::Ramp(int first, int count, Rgb from, Rgb to)
{
  // A single register takes the first colour, since count - 1 would divide by zero.
  for (int i = 0; i < count; ++i) Set(first + i, count == 1 ? from : Mix(from, to, i, count - 1));
}

void PaletteBuilder::Ramp3(int first, int count, Rgb from, Rgb middle, Rgb to)
{
  const int half = count / 2;
  // The halves share the middle register: a count of 5 fills 0..2, then 2..4.
  Ramp(first, half + 1, from, middle);
  Ramp(first + half, count - half, middle, to);
}

}  // namespace tolvar::art
