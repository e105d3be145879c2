// The canvas: the display at 4:3, enlarged crisply to the canvas's size in
// device pixels (the same enlargement as the window's on the CPU), black
// around it. The page shows a changed display when the machine presents
// one, and the last one again when the canvas changes size; only the part
// of the picture that changed is enlarged and copied again.
//
// A changed picture goes to the canvas at the host's next wait that leaves
// the browser time to paint it (Flush): the browser paints only between
// the program's runs anyway, and a paint in the middle of a game step's
// few short waits for the timer would lengthen the step.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/picture_place.h"
#include "host/common/shown_picture.h"
#include "machine/host.h"

namespace tolvar {

class WebDisplay {
 public:
  // Takes the machine's picture; it is drawn by the next Flush.
  void Show(const DisplayFrame& frame);
  // Draws what changed since the last Flush, if anything.
  void Flush();
  // Draws the whole picture again for the canvas's new size.
  void Redraw();
  // Dimmed with `line` over it (the game stands still), or as it is; drawn
  // by the next Flush.
  void SetDimmed(bool dimmed, std::string_view line = {});
  bool Pending() const { return pending_; }

 private:
  void Draw(PixelRect changed);

  ShownPicture picture_{PixelOrder::RgbaBytes};
  PicturePlace place_;                 // the picture's place on the canvas
  std::vector<std::uint32_t> placed_;  // the picture enlarged into it
  bool shown_ = false;
  bool pending_ = false;
  PixelRect changed_;  // since the last Flush, in screen pixels
  std::uint32_t screenHash_ = 0;
  std::uint32_t dacHash_ = 0;
  int dacPeak_ = 0;
};

}  // namespace tolvar
