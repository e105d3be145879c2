#include "x_display.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "support/xvfb_launch.h"

namespace tolvar::testing {

namespace {

constinit int gXErrors = 0;

extern "C" int CountXError(Display* /*display*/, XErrorEvent* /*error*/)
{
  ++gXErrors;
  return 0;
}

std::string PropertyText(Display* display, Window window, const char* name)
{
  const Atom property = XInternAtom(display, name, False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after,
                         &data) != Success ||
      data == nullptr) {
    return "";
  }
  std::string text(reinterpret_cast<const char*>(data), format == 8 ? items : 0);
  XFree(data);
  return text;
}

int ShiftOfMask(unsigned long mask)
{
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height)
{
  const XvfbProcess xvfb = LaunchXvfb(width, height);
  if (xvfb.Display.empty()) {
    ADD_FAILURE() << xvfb.Error;
    return;
  }
  pid_ = xvfb.Pid;
  name_ = xvfb.Display;
}

XvfbServer::~XvfbServer() { StopXvfb(pid_); }

XClient::XClient(const std::string& display)
{
  XSetErrorHandler(CountXError);
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) {
    ADD_FAILURE() << "cannot connect to " << display;
    return;
  }
  // Requests to the window manager go to the root window's substructure.
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

XClient::~XClient()
{
  if (display_ != nullptr) XCloseDisplay(display_);
}

int XClient::Errors() const { return gXErrors; }

std::vector<XWindow> XClient::WindowsTitled(const std::string& title)
{
  std::vector<XWindow> found;
  if (display_ == nullptr) return found;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (PropertyText(display_, children[i], "_NET_WM_NAME") == title ||
        PropertyText(display_, children[i], "WM_NAME") == title) {
      found.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<XWindow> XClient::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
  std::optional<XWindow> window;
  PollUntil(
      [&] {
        const std::vector<XWindow> windows = WindowsTitled(title);
        if (!windows.empty()) window = windows.front();
        return window.has_value();
      },
      timeout);
  return window;
}

bool XClient::WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds timeout)
{
  return PollUntil([&] { return WindowsTitled(title).empty(); }, timeout);
}

std::pair<int, int> XClient::Size(XWindow window)
{
  XWindowAttributes attributes{};
  if (display_ == nullptr || XGetWindowAttributes(display_, window, &attributes) == 0) return {0, 0};
  return {attributes.width, attributes.height};
}

RgbImage XClient::Grab(XWindow window)
{
  RgbImage image;
  const auto [width, height] = Size(window);
  if (width <= 0 || height <= 0) return image;
  const int errorsBefore = gXErrors;
  XImage* picture = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
  XSync(display_, False);
  if (picture == nullptr || gXErrors != errorsBefore) {
    if (picture != nullptr) XDestroyImage(picture);
    return image;
  }
  const int redShift = ShiftOfMask(picture->red_mask);
  const int greenShift = ShiftOfMask(picture->green_mask);
  const int blueShift = ShiftOfMask(picture->blue_mask);
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(picture, x, y);
      image.Pixels[at++] = static_cast<std::uint8_t>((pixel & picture->red_mask) >> redShift);
      image.Pixels[at++] = static_cast<std::uint8_t>((pixel & picture->green_mask) >> greenShift);
      image.Pixels[at++] = static_cast<std::uint8_t>((pixel & picture->blue_mask) >> blueShift);
    }
  }
  XDestroyImage(picture);
  return image;
}

void XClient::Focus(XWindow window)
{
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XClient::MoveResize(XWindow window, int x, int y, int width, int height)
{
  XMoveResizeWindow(display_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XClient::SendDeleteWindow(XWindow window)
{
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

std::vector<bool> XClient::TakeFullscreenRequests()
{
  if (display_ == nullptr) return {};
  const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
  constexpr long kRemove = 0;
  constexpr long kAdd = 1;
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != ClientMessage || event.xclient.message_type != state) continue;
    const long action = event.xclient.data.l[0];
    const bool aboutFullscreen = static_cast<Atom>(event.xclient.data.l[1]) == fullscreen ||
                                 static_cast<Atom>(event.xclient.data.l[2]) == fullscreen;
    if (aboutFullscreen && (action == kAdd || action == kRemove)) fullscreenRequests_.push_back(action == kAdd);
  }
  std::vector<bool> taken;
  taken.swap(fullscreenRequests_);
  return taken;
}

std::pair<int, int> XClient::ScreenSize()
{
  if (display_ == nullptr) return {0, 0};
  return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

int Xdotool(const std::string& display, std::vector<std::string> arguments)
{
  ChildSetup setup;
  setup.Arguments = {"xdotool"};
  setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
  setup.Environment = {{"DISPLAY", display}};
  return RunToEnd(setup, std::chrono::seconds(30));
}

}  // namespace tolvar::testing
