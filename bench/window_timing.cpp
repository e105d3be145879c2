// window_timing: the game's own fades and steps on the real clock, timed
// from when the window host presented each frame (the steady clock read
// right after SDL presented it, from its event channel) against the
// frame's due time (where its machine time falls on the steady clock):
//
//   - the menu's fades, in tolvar itself under Xvfb: each frame within
//     2 ms of its due time at the 99th percentile (the worst printed
//     beside), the whole fade within 1 % of 64 / 70.086 s; with a
//     reference build's tolvar (window_timing [--fades] [REFERENCE_TOLVAR],
//     bench/run: main's) the same fades measured right after ours, under the
//     same load; --fades measures only the fades;
//   - a fade frame's drawing alone, in the window host of this process on
//     the window's own path (its hints: the CPU draws into the window's
//     framebuffer, handed over through XShm): the time Present takes;
//   - the steps of a game at level 1 and at level 15: the median period
//     within 1 % of its length in machine time, the 99th percentile under
//     2 ms off. The game is played by the autopilot in the window host in
//     this process; it gets to its level in virtual time and then goes
//     over to the window's clock;
//   - TickCount's rate on the real clock, in the window host: 1000.15 a
//     second within 0.1 %.
//
// Both on tolvar's own choice of renderer; the software renderer's figures
// are given beside them.
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "display/fades.h"
#include "frame/program.h"
#include "game/game_rules.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "host/window/window_host.h"
#include "machine/delay.h"
#include "machine/machine.h"
#include "machine/retrace.h"
#include "machine/timer_chip.h"
#include "machine/video.h"
#include "players/autopilot.h"
#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/window_run.h"
#include "timing/tick_timer.h"

namespace {

using namespace tolvar;
using namespace tolvar::bench;
using testing::HostEvent;

constexpr double kFrameTargetMs = 2.0;
constexpr double kFadeTargetPercent = 1.0;
constexpr double kStepMedianTargetPercent = 1.0;
constexpr double kStepP99TargetMs = 2.0;
constexpr double kTickTargetPercent = 0.1;
// The first fade-in and seven more after the information: enough frames
// (504) that the 99th percentile is not the third-worst frame.
constexpr int kMenuFades = 8;
constexpr int kStepsAtLevel1 = 150;
constexpr int kStepsAtLevel15 = 400;
constexpr double kTickSeconds = 10;

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

std::int64_t ThreadCpuNs()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double Percentile(std::vector<double> values, double fraction)
{
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

std::string Label(const std::string& renderer) { return renderer.empty() ? "tolvar's choice" : renderer; }

// --- The menu's fades, in tolvar itself.

struct Fade {
  std::vector<double> LatenessMs;  // each frame's present after its due time
  double RealSeconds = 0;          // first to last frame
  double MachineSeconds = 0;
};

// The presents between two key-waits, one fade each: the menu fades in
// (then waits), C fades it out and the information in (waits), a key fades
// the information out and the menu in (waits).
void MeasureMenuFades(const std::filesystem::path& folder, const std::filesystem::path& program,
                      const std::string& renderer, bool targets, const std::string& whose)
{
  TolvarRun run = StartTolvar(program, folder, renderer);
  std::vector<std::size_t> keyWaits;
  for (int i = 0; i < 2 * kMenuFades - 1; ++i) {
    if (!run.Events->NextKeyWait(std::chrono::milliseconds(30'000))) Fail("tolvar did not wait for a key");
    keyWaits.push_back(run.Events->Seen().size() - 1);
    if (i + 1 < 2 * kMenuFades - 1) PressKeys({i % 2 == 0 ? "c" : "x"});
  }
  run.Program->Signal(SIGTERM);
  run.Program->Wait(std::chrono::seconds(30));

  const std::vector<HostEvent>& events = run.Events->Seen();
  // The fades that end at the menu: before the first key-wait, and after
  // every second one the last of each pair (information out, menu in).
  std::vector<Fade> fades;
  std::size_t from = 0;
  for (std::size_t k = 0; k < keyWaits.size(); ++k) {
    const std::size_t to = keyWaits[k];
    if (k % 2 == 0) {
      // The menu's fade-in: the presents of the last 64 frames before it listened.
      const std::int64_t listens = events[to].At;
      const std::int64_t fadeStart = listens - FrameStart(kFadeFrames);
      Fade fade;
      std::int64_t firstT = -1, lastT = 0, firstMono = 0, lastMono = 0;
      for (std::size_t i = from; i < to; ++i) {
        const HostEvent& e = events[i];
        if (e.What != "present" || e.At <= fadeStart) continue;
        const std::int64_t due = testing::MachineZeroSteadyNs(events, i) + e.At;
        fade.LatenessMs.push_back(Ms(e.SteadyNs - due));
        if (firstT < 0) {
          firstT = e.At;
          firstMono = e.SteadyNs;
        }
        lastT = e.At;
        lastMono = e.SteadyNs;
      }
      fade.RealSeconds = static_cast<double>(lastMono - firstMono) / 1e9;
      fade.MachineSeconds = static_cast<double>(lastT - firstT) / 1e9;
      fades.push_back(fade);
    }
    from = to + 1;
  }
  std::vector<double> lateness;
  double worstOff = 0;
  double real = 0;
  double machine = 0;
  for (const Fade& fade : fades) {
    lateness.insert(lateness.end(), fade.LatenessMs.begin(), fade.LatenessMs.end());
    const double off = 100.0 * (fade.RealSeconds / fade.MachineSeconds - 1);
    if (std::fabs(off) > std::fabs(worstOff)) worstOff = off;
    real += fade.RealSeconds;
    machine += fade.MachineSeconds;
  }
  const double worst = lateness.empty() ? 1e9 : *std::max_element(lateness.begin(), lateness.end());
  const double earliest = lateness.empty() ? 0 : *std::min_element(lateness.begin(), lateness.end());
  const double p99 = Percentile(lateness, 0.99);
  const auto late = std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms > kFrameTargetMs; });
  const std::string what = "menu fade, " + Label(renderer) + whose;
  ReportFigure(what, Format("%zu fades, %zu frames presented, %.3f to %.3f ms after their due times (median %.3f), "
                            "%td over %.0f ms; load %s",
                            fades.size(), lateness.size(), earliest, worst, Percentile(lateness, 0.5), late,
                            kFrameTargetMs, ReadText("/proc/loadavg").substr(0, 14).c_str()));
  const double wholeFade = kFadeFrames / (static_cast<double>(kVgaDotClockHz) / kDotsPerFrame);
  const double measuredFade = wholeFade * (real / machine);
  const std::string frameFigure = Format("99th percentile %.3f ms after its due time, the worst %.3f ms", p99, worst);
  const std::string fadeFigure = Format("%.5f s (%.5f s nominal), off by %+.3f %%, the worst fade %+.3f %%",
                                        measuredFade, wholeFade, 100.0 * (real / machine - 1), worstOff);
  if (targets) {
    ReportTarget(what + ", each frame", frameFigure, Format("within %.0f ms", kFrameTargetMs),
                 p99 <= kFrameTargetMs && earliest > -kFrameTargetMs &&
                     lateness.size() >= static_cast<std::size_t>(kMenuFades * (kFadeFrames - 1)));
    ReportTarget(what + ", the whole fade", fadeFigure, Format("within %.0f %%", kFadeTargetPercent),
                 std::fabs(worstOff) <= kFadeTargetPercent);
  } else {
    ReportFigure(what + ", each frame", frameFigure);
    ReportFigure(what + ", the whole fade", fadeFigure);
  }
}

// --- A fade frame's drawing, in the window host of this process.

// The menu as the program shows it when it first waits for a key.
struct Picture {
  std::vector<std::uint8_t> Screen;
  Palette Dac{};
};

Picture MenuPicture(const std::filesystem::path& folder)
{
  Picture menu;
  HeadlessHost host({}, {.TimeLimit = kForever, .EchoConsole = false});
  host.OnKeyWait([&](MachineLink& machine) {
    const DisplayFrame frame = machine.Display();
    menu.Screen.assign(frame.Screen.begin(), frame.Screen.end());
    menu.Dac = frame.Dac;
    machine.RequestQuit();
  });
  Machine machine(host, MachineConfig{.Seed = 11, .CurrentDirectory = folder});
  machine.Run(TolvarProgram);
  if (menu.Screen.empty()) Fail("the menu was not shown");
  return menu;
}

// Frame after frame of the menu's fade-in, as the program fades it (each
// colour register one step a frame), a frame's length apart; the time each
// Present takes.
void MeasureFadeDrawing(const std::filesystem::path& folder)
{
  constexpr int kFades = 4;
  const Picture menu = MenuPicture(folder);
  setenv(kNoMessageBoxVariable, "1", 1);
  unsetenv("SDL_RENDER_DRIVER");
  std::vector<double> drawingMs;
  std::vector<double> cpuMs;  // this thread's: the drawing, less the waits for the display server
  {
    WindowHost host;
    const auto frameLength = std::chrono::nanoseconds(FrameStart(1));
    for (int fade = 0; fade < kFades; ++fade) {
      Palette dac{};
      for (int frame = 0; frame < kFadeFrames; ++frame) {
        for (std::size_t i = 0; i < dac.size(); ++i)
          dac[i] = static_cast<std::uint8_t>(dac[i] + (dac[i] < menu.Dac[i]));
        const std::int64_t start = SteadyNs();
        const std::int64_t cpuStart = ThreadCpuNs();
        host.Present(DisplayFrame{VideoMode::Graphics320x200, menu.Screen, dac});
        cpuMs.push_back(Ms(ThreadCpuNs() - cpuStart));
        drawingMs.push_back(Ms(SteadyNs() - start));
        std::this_thread::sleep_for(frameLength);
      }
    }
    host.Finish(0);
  }
  ReportFigure(
      "a fade frame drawn by the window host, tolvar's choice",
      Format("%zu frames: median %.3f ms, 99th percentile %.3f ms, the worst %.3f ms; on this thread's CPU "
             "median %.3f ms, 99th percentile %.3f ms; load %s",
             drawingMs.size(), Percentile(drawingMs, 0.5), Percentile(drawingMs, 0.99), Percentile(drawingMs, 1.0),
             Percentile(cpuMs, 0.5), Percentile(cpuMs, 0.99), ReadText("/proc/loadavg").substr(0, 14).c_str()));
}

// --- Steps, in the window host of this process.

// The headless host until the game reaches its level (a food eaten there,
// so any rise is over), then the window host, machine time going on from
// where it stood. The autopilot steers throughout.
class VirtualThenWindow final : public Host {
 public:
  VirtualThenWindow(int level, int steps, int eventsFd)
      : virtual_(ParsedStart(), {.TimeLimit = kForever, .EchoConsole = false}),
        level_(level),
        steps_(steps),
        eventsFd_(eventsFd)
  {
  }

  MachineTime Now() override { return window_ ? offset_ + window_->Now() : virtual_.Now(); }

  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override
  {
    pilot_.OnWait(machine, reason);
    if (!window_) {
      // A food eaten at the level, and not the 15th: no fade of a rise is on.
      const bool there = GameState.Snake != nullptr && GameState.GameEnded == 0 && GameState.Level >= level_ &&
                         GameState.FoodsThisLevel >= 1 && GameState.FoodsThisLevel < kFoodsPerLevel &&
                         reason == WaitReason::Time;
      if (!there) {
        virtual_.WaitUntil(deadline, reason, machine);
        return;
      }
      offset_ = virtual_.Now();
      setenv(kEventFdVariable, std::to_string(eventsFd_).c_str(), 1);
      window_ = std::make_unique<WindowHost>();
      unsetenv(kEventFdVariable);
    }
    if (presents_ > steps_ || GameState.GameEnded != 0) {
      machine.RequestQuit();
      return;
    }
    window_->WaitUntil(deadline == kForever ? kForever : deadline - offset_, reason, machine);
  }

  bool WantsFrames() const override { return window_ != nullptr; }
  void Present(const DisplayFrame& frame) override
  {
    window_->Present(frame);
    ++presents_;
  }
  int ConsoleWrite(std::string_view bytes) override { return virtual_.ConsoleWrite(bytes); }
  void Finish(int status)
  {
    if (window_) window_->Finish(status);
  }

 private:
  static Script ParsedStart()
  {
    Script script;
    std::string error;
    ParseScript("wait 2000\nkey s\n", script, error);
    return script;
  }

  HeadlessHost virtual_;
  std::unique_ptr<WindowHost> window_;
  Autopilot pilot_;
  int level_;
  int steps_;
  int eventsFd_;
  MachineTime offset_ = 0;
  int presents_ = 0;
};

std::vector<HostEvent> EventsOf(const std::filesystem::path& file) { return testing::ParseHostEvents(ReadText(file)); }

void MeasureSteps(const std::filesystem::path& folder, const std::string& renderer, int level, int steps, bool targets)
{
  const std::filesystem::path eventsFile = folder / "events.txt";
  const int fd = open(eventsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot write " + eventsFile.string());
  if (renderer.empty()) {
    unsetenv("SDL_RENDER_DRIVER");
  } else {
    setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
  }
  setenv(kNoMessageBoxVariable, "1", 1);
  VirtualThenWindow host(level, steps, fd);
  int status = 0;
  {
    Machine machine(host, MachineConfig{.Seed = 11, .CurrentDirectory = folder});
    status = machine.Run(TolvarProgram);
  }
  host.Finish(status);
  close(fd);
  if (status != 0) Fail("the game ended with status " + std::to_string(status));

  const std::vector<HostEvent> events = EventsOf(eventsFile);
  std::vector<double> offMs;
  std::vector<double> ratios;
  std::vector<double> latenessMs;
  std::int64_t lastT = -1;
  std::int64_t lastMono = 0;
  double nominalMs = 0;
  // The first present opened the window: the steps come after it.
  bool first = true;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const HostEvent& e = events[i];
    if (e.What != "present") continue;
    if (first) {
      first = false;
      continue;
    }
    latenessMs.push_back(Ms(e.SteadyNs - (testing::MachineZeroSteadyNs(events, i) + e.At)));
    if (lastT >= 0) {
      const std::int64_t nominal = e.At - lastT;
      const std::int64_t real = e.SteadyNs - lastMono;
      offMs.push_back(std::fabs(Ms(real - nominal)));
      ratios.push_back(static_cast<double>(real) / static_cast<double>(nominal));
      nominalMs += Ms(nominal);
    }
    lastT = e.At;
    lastMono = e.SteadyNs;
  }
  if (ratios.size() < static_cast<std::size_t>(steps / 2)) Fail("too few steps were presented");
  const double median = 100.0 * (Percentile(ratios, 0.5) - 1);
  const double p99 = Percentile(offMs, 0.99);
  const std::string what = Format("steps at level %d, %s", level, Label(renderer).c_str());
  ReportFigure(what, Format("%zu steps of %.2f ms on average; presented %.3f to %.3f ms after their due times",
                            ratios.size(), nominalMs / static_cast<double>(ratios.size()),
                            *std::min_element(latenessMs.begin(), latenessMs.end()),
                            *std::max_element(latenessMs.begin(), latenessMs.end())));
  const std::string medianFigure = Format("%+.3f %%", median);
  const std::string p99Figure = Format("%.3f ms (the worst %.3f ms)", p99, Percentile(offMs, 1.0));
  if (targets) {
    ReportTarget(what + ", the median period against machine time", medianFigure,
                 Format("within %.0f %%", kStepMedianTargetPercent), std::fabs(median) <= kStepMedianTargetPercent);
    ReportTarget(what + ", the 99th percentile off", p99Figure, Format("under %.0f ms", kStepP99TargetMs),
                 p99 < kStepP99TargetMs);
  } else {
    ReportFigure(what + ", the median period against machine time", medianFigure);
    ReportFigure(what + ", the 99th percentile off", p99Figure);
  }
}

// --- TickCount, counted by the game's own timer routine.

struct TickSample {
  std::int64_t Ticks;  // unwrapped
  std::int64_t SteadyNs;
};
std::vector<TickSample> gTicks;

void CountTicks()
{
  SetVideoMode(kGraphicsMode);
  InstallTimer(TimerTick, kTickRate);
  std::int64_t total = 0;
  std::uint16_t last = TickCount;
  const std::int64_t until = SteadyNs() + static_cast<std::int64_t>(kTickSeconds * 1e9);
  while (SteadyNs() < until) {
    DelayMs(50);
    total += static_cast<std::uint16_t>(TickCount - last);
    last = TickCount;
    gTicks.push_back({total, SteadyNs()});
  }
  RemoveTimer();
  SetVideoMode(kTextMode);
}

double TicksPerSecond()
{
  if (gTicks.size() < 2) Fail("no ticks counted");
  return static_cast<double>(gTicks.back().Ticks - gTicks.front().Ticks) /
         (static_cast<double>(gTicks.back().SteadyNs - gTicks.front().SteadyNs) / 1e9);
}

void MeasureTicks(const std::string& renderer, bool targets)
{
  const double nominal =
      static_cast<double>(kTimerInputHz) / static_cast<double>(kTimerInputHz / kTickRate);  // 1000.152
  gTicks.clear();
  if (renderer.empty()) {
    unsetenv("SDL_RENDER_DRIVER");
  } else {
    setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
  }
  {
    WindowHost host;
    Machine machine(host);
    const int status = machine.Run(CountTicks);
    host.Finish(status);
  }
  const double window = TicksPerSecond();
  const double off = 100.0 * (window / nominal - 1);
  const std::string what = "TickCount on the real clock, window host, " + Label(renderer);
  const std::string figure =
      Format("%.3f a second over %.0f s, %.4f %s, off by %+.4f %%", window, kTickSeconds, nominal, "nominal", off);
  if (targets) {
    ReportTarget(what, figure, Format("within %.1f %%", kTickTargetPercent), std::fabs(off) <= kTickTargetPercent);
  } else {
    ReportFigure(what, figure);
  }
}

// The headless host on the real clock (tolvar-run --real-time), for comparison.
void MeasureTicksHeadless()
{
  const double nominal = static_cast<double>(kTimerInputHz) / static_cast<double>(kTimerInputHz / kTickRate);
  gTicks.clear();
  HeadlessHost host({}, {.RealTime = true, .TimeLimit = kForever, .EchoConsole = false});
  Machine machine(host);
  machine.Run(CountTicks);
  const double rate = TicksPerSecond();
  ReportFigure("TickCount on the real clock, headless --real-time",
               Format("%.3f a second, off by %+.4f %%", rate, 100.0 * (rate / nominal - 1)));
}

}  // namespace

int main(int argc, char** argv)
{
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool fadesOnly = !arguments.empty() && arguments.front() == "--fades";
  if (fadesOnly) arguments.erase(arguments.begin());
  const std::optional<std::filesystem::path> reference =
      arguments.empty() ? std::nullopt : std::optional<std::filesystem::path>(arguments.front());
  OwnDisplay display;
  ReportFigure("display", display.Name() + Format(", load %s", ReadText("/proc/loadavg").substr(0, 14).c_str()));
  const std::filesystem::path folder = FolderWithDataFile();
  const std::string dataFile = testing::ReadFileBytes(folder / "TOLVAR.DAT");
  const auto fresh = [&] { testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile); };
  fresh();
  MeasureFadeDrawing(folder);
  for (const std::string renderer : {"", "software"}) {
    const bool targets = renderer.empty();
    fresh();
    MeasureMenuFades(folder, TOLVAR_PATH, renderer, targets, "");
    if (reference) {
      fresh();
      MeasureMenuFades(folder, *reference, renderer, false, ", the reference");
    }
    if (fadesOnly) continue;
    fresh();
    MeasureSteps(folder, renderer, 1, kStepsAtLevel1, targets);
    fresh();
    MeasureSteps(folder, renderer, 15, kStepsAtLevel15, targets);
    MeasureTicks(renderer, targets);
  }
  if (!fadesOnly) MeasureTicksHeadless();
  RemoveFolder(folder);
  return 0;
}
