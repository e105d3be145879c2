// The window and what it shows: the last frame the machine presented
// (shown_picture.h), laid out as the scaling mode says (display_layout.h)
// and drawn again whenever the window needs it (exposed, resized,
// fullscreen), without the machine.
//
// Only what changed is drawn: a step of the game changes a few cells, so
// only the rectangles whose colours changed are scaled and handed to the
// display; a fade changes every pixel that is not black.
//
// Two ways to draw (renderer_choice.h): the CPU enlarges the picture itself
// (crisp_scaling.h, a large area on two threads: parallel_scaling.h)
// straight into the window's framebuffer and hands over only the changed
// rectangles; or a renderer with a graphics processor
// enlarges it (whole multiples into a target texture, then smoothly into
// place), the changed rectangles uploaded into its texture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"
#include "host/common/picture_place.h"
#include "host/common/shown_picture.h"
#include "host/window/parallel_scaling.h"
#include "host/window/window_settings.h"
#include "imaging/images.h"
#include "machine/host.h"
#include "machine/video.h"

namespace tolvar {

inline constexpr const char* kWindowTitle = "Tolvar";

// What the displays can show, all of them side by side, in the window's
// units: the largest a window may be (WithinDisplays).
WindowSize DisplaysSize();

class DisplayView {
 public:
  DisplayView() = default;
  ~DisplayView();
  DisplayView(const DisplayView&) = delete;
  DisplayView& operator=(const DisplayView&) = delete;

  // Opens the window (shown black) as the settings say; false with a
  // reason when it cannot.
  bool Open(const WindowSettings& settings, std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  void Close();
  SDL_Window* Window() const { return window_; }

  // Takes the frame and draws what changed; text mode shows black.
  void Show(const DisplayFrame& frame);
  // Draws everything again.
  void Redraw();
  // The renderer lost its textures: make them again, then draw.
  void Reset();
  void ToggleFullscreen();
  bool Fullscreen() const;
  void Hide();
  // Shown at half brightness (the machine stands still), with `line` over
  // it in the hosts' lettering at `place`, or as it is.
  void SetDimmed(bool dimmed, std::string_view line = {}, HostLinePlace place = HostLinePlace::Middle);

  // What the window shows, one pixel per screen byte, never dimmed.
  RgbImage Picture() const;
  DisplayLayout Layout() const;

  // Set when opening tried OpenGL: whether it turned out drawn on the CPU.
  std::optional<bool> OpenGlOnCpuFound() const { return openGlOnCpuFound_; }

 private:
  void ChooseDrawing(std::optional<bool> openGlOnCpu);
  bool MakeTextures(std::string& error);
  void DropTextures();
  void Draw(const std::vector<PixelRect>* changed);
  void DrawOnTheCpu(const std::vector<PixelRect>* changed);
  void DrawWithTheRenderer(const std::vector<PixelRect>* changed);
  bool PrepareScaledTexture(const DisplayLayout& layout);
  SDL_Texture* PictureOnTheGpu(const DisplayLayout& layout);

  SDL_Window* window_ = nullptr;
  ScalingMode scaling_ = ScalingMode::Crisp;
  bool hidden_ = false;
  std::optional<bool> openGlOnCpuFound_;

  // The CPU's way: the place it last drew into, and its scaler.
  bool drawsOnTheCpu_ = true;
  PicturePlace place_;
  std::unique_ptr<ParallelScaler> helper_;  // while the window is open
  std::vector<std::uint32_t> staging_;      // for a framebuffer of another pixel format

  // The renderer's way.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;   // 320 × 200, nearest
  SDL_Texture* scaledTexture_ = nullptr;  // whole multiples of it, smoothed into place
  int scaledX_ = 0;
  int scaledY_ = 0;
  bool targetsWork_ = true;

  ShownPicture picture_{PixelOrder::ArgbWords};
};

}  // namespace tolvar
