// A display server of the test's own (Xvfb, no window manager) and an
// Xlib client that finds, grabs, resizes, focuses and closes windows on it
// the way a desktop would.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "imaging/png_file.h"
#include "support/run_program.h"

// Xlib's own header stays in the .cpp: its macros (Status, None, ...)
// clash with ordinary names.
struct _XDisplay;

namespace tolvar::testing {

using XWindow = unsigned long;  // an X window id

inline constexpr auto kWindowWait = std::chrono::seconds(30);

class XvfbServer {
 public:
  // A screen of width × height at 24 bits; fails the test when Xvfb cannot start.
  XvfbServer(int width = 1920, int height = 1200);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Started() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // The mapped top-level windows titled `title` (or, `fromStart`, whose
  // title begins so: one that says how a replay plays).
  std::vector<XWindow> WindowsTitled(const std::string& title, bool fromStart = false);
  // Waits for one; none after `timeout`.
  std::optional<XWindow> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout = kWindowWait,
                                       bool fromStart = false);
  bool WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds timeout = kWindowWait,
                         bool fromStart = false);

  // Whether the window is still there (it may have been destroyed).
  bool Exists(XWindow window);
  // What the window shows; an empty image if it cannot be read.
  RgbImage Grab(XWindow window);
  std::pair<int, int> Size(XWindow window);

  void Focus(XWindow window);
  void MoveResize(XWindow window, int x, int y, int width, int height);
  // What a window manager sends when the user closes a window.
  void SendDeleteWindow(XWindow window);

  // The requests for fullscreen (true) and back (false) that windows sent
  // to the window manager since the last call, oldest first. There is no
  // window manager here: the test plays its part.
  std::vector<bool> TakeFullscreenRequests();
  std::pair<int, int> ScreenSize();

  // Maps the keysym (an X name such as "eacute") onto a spare keycode, one
  // that no key of the keyboard uses, so that it can be typed without a
  // mapping made for a moment and undone while the program still reads the
  // key. False when the server has no spare keycode.
  bool GiveSpareKeyTo(const std::string& keysym);

  // How many X errors the requests caused (a vanished window, say).
  int Errors() const;

  // A plain window of the test's own, mapped, to take the focus away.
  XWindow OpenWindow(const std::string& title, int width, int height);
  void CloseWindow(XWindow window);
  // The window's title (_NET_WM_NAME, else WM_NAME).
  std::string Title(XWindow window);
  // The smallest size the window asks the window manager for (WM_NORMAL_HINTS).
  std::pair<int, int> MinimumSize(XWindow window);
  // The atoms of the window's _NET_WM_STATE, by name; setting it plays the
  // window manager's part (_NET_WM_STATE_HIDDEN: minimised).
  std::vector<std::string> NetWmState(XWindow window);
  void SetNetWmState(XWindow window, const std::vector<std::string>& atoms);
  // Puts the pointer at (x, y) of the window.
  void MovePointer(XWindow window, int x, int y);
  // Whether the pointer shows no pixel where it is (XFixes' cursor image).
  bool PointerHidden();

 private:
  _XDisplay* display_ = nullptr;
  std::vector<bool> fullscreenRequests_;
};

// Runs xdotool on the display with these arguments; its exit status.
int Xdotool(const std::string& display, std::vector<std::string> arguments);

// Polls `condition` until it holds or `timeout` passes.
template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds timeout = kWindowWait)
{
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tolvar::testing
