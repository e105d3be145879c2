// The window's wait for events, on a real SDL window under a display server
// of the test's own: a wait to a moment sleeps to it and ends there, never
// before (the paced clock shows nothing before its time), and a key or a
// quit signal still wakes it at once, however far off the moment is.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "host/window/event_wait.h"
#include "host/window/quit_signals.h"
#include "x_display.h"

// These tests bring SDL into the tests' own process: LeakSanitizer is told
// what tolvar's window tests tell it for tolvar (leak_suppressions.txt),
// that libdbus keeps what SDL opened for the input method until the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace tolvar::testing {
namespace {

using Steady = std::chrono::steady_clock;

// So far off that only a wake-up ends the wait before it.
constexpr auto kFarOff = std::chrono::seconds(60);

class EventWaitTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(xvfb_.Started());
    setenv("DISPLAY", xvfb_.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    InstallQuitSignalHandlers();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Waiting", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    wait_.Attach(window_);
    ASSERT_TRUE(wait_.EndsOnTime());
    // The window's own events (shown, exposed) out of the way.
    SDL_Event event;
    while (wait_.Next(event, Steady::now() + std::chrono::milliseconds(300))) {}
  }

  void TearDown() override
  {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // Waits for events until `until`, until one of `type` comes; whether it did.
  bool AwaitEvent(Uint32 type, Steady::time_point until)
  {
    SDL_Event event;
    while (Steady::now() < until) {
      if (wait_.Next(event, until) && event.type == type) return true;
    }
    return false;
  }

  XvfbServer xvfb_;
  SDL_Window* window_ = nullptr;
  EventWait wait_;
};

TEST_F(EventWaitTest, AWaitWithNothingComingEndsAtItsMomentNeverBefore)
{
  // A tick of the game's timer, a retrace's end, a step's delay.
  for (const auto length : {std::chrono::microseconds(300), std::chrono::microseconds(1000),
                            std::chrono::microseconds(20'000), std::chrono::microseconds(130'000)}) {
    SCOPED_TRACE(std::to_string(length.count()) + " us");
    const Steady::time_point until = Steady::now() + length;
    SDL_Event event;
    EXPECT_FALSE(wait_.Next(event, until)) << "an event of type " << event.type;
    EXPECT_GE(Steady::now(), until);
  }
}

TEST_F(EventWaitTest, AnEventAlreadyThereIsTakenEvenWhenTheMomentHasGoneBy)
{
  SDL_Event pushed{};
  pushed.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&pushed), 1);
  SDL_Event event;
  ASSERT_TRUE(wait_.Next(event, Steady::now() - std::chrono::seconds(1)));
  EXPECT_EQ(event.type, SDL_USEREVENT);
  EXPECT_FALSE(wait_.Next(event, Steady::now() - std::chrono::seconds(1)));
}

TEST_F(EventWaitTest, AKeyWakesAWaitForAFarOffMomentAtOnce)
{
  XClient x(xvfb_.Name());
  ASSERT_TRUE(x.Connected());
  const std::optional<XWindow> window = x.WaitForWindow("Waiting");
  ASSERT_TRUE(window);
  x.Focus(*window);
  std::thread typist([&] { Xdotool(xvfb_.Name(), {"key", "a"}); });
  const Steady::time_point until = Steady::now() + kFarOff;
  const bool woken = AwaitEvent(SDL_KEYDOWN, until);
  typist.join();
  EXPECT_TRUE(woken);
  EXPECT_LT(Steady::now(), until);
}

TEST_F(EventWaitTest, AQuitSignalWakesAWaitForAFarOffMomentAtOnce)
{
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
  });
  const Steady::time_point until = Steady::now() + kFarOff;
  bool quit = false;
  while (!quit && Steady::now() < until) {
    SDL_Event event;
    wait_.Next(event, until);
    quit = TakeQuitSignal();
  }
  signaller.join();
  EXPECT_TRUE(quit);
  EXPECT_LT(Steady::now(), until);
}

}  // namespace
}  // namespace tolvar::testing
