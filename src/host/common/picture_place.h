// The picture's place in a host's output (display_layout.h) with the crisp
// scaler into it (crisp_scaling.h), worked out once for each place: a host
// draws into the same place frame after frame, until its output changes
// size.
#pragma once

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"

namespace tolvar {

class PicturePlace {
 public:
  // Takes the place for what is drawn next; true when it is another than
  // the last (or the first), so that all of it must be drawn.
  bool Fit(const DisplayLayout& layout);
  // Forgets the place: the next Fit makes the scaler again.
  void Forget() { fitted_ = false; }

  const DisplayLayout& Layout() const { return layout_; }
  const CrispScaler& Scaler() const { return scaler_; }

 private:
  bool fitted_ = false;
  DisplayLayout layout_;
  CrispScaler scaler_;
};

}  // namespace tolvar
