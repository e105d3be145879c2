/*
 * Shows the machine's picture in an SDL window, either scaled by the CPU into the window's
 * framebuffer or drawn through an SDL renderer. Open picks the way once, and every later Draw
 * follows it. New frames and dimming go into picture_, which answers with the rectangles that
 * changed; Draw takes these, or null for the whole picture. The layout is worked out again from
 * the output's size at each drawing, so a resized window needs no call of its own beyond a redraw.
 */
#include "host/window/display_view.h"

#include <algorithm>
#include <array>

#include "host/common/display_image.h"
#include "host/window/renderer_choice.h"
#include "machine/video.h"

namespace tolvar {

namespace {

// SDL counts a pitch in bytes, the scaler in pixels; this converts between them.
constexpr int kArgbBytes = static_cast<int>(sizeof(std::uint32_t));
constexpr int kArgbPitch = kScreenWidth * kArgbBytes;
// Where the desktop's size cannot be asked: the first window, and the
// largest (an 8K screen's).
constexpr WindowSize kFallbackWindowSize{960, 720};
constexpr WindowSize kFallbackDisplaysSize{7680, 4320};

// Framebuffers whose pixels are 0x??RRGGBB words, as our colours are.
bool TakesArgbWords(const SDL_Surface& surface)
{
  // SDL's RGB888 also has four bytes a pixel with the top one unused, so the alpha written there
  // does not matter.
  return surface.format->format == SDL_PIXELFORMAT_ARGB8888 || surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// The parts of a width × height output that `place` leaves: above and
// below it, left and right of it (some of them empty).
std::array<SDL_Rect, 4> BarsAround(const SDL_Rect& place, int width, int height)
{
  // The bars above and below span the full width, those at the sides only the height of the place,
  // so none overlap. A place of 1440 × 1080 at x 240 in 1920 × 1080 leaves two empty bars and two
  // of 240 × 1080, at x 0 and 1680.
  const int below = place.y + place.h;
  const int right = place.x + place.w;
  return {{{0, 0, width, place.y},
           {0, below, width, height - below},
           {0, place.y, place.x, place.h},
           {right, place.y, width - right, place.h}}};
}

WindowSize FirstWindowSize(const WindowSettings& settings)
{
  if (settings.Size) return WithinDisplays(*settings.Size, DisplaysSize());
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return kFallbackWindowSize;
  return WindowSizeForDesktop(usable.w, usable.h);
}

}  // namespace

// The size of the box around all displays, gaps included: 1920 × 1080 with 1280 × 1024 to its
// right gives 3200 × 1080. A failed count is negative, so the loop does not run and the fallback
// is returned.
WindowSize DisplaysSize()
{
  SDL_Rect all{};
  const int displays = SDL_GetNumVideoDisplays();
  for (int display = 0; display < displays; ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) continue;
    // A width of 0 means that no display has been taken yet, as those without a size are skipped
    // above.
    if (all.w == 0) {
      all = bounds;
    } else {
      SDL_UnionRect(&all, &bounds, &all);
    }
  }
  if (all.w <= 0 || all.h <= 0) return kFallbackDisplaysSize;
  return {all.w, all.h};
}

DisplayView::~DisplayView() { Close(); }

// When this fails, `error` has SDL's message and no window is left. A renderer that cannot be made
// is no failure: the CPU draws instead.
bool DisplayView::Open(const WindowSettings& settings, std::string& error)
{
  // An open window stays as it is; the new settings are not read, not even the scaling.
  if (window_ != nullptr) return true;
  scaling_ = settings.Scaling;
  const WindowSize size = FirstWindowSize(settings);
  // Shown once the way to draw is chosen: an OpenGL renderer makes the
  // window again, and nobody should see (or take) the first one.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width, size.Height, flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
  ChooseDrawing(settings.OpenGlOnCpu);
  // MakeTextures copies SDL's message into `error` before Close makes further SDL calls.
  if (!drawsOnTheCpu_ && !MakeTextures(error)) {
    Close();
    return false;
  }
  SDL_ShowWindow(window_);
  if (drawsOnTheCpu_) {
    // Drawn black at once: the framebuffer made, its place's scaler worked
    // out and the helper thread started before the first fade needs them.
    helper_ = std::make_unique<ParallelScaler>();
    Draw(nullptr);
  }
  // Drawn again by the first frame shown, or when the window is exposed.
  return true;
}

void DisplayView::ChooseDrawing(std::optional<bool> openGlOnCpu)
{
  // Set first, so that each early return below leaves the drawing to the CPU.
  drawsOnTheCpu_ = true;
  const std::string asked = AskedRenderDriver();
  if (asked == "software") return;
  // Without a driver asked for, a setting of true decides at once; false or no setting still lets
  // the window be examined. A driver asked for by name skips this and the checks further down.
  if (asked.empty() && (openGlOnCpu == true || !SoftwareOpenGlReason(window_).empty())) return;
  // No vsync: the machine's own clock paces every frame.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return;
  if (!asked.empty()) {
    drawsOnTheCpu_ = false;
    return;
  }
  SDL_RendererInfo info{};
  // A renderer that cannot describe itself counts as software.
  const bool software = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const bool openGlOnTheCpu = !software && DrawsWithSoftwareOpenGl(renderer_);
  // Recorded only when a renderer that is not SDL's software one was really examined; otherwise
  // the member keeps its value.
  if (!software) openGlOnCpuFound_ = openGlOnTheCpu;
  if (software || openGlOnTheCpu) {
    // SDL does not allow a window's surface to be used beside a renderer on the same window, and
    // DrawOnTheCpu needs the surface.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return;
  }
  drawsOnTheCpu_ = false;
}

// Goes from the inside out: textures belong to the renderer, the renderer to the window. The
// pointers are cleared, so the destructor may call this again after an earlier Close.
void DisplayView::Close()
{
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  place_.Forget();
  helper_.reset();
}

bool DisplayView::MakeTextures(std::string& error)
{
  // Lets Reset call this with textures still in place. The scaled texture is not made here: its
  // size depends on the layout, so PrepareScaledTexture makes it when first needed.
  DropTextures();
  frameTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (frameTexture_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  // Asked again each time, so a failure noted by PrepareScaledTexture lasts only until the
  // textures are next made.
  targetsWork_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  return true;
}

void DisplayView::DropTextures()
{
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  scaledTexture_ = nullptr;
  frameTexture_ = nullptr;
}

void DisplayView::Show(const DisplayFrame& frame)
{
  const std::vector<PixelRect> changed = picture_.Show(frame);
  // A window put away by Hide comes back with the first graphics picture. It is drawn whole, even
  // if nothing changed in this frame.
  if (hidden_ && picture_.Graphics() && window_ != nullptr) {
    SDL_ShowWindow(window_);
    hidden_ = false;
    Draw(nullptr);
    return;
  }
  if (!changed.empty()) Draw(&changed);
}

void DisplayView::Draw(const std::vector<PixelRect>* changed)
{
  if (window_ == nullptr) return;
  if (drawsOnTheCpu_) {
    DrawOnTheCpu(changed);
  } else {
    DrawWithTheRenderer(changed);
  }
}

DisplayLayout DisplayView::Layout() const
{
  int width = 0;
  int height = 0;
  // The renderer's output is measured in pixels, which on a high-DPI display can be more than the
  // window's own size.
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  } else if (window_ != nullptr) {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
  }
  return LayoutForOutput(width, height, scaling_);
}

void DisplayView::DrawOnTheCpu(const std::vector<PixelRect>* changed)
{
  // Fetched for every drawing, because SDL replaces the surface when the window's size changes.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const DisplayLayout layout = LayoutForOutput(surface->w, surface->h, scaling_);
  // Fit stands first so that it runs even when `changed` is null: the scaler taken on the next
  // line must match this layout.
  const bool whole = place_.Fit(layout) || changed == nullptr;
  const CrispScaler& scaler = place_.Scaler();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const ArgbPicture picture = picture_.Pixels();
  const bool direct = TakesArgbWords(*surface);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  // Scales the output area (in the place's coordinates) into the framebuffer.
  const auto put = [&](const PixelRect& area) {
    // The address of the place's top left pixel. With X 240, Y 60, a pitch of 7680 and 4 bytes a
    // pixel it is 60 × 7680 + 240 × 4 = 461760 bytes in.
    std::uint8_t* place = pixels + static_cast<std::ptrdiff_t>(layout.Y) * surface->pitch +
                          static_cast<std::ptrdiff_t>(layout.X) * bytesPerPixel;
    if (direct) {
      helper_->Scale(scaler, picture, reinterpret_cast<std::uint32_t*>(place), surface->pitch / kArgbBytes, area);
      return;
    }
    // Other formats go through a buffer as large as the whole place, so an area has the same
    // coordinates in both, and only its own rows are converted.
    staging_.resize(static_cast<std::size_t>(layout.Width) * static_cast<std::size_t>(layout.Height));
    helper_->Scale(scaler, picture, staging_.data(), layout.Width, area);
    const std::uint32_t* from =
        staging_.data() + static_cast<std::ptrdiff_t>(area.Y) * layout.Width + static_cast<std::ptrdiff_t>(area.X);
    std::uint8_t* to = place + static_cast<std::ptrdiff_t>(area.Y) * surface->pitch +
                       static_cast<std::ptrdiff_t>(area.X) * bytesPerPixel;
    SDL_ConvertPixels(area.Width, area.Height, SDL_PIXELFORMAT_ARGB8888, from, layout.Width * kArgbBytes,
                      surface->format->format, to, surface->pitch);
  };
  std::vector<SDL_Rect> shown;
  if (whole) {
    // Black bars around the place; the place itself is drawn over whole.
    const SDL_Rect place{layout.X, layout.Y, layout.Width, layout.Height};
    const std::array<SDL_Rect, 4> bars = BarsAround(place, surface->w, surface->h);
    SDL_FillRects(surface, bars.data(), static_cast<int>(bars.size()), SDL_MapRGB(surface->format, 0, 0, 0));
    // A picture of one colour (black, as every fade begins) needs no scaling.
    if (const std::optional<std::uint32_t> colour = picture_.OnlyColour()) {
      // Each cast keeps the low eight bits: 0xFF102030 gives red 0x10, green 0x20 and blue 0x30,
      // and the alpha falls away.
      SDL_FillRect(surface, &place,
                   SDL_MapRGB(surface->format, static_cast<Uint8>(*colour >> 16), static_cast<Uint8>(*colour >> 8),
                              static_cast<Uint8>(*colour)));
    } else {
      put({0, 0, layout.Width, layout.Height});
    }
  } else {
    for (const PixelRect& rect : *changed) {
      // From the picture's coordinates to the place's; `shown` then adds the place's corner, since
      // SDL wants the window's.
      const PixelRect area = scaler.OutputOf(rect);
      if (area.Empty()) continue;
      put(area);
      shown.push_back({layout.X + area.X, layout.Y + area.Y, area.Width, area.Height});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!shown.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }
}

// Readies a texture that holds the picture enlarged by whole multiples. False means that the
// caller has to do with the frame texture alone.
bool DisplayView::PrepareScaledTexture(const DisplayLayout& layout)
{
  if (!targetsWork_) return false;
  int scaleX = layout.ScaleX;
  int scaleY = layout.ScaleY;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A limit of 0 means unknown. The division rounds down: a limit of three and a half pictures
    // cuts a multiple of 5 to 3. It never goes below 1.
    if (info.max_texture_width > 0) scaleX = std::max(1, std::min(scaleX, info.max_texture_width / kScreenWidth));
    if (info.max_texture_height > 0) scaleY = std::max(1, std::min(scaleY, info.max_texture_height / kScreenHeight));
  }
  if (scaledTexture_ != nullptr && scaleX == scaledX_ && scaleY == scaledY_) return true;
  if (scaledTexture_ != nullptr) SDL_DestroyTexture(scaledTexture_);
  scaledTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kScreenWidth * scaleX, kScreenHeight * scaleY);
  if (scaledTexture_ == nullptr) {
    // Keeps later frames from trying again and failing each time.
    targetsWork_ = false;
    return false;
  }
  // The pixels are already enlarged to blocks, so linear sampling to the final size softens little
  // more than the blocks' edges.
  SDL_SetTextureScaleMode(scaledTexture_, SDL_ScaleModeLinear);
  scaledX_ = scaleX;
  scaledY_ = scaleY;
  return true;
}

SDL_Texture* DisplayView::PictureOnTheGpu(const DisplayLayout& layout)
{
  const bool exact = layout.Width == kScreenWidth * layout.ScaleX && layout.Height == kScreenHeight * layout.ScaleY;
  // Where whole multiples fill the place exactly, nearest sampling alone
  // gives the same picture.
  if (exact || !PrepareScaledTexture(layout)) return frameTexture_;
  SDL_SetRenderTarget(renderer_, scaledTexture_);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  // Back to the window; otherwise the clearing and copying that follow would land in the texture.
  SDL_SetRenderTarget(renderer_, nullptr);
  return scaledTexture_;
}

void DisplayView::DrawWithTheRenderer(const std::vector<PixelRect>* changed)
{
  if (renderer_ == nullptr || frameTexture_ == nullptr) return;
  const std::uint32_t* pixels = picture_.Pixels().Pixels.data();
  if (changed == nullptr) {
    SDL_UpdateTexture(frameTexture_, nullptr, pixels, kArgbPitch);
  } else {
    for (const PixelRect& rect : *changed) {
      const SDL_Rect area{rect.X, rect.Y, rect.Width, rect.Height};
      // The pointer is to the rectangle's first pixel, but the pitch stays that of a full row of
      // the picture.
      SDL_UpdateTexture(frameTexture_, &area, pixels + static_cast<std::ptrdiff_t>(rect.Y) * kScreenWidth + rect.X,
                        kArgbPitch);
    }
  }
  const DisplayLayout layout = Layout();
  const SDL_Rect place{layout.X, layout.Y, layout.Width, layout.Height};
  SDL_Texture* picture = PictureOnTheGpu(layout);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Only the texture is updated in parts. The output is drawn whole each time, because SDL does
  // not promise its contents after a present; the clearing also makes the black bars.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, picture, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

void DisplayView::Redraw() { Draw(nullptr); }

// For when what was drawn may be lost: the textures are made anew and filled from picture_, which
// keeps the pixels itself.
void DisplayView::Reset()
{
  if (window_ == nullptr) return;
  std::string ignored;
  if (!drawsOnTheCpu_ && !MakeTextures(ignored)) return;
  Draw(nullptr);
}

void DisplayView::ToggleFullscreen()
{
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

bool DisplayView::Fullscreen() const
{
  // SDL's desktop fullscreen flag contains this bit, so the test also holds for the mode that Open
  // and ToggleFullscreen set.
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DisplayView::Hide()
{
  if (window_ == nullptr) return;
  SDL_HideWindow(window_);
  // Show looks at this to bring the window back.
  hidden_ = true;
}

void DisplayView::SetDimmed(bool dimmed, std::string_view line, HostLinePlace place)
{
  // Drawn at once rather than with the next frame; a call that changes nothing on the picture
  // draws nothing.
  const std::vector<PixelRect> changed = picture_.SetDimmed(dimmed, line, place);
  if (!changed.empty()) Draw(&changed);
}

// Made from the frame, not read back from the window, so the window's size and scaling play no
// part.
RgbImage DisplayView::Picture() const { return RenderDisplay(picture_.Frame()); }

}  // namespace tolvar
