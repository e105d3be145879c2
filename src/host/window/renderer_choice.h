// How the window draws. Where OpenGL would be drawn on the CPU (Mesa's
// llvmpipe and its kin: a virtual machine, a desktop without a graphics
// driver, Xvfb), it costs many times what our own enlargement costs and
// keeps tens of megabytes resident, so the CPU draws instead, straight
// into the window's framebuffer.
//
// The choice, in this order: SDL_RENDER_DRIVER when set ("software": the
// CPU); the CPU where the system tells that OpenGL would be drawn on it;
// the CPU where an earlier run found so by trying (the settings file keeps
// it); otherwise SDL's own renderer, tried, and dropped for the CPU when
// it turns out to draw on the CPU after all.
#pragma once

#include <SDL.h>

#include <string>

namespace tolvar {

// Why OpenGL here would be drawn on the CPU, as the system tells without
// creating it: LIBGL_ALWAYS_SOFTWARE or GALLIUM_DRIVER ask for it, no
// graphics processor under /dev/dri (nor NVIDIA's), or an X server that
// offers no direct rendering. Empty when the system does not tell.
std::string SoftwareOpenGlReason(SDL_Window* window);

// Whether the renderer is OpenGL drawn on the CPU.
bool DrawsWithSoftwareOpenGl(SDL_Renderer* renderer);

// The renderer SDL_RENDER_DRIVER names, if it names one.
std::string AskedRenderDriver();

}  // namespace tolvar
