// window_fade: palette fades on the real clock, in the window that players
// use (under Xvfb, SDL's software renderer): how long a fade lasts against
// 64 frames of the 70.086 Hz refresh (target within 1 %), and how many of
// its frames reached the window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "display/fades.h"
#include "host/common/real_clock.h"
#include "host/window/window_host.h"
#include "machine/dac.h"
#include "machine/machine.h"
#include "machine/video.h"
#include "support/bench_x.h"

namespace {

using namespace tolvar;

constexpr int kFades = 12;
constexpr int kFramesPerFade = 64;
constexpr double kRefreshHz = 25'175'000.0 / (800.0 * 449.0);
constexpr double kTargetPercent = 1.0;

// The window host, counting what it is shown.
class CountingHost final : public Host {
 public:
  MachineTime Now() override { return window_.Now(); }
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override
  {
    window_.WaitUntil(deadline, reason, machine);
  }
  bool WantsFrames() const override { return true; }
  void Present(const DisplayFrame& frame) override
  {
    ++presents_;
    window_.Present(frame);
  }
  int ConsoleWrite(std::string_view bytes) override { return window_.ConsoleWrite(bytes); }
  void Finish(int status) { window_.Finish(status); }
  long Presents() const { return presents_; }

 private:
  WindowHost window_;
  long presents_ = 0;
};

std::vector<MachineTime> gFadeEnds;
std::vector<long> gPresentsAfterFade;
CountingHost* gHost = nullptr;

void Fades()
{
  SetVideoMode(kGraphicsMode);
  SetPalette(Palette{});
  Palette bright{};
  for (std::size_t i = 0; i < bright.size(); ++i) bright[i] = static_cast<std::uint8_t>(i % 64);
  std::uint8_t* screen = ScreenMemory();
  for (int i = 0; i < kScreenBytes; ++i) screen[i] = static_cast<std::uint8_t>(i % 256);
  gPresentsAfterFade.push_back(gHost->Presents());
  for (int i = 0; i < kFades; ++i) {
    if (i % 2 == 0) {
      FadePalette(Palette{}, bright, 0, 255);
    } else {
      FadePalette(bright, Palette{}, 0, 255);
    }
    gFadeEnds.push_back(CurrentMachine().Now());
    gPresentsAfterFade.push_back(gHost->Presents());
  }
}

}  // namespace

int main()
{
  bench::OwnDisplay display;
  setenv("SDL_RENDER_DRIVER", "software", 0);
  CountingHost host;
  gHost = &host;
  Machine machine(host);
  const int status = machine.Run(Fades);
  host.Finish(status);
  if (status != 0 || gFadeEnds.size() != kFades) bench::Fail("the fades did not run");

  const double expected = kFramesPerFade / kRefreshHz;
  // From the end of the first fade to the end of the last: both fall on a
  // retrace, whereas the first fade's start waited for the window to open.
  const double measured = static_cast<double>(gFadeEnds.back() - gFadeEnds.front()) / kNsPerSecond / (kFades - 1);
  const double off = 100.0 * (measured - expected) / expected;
  std::printf(
      "fade on the real clock: %.6f s measured over %d fades, 64 / 70.086 Hz = %.6f s, off by %+.3f %% (target "
      "within %.0f %%: %s)\n",
      measured, kFades - 1, expected, off, kTargetPercent, std::fabs(off) <= kTargetPercent ? "met" : "MISSED");
  long fewest = kFramesPerFade;
  long most = 0;
  // The first fade's count holds the first picture as well.
  for (std::size_t i = 2; i < gPresentsAfterFade.size(); ++i) {
    const long shown = gPresentsAfterFade[i] - gPresentsAfterFade[i - 1];
    fewest = std::min(fewest, shown);
    most = std::max(most, shown);
  }
  // A channel moves one unit a frame, so a fade whose largest move is 63
  // units changes the picture in 63 of its 64 frames; the last shows what
  // the one before showed and is not presented again.
  constexpr int kDistinctFrames = 63;
  std::printf("frames presented to the window per fade: %ld to %ld of the %d that differ (%s)\n", fewest, most,
              kDistinctFrames, fewest == kDistinctFrames && most == kDistinctFrames ? "every one" : "NOT every one");
  return 0;
}
