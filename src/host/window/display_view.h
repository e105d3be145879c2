// The window and what it shows: the last frame the machine presented,
// converted through its colour registers, laid out at 4:3 and drawn again
// whenever the window needs it (exposed, resized, fullscreen), without the
// machine.
//
// A renderer with a graphics processor enlarges the picture itself (whole
// multiples into a target texture, then smoothly into place); with SDL's
// software renderer the CPU does the same in one pass (crisp_scaling.h),
// and only when the picture or the place changed.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/common/display_layout.h"
#include "imaging/images.h"
#include "machine/host.h"
#include "machine/video.h"

namespace tolvar {

inline constexpr int kDefaultWindowWidth = 960;
inline constexpr int kDefaultWindowHeight = 720;
inline constexpr const char* kWindowTitle = "Tolvar";

class DisplayView {
 public:
  DisplayView() = default;
  ~DisplayView();
  DisplayView(const DisplayView&) = delete;
  DisplayView& operator=(const DisplayView&) = delete;

  // Opens the window (shown black); false with a reason when it cannot.
  bool Open(std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  void Close();

  // Takes the frame and draws it; text mode shows black.
  void Show(const DisplayFrame& frame);
  // Draws the last frame again.
  void Redraw();
  // The renderer lost its textures: make them again, then draw.
  void Reset();
  void ToggleFullscreen();
  void Hide();

  // What the window shows, one pixel per screen byte.
  RgbImage Picture() const;
  DisplayLayout Layout() const;

 private:
  bool MakeTextures(std::string& error);
  void DropTextures();
  bool PrepareScaledTexture(const DisplayLayout& layout);
  SDL_Texture* PictureOnTheGpu(const DisplayLayout& layout);
  SDL_Texture* PictureOnTheCpu(const DisplayLayout& layout);
  void Upload();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;   // 320 × 200, nearest
  SDL_Texture* scaledTexture_ = nullptr;  // whole multiples of it, smoothed into place
  int scaledX_ = 0;
  int scaledY_ = 0;
  bool targetsWork_ = true;
  // The software renderer's picture, already at the size of its place.
  bool scaleOnTheCpu_ = false;
  SDL_Texture* placeTexture_ = nullptr;
  int placeWidth_ = 0;
  int placeHeight_ = 0;
  bool placeStale_ = true;
  std::vector<Uint32> argb_ = std::vector<Uint32>(kScreenBytes);
  bool fullscreen_ = false;
  bool hidden_ = false;

  VideoMode mode_ = VideoMode::Text80x25;
  std::array<std::uint8_t, kScreenBytes> screen_{};
  Palette dac_{};
};

}  // namespace tolvar
