#include "host/window/display_view.h"

#include <algorithm>
#include <string_view>

#include "host/common/crisp_scaling.h"
#include "host/common/display_image.h"
#include "machine/palette.h"

namespace tolvar {

namespace {

constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 240;
constexpr Uint32 kOpaqueBlack = 0xFF000000;

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the driver

// Mesa's llvmpipe and its kin draw OpenGL on the CPU (a virtual machine, a
// desktop without a graphics driver, Xvfb), at many times the cost of our
// own enlargement for the software renderer.
bool DrawsWithSoftwareOpenGl(SDL_Renderer* renderer)
{
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* driver = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (driver == nullptr) return false;
  const std::string_view text = reinterpret_cast<const char*>(driver);
  for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (text.find(software) != std::string_view::npos) return true;
  }
  return false;
}

// SDL's choice, unless that is OpenGL drawn on the CPU and nobody asked for
// a renderer by name (SDL_RENDER_DRIVER): then the software renderer.
SDL_Renderer* CreateRenderer(SDL_Window* window)
{
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer == nullptr || (asked != nullptr && *asked != '\0') || !DrawsWithSoftwareOpenGl(renderer)) {
    return renderer;
  }
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, 0);
}

Uint32 ArgbOf(const Palette& dac, int index)
{
  const auto channel = [&](int c) { return Uint32{WidenDacValue(dac[static_cast<std::size_t>(3 * index + c)])}; };
  return kOpaqueBlack | (channel(0) << 16) | (channel(1) << 8) | channel(2);
}

}  // namespace

DisplayView::~DisplayView() { Close(); }

bool DisplayView::Open(std::string& error)
{
  if (window_ != nullptr) return true;
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWindowWidth,
                             kDefaultWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  // No vsync: the machine's own clock paces every frame.
  renderer_ = CreateRenderer(window_);
  if (renderer_ == nullptr || !MakeTextures(error)) {
    if (error.empty()) error = SDL_GetError();
    Close();
    return false;
  }
  Upload();
  Redraw();
  return true;
}

void DisplayView::Close()
{
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

bool DisplayView::MakeTextures(std::string& error)
{
  DropTextures();
  frameTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (frameTexture_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  targetsWork_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  SDL_RendererInfo info{};
  scaleOnTheCpu_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  placeStale_ = true;
  return true;
}

void DisplayView::DropTextures()
{
  if (placeTexture_ != nullptr) SDL_DestroyTexture(placeTexture_);
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  placeTexture_ = nullptr;
  scaledTexture_ = nullptr;
  frameTexture_ = nullptr;
}

bool DisplayView::PrepareScaledTexture(const DisplayLayout& layout)
{
  if (!targetsWork_) return false;
  int scaleX = layout.ScaleX;
  int scaleY = layout.ScaleY;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) scaleX = std::max(1, std::min(scaleX, info.max_texture_width / kScreenWidth));
    if (info.max_texture_height > 0) scaleY = std::max(1, std::min(scaleY, info.max_texture_height / kScreenHeight));
  }
  if (scaledTexture_ != nullptr && scaleX == scaledX_ && scaleY == scaledY_) return true;
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  scaledTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kScreenWidth * scaleX, kScreenHeight * scaleY);
  if (scaledTexture_ == nullptr) {
    targetsWork_ = false;
    return false;
  }
  SDL_SetTextureScaleMode(scaledTexture_, SDL_ScaleModeLinear);
  scaledX_ = scaleX;
  scaledY_ = scaleY;
  return true;
}

void DisplayView::Upload()
{
  std::array<Uint32, kColourRegisters> colours{};
  if (mode_ == VideoMode::Graphics320x200) {
    for (int i = 0; i < kColourRegisters; ++i) colours[static_cast<std::size_t>(i)] = ArgbOf(dac_, i);
  } else {
    colours.fill(kOpaqueBlack);
  }
  for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = colours[screen_[i]];
  placeStale_ = true;
  if (frameTexture_ != nullptr && !scaleOnTheCpu_) {
    SDL_UpdateTexture(frameTexture_, nullptr, argb_.data(), kScreenWidth * static_cast<int>(sizeof(Uint32)));
  }
}

void DisplayView::Show(const DisplayFrame& frame)
{
  mode_ = frame.Mode;
  std::copy(frame.Screen.begin(), frame.Screen.end(), screen_.begin());
  dac_ = frame.Dac;
  if (hidden_ && mode_ == VideoMode::Graphics320x200 && window_ != nullptr) {
    SDL_ShowWindow(window_);
    hidden_ = false;
  }
  Upload();
  Redraw();
}

DisplayLayout DisplayView::Layout() const
{
  int width = 0;
  int height = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, &height);
  return LayoutForOutput(width, height);
}

SDL_Texture* DisplayView::PictureOnTheGpu(const DisplayLayout& layout)
{
  const bool exact = layout.Width == kScreenWidth * layout.ScaleX && layout.Height == kScreenHeight * layout.ScaleY;
  // Where whole multiples fill the place exactly, nearest sampling alone
  // gives the same picture.
  if (exact || !PrepareScaledTexture(layout)) return frameTexture_;
  SDL_SetRenderTarget(renderer_, scaledTexture_);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return scaledTexture_;
}

SDL_Texture* DisplayView::PictureOnTheCpu(const DisplayLayout& layout)
{
  if (placeTexture_ == nullptr || placeWidth_ != layout.Width || placeHeight_ != layout.Height) {
    if (placeTexture_ != nullptr) SDL_DestroyTexture(placeTexture_);
    placeTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, layout.Width,
                                      layout.Height);
    if (placeTexture_ == nullptr) return nullptr;
    placeWidth_ = layout.Width;
    placeHeight_ = layout.Height;
    placeStale_ = true;
  }
  if (!placeStale_) return placeTexture_;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(placeTexture_, nullptr, &pixels, &pitch) != 0) return nullptr;
  ScaleCrisp(ArgbPicture{kScreenWidth, kScreenHeight, argb_}, layout.ScaleX, layout.ScaleY,
             static_cast<std::uint32_t*>(pixels), layout.Width, layout.Height,
             pitch / static_cast<int>(sizeof(std::uint32_t)));
  SDL_UnlockTexture(placeTexture_);
  placeStale_ = false;
  return placeTexture_;
}

void DisplayView::Redraw()
{
  if (renderer_ == nullptr) return;
  const DisplayLayout layout = Layout();
  const SDL_Rect place{layout.X, layout.Y, layout.Width, layout.Height};
  SDL_Texture* picture = scaleOnTheCpu_ ? PictureOnTheCpu(layout) : PictureOnTheGpu(layout);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (picture != nullptr) SDL_RenderCopy(renderer_, picture, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

void DisplayView::Reset()
{
  if (renderer_ == nullptr) return;
  std::string ignored;
  if (!MakeTextures(ignored)) return;
  Upload();
  Redraw();
}

void DisplayView::ToggleFullscreen()
{
  if (window_ == nullptr) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Redraw();
}

void DisplayView::Hide()
{
  if (window_ == nullptr) return;
  SDL_HideWindow(window_);
  hidden_ = true;
}

RgbImage DisplayView::Picture() const
{
  return RenderDisplay(DisplayFrame{mode_, std::span<const std::uint8_t>(screen_), dac_});
}

}  // namespace tolvar
