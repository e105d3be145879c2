// What the window shows while it stands still with a line of its own (the
// focus pause, a replay's end): the picture at half brightness, and across
// the line's band a quarter of that with the line in the hosts' ink.
#pragma once

#include "host/common/host_lettering.h"
#include "imaging/png_file.h"

namespace tolvar::testing {

RgbImage DimmedWithLine(const RgbImage& picture, const HostLine& line);

}  // namespace tolvar::testing
