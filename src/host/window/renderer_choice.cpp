/*
 * Finds out whether OpenGL would be drawn by the CPU, at two moments. SoftwareOpenGlReason judges
 * beforehand from the environment, the device files and the X server, and returns an empty string
 * when nothing speaks against OpenGL. DrawsWithSoftwareOpenGl asks the driver behind a renderer
 * that already exists, so it can find a software driver that the first check did not foresee.
 */
#include "host/window/renderer_choice.h"

#include <SDL_config.h>
#include <SDL_syswm.h>
// Where SDL reaches X11, which can tell whether it renders OpenGL directly.
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#endif

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tolvar {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the driver
constexpr std::string_view kRenderNodePrefix = "renderD";

constexpr std::array<std::string_view, 4> kSoftwareGlDrivers = {"llvmpipe", "softpipe", "swrast",
                                                                "Software Rasterizer"};
// An X server that renders OpenGL directly offers one of these.
constexpr std::array<const char*, 3> kDirectRenderingExtensions = {"DRI3", "DRI2", "NV-GLX"};

// Set, and not to a word for no.
bool Switched(const char* variable)
{
  const char* value = std::getenv(variable);
  if (value == nullptr) return false;
  const std::string_view text = value;
  return !text.empty() && text != "0" && text != "false" && text != "no";
}

bool NamesSoftwareDriver(const char* variable)
{
  const char* value = std::getenv(variable);
  if (value == nullptr) return false;
  const std::string_view text = value;
  return text == "llvmpipe" || text == "softpipe" || text == "swrast";
}

bool HasGraphicsDevice()
{
  // Where /dev/dri is missing, the error code keeps the iterator from throwing and the loop simply
  // has no entries.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
    // A name such as renderD128 counts; card0 does not, since a display device alone need not be
    // able to render.
    if (entry.path().filename().string().starts_with(kRenderNodePrefix)) return true;
  }
  // NVIDIA's own driver may come without a render node.
  return std::filesystem::exists("/dev/nvidiactl", ignored);
}

#ifdef SDL_VIDEO_DRIVER_X11
bool XServerRendersDirectly(Display* display)
{
  // One extension is enough. The three numbers are required by the call, but only its result
  // matters here.
  for (const char* name : kDirectRenderingExtensions) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, name, &opcode, &event, &error) != 0) return true;
  }
  return false;
}
#endif

}  // namespace

std::string SoftwareOpenGlReason(SDL_Window* window)
{
  if (Switched("LIBGL_ALWAYS_SOFTWARE")) return "LIBGL_ALWAYS_SOFTWARE is set";
  if (NamesSoftwareDriver("GALLIUM_DRIVER")) return "GALLIUM_DRIVER names a driver that draws on the CPU";
  if (!HasGraphicsDevice()) return "no graphics processor under /dev/dri";
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A window that is not on X11, or whose details SDL cannot give, is no reason against OpenGL and
  // falls through to the empty string.
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
      !XServerRendersDirectly(info.info.x11.display)) {
    return "the X server renders no OpenGL directly";
  }
#else
  (void)window;
#endif
  return "";
}

bool DrawsWithSoftwareOpenGl(SDL_Renderer* renderer)
{
  SDL_RendererInfo info{};
  // Whatever cannot be determined, here and below, is answered with false: only a driver
  // recognised by name counts as software.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name;
  // glGetString needs a current OpenGL context, which SDL's other renderers do not provide, so
  // they are turned away first.
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so this code needs no link to an OpenGL library.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* driver = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (driver == nullptr) return false;
  const std::string_view text = reinterpret_cast<const char*>(driver);
  // Searched for inside the text, because drivers add details after their name.
  for (const std::string_view software : kSoftwareGlDrivers) {
    if (text.find(software) != std::string_view::npos) return true;
  }
  return false;
}

std::string AskedRenderDriver()
{
  // SDL gives null for a hint that is not set, and a std::string must not be built from null.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked != nullptr ? asked : "";
}

}  // namespace tolvar
