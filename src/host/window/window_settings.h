// What the window starts with (from the settings file and the command
// line), and what the player changed in it, for the settings file.
#pragma once

#include <optional>

#include "host/common/display_layout.h"
#include "host/common/gamepad_mapping.h"
#include "machine/video.h"

namespace tolvar {

// The picture at 4:3 without enlargement.
inline constexpr int kMinimumWindowWidth = kScreenWidth;
inline constexpr int kMinimumWindowHeight = kScreenWidth * kDisplayAspectHeight / kDisplayAspectWidth;

struct WindowSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct WindowSettings {
  bool Fullscreen = false;
  // The window's size out of fullscreen; none: as large as fits the
  // desktop (WindowSizeForDesktop).
  std::optional<WindowSize> Size;
  // The machine's clock stands still while the window has lost the
  // keyboard focus or is minimised.
  bool FocusPause = true;
  ScalingMode Scaling = ScalingMode::Crisp;
  // What an earlier run found out by trying: OpenGL here is drawn on the
  // CPU (true) or by a graphics processor (false).
  std::optional<bool> OpenGlOnCpu;
  // Which key each controller button gives.
  GamepadMapping Gamepad = DefaultGamepadMapping();
};

// Each is set only when the run changed it.
struct WindowChanges {
  std::optional<bool> Fullscreen;   // toggled: the state at the end
  std::optional<WindowSize> Size;   // resized out of fullscreen: the last size
  std::optional<bool> OpenGlOnCpu;  // what trying OpenGL found
  bool Any() const { return Fullscreen || Size || OpenGlOnCpu; }
};

// The first window's size: at 4:3, about 80 % of the desktop's usable
// area, never below the minimum.
WindowSize WindowSizeForDesktop(int desktopWidth, int desktopHeight);

// A size raised to the minimum where it is below it.
WindowSize AtLeastMinimum(WindowSize size);

// A size that the displays can show, `largest` (with all of them side by
// side): cut down to it where it is larger, whatever a settings file or a
// resize asks for, and never below the minimum. A window larger than any
// screen shows nothing more, and its picture would take memory the game
// has no use for (32767 × 32767 pixels would not even fit SDL's count of
// a surface's bytes).
WindowSize WithinDisplays(WindowSize size, WindowSize largest);

}  // namespace tolvar
