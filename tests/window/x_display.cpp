/*
 * Starts a virtual X server for a test and acts on it both as an ordinary client and as the window
 * manager that is absent. Requests that change something are followed by XSync, so the server has
 * handled them, and any error has been counted, before the method returns. The error count is
 * shared by the whole process; Exists and Grab compare it before and after a request to tell
 * whether the request succeeded. The waiting methods poll the window list, while fullscreen
 * requests gather in the client's event queue until they are taken.
 */
#include "x_display.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstring>

#include "support/xvfb_launch.h"

namespace tolvar::testing {

namespace {

constinit int gXErrors = 0;

// Xlib's default handler ends the process, which a window vanishing between two requests must not
// do to a test. This one counts the error and carries on; Xlib ignores the value returned.
extern "C" int CountXError(Display* /*display*/, XErrorEvent* /*error*/)
{
  ++gXErrors;
  return 0;
}

// The length limit counts 32-bit units, so at most 4096 bytes are read. A property that is not set
// still gives Success, but with null data, and becomes an empty text, as does one whose items are
// not bytes.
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

// Counts the zero bits below the mask's lowest set bit: 0xFF00 gives 8. Zero is tested for because
// the loop would never end on it; it gives 0.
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
    // name_ stays empty on this path, so Started() is false.
    ADD_FAILURE() << xvfb.Error;
    return;
  }
  pid_ = xvfb.Pid;
  name_ = xvfb.Display;
}

XvfbServer::~XvfbServer() { StopXvfb(pid_); }

XClient::XClient(const std::string& display)
{
  // The handler belongs to the process, not to one connection, so the errors of all clients add up
  // in one counter.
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

std::vector<XWindow> XClient::WindowsTitled(const std::string& title, bool fromStart)
{
  const auto titled = [&](const std::string& name) { return fromStart ? name.starts_with(title) : name == title; };
  std::vector<XWindow> found;
  if (display_ == nullptr) return found;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // With no window manager to put frames around them, top-level windows are direct children of the
  // root. They are listed from the bottom of the stack to the top.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    // A window may vanish after the tree was read; reading its attributes then fails and it is
    // skipped.
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
    if (titled(PropertyText(display_, children[i], "_NET_WM_NAME")) ||
        titled(PropertyText(display_, children[i], "WM_NAME"))) {
      found.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::optional<XWindow> XClient::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout,
                                              bool fromStart)
{
  std::optional<XWindow> window;
  PollUntil(
      [&] {
        const std::vector<XWindow> windows = WindowsTitled(title, fromStart);
        // Of several matches, the lowest in the stack is taken.
        if (!windows.empty()) window = windows.front();
        return window.has_value();
      },
      timeout);
  return window;
}

bool XClient::WaitUntilNoWindow(const std::string& title, std::chrono::milliseconds timeout, bool fromStart)
{
  return PollUntil([&] { return WindowsTitled(title, fromStart).empty(); }, timeout);
}

bool XClient::Exists(XWindow window)
{
  if (display_ == nullptr) return false;
  const int errorsBefore = gXErrors;
  XWindowAttributes attributes{};
  // Asking about a destroyed window raises an X error: the call returns 0 and the handler adds to
  // the count.
  const bool read = XGetWindowAttributes(display_, window, &attributes) != 0;
  XSync(display_, False);
  return read && gXErrors == errorsBefore;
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
  // Size gives 0 × 0 without a connection or for a window that is gone, so this also keeps
  // XGetImage from a null display.
  if (width <= 0 || height <= 0) return image;
  const int errorsBefore = gXErrors;
  XImage* picture = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
  XSync(display_, False);
  // The server refuses a rectangle that reaches outside the window, as when it shrank after Size
  // was read. The image has not been touched yet, so the caller gets it empty.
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
      // The masks give the place of each channel in the pixel. With a red mask of 0xFF0000, pixel
      // 0x123456 gives red 0x12; the bytes are stored as red, green, blue, rows from the top.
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
  // Format 32 makes the data an array of longs: the protocol's atom first, then a timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window, whatever
  // events it selected.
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
  // Brings in what the server has already sent; False keeps those events in the queue instead of
  // discarding them.
  XSync(display_, False);
  // XNextEvent blocks on an empty queue, so it is called only while events are pending. Events of
  // other kinds are dropped here.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != ClientMessage || event.xclient.message_type != state) continue;
    const long action = event.xclient.data.l[0];
    // One message can change two states at once, so fullscreen may stand in either place.
    const bool aboutFullscreen = static_cast<Atom>(event.xclient.data.l[1]) == fullscreen ||
                                 static_cast<Atom>(event.xclient.data.l[2]) == fullscreen;
    // Other actions, such as a toggle, are not recorded. An add followed by a remove gives {true,
    // false}.
    if (aboutFullscreen && (action == kAdd || action == kRemove)) fullscreenRequests_.push_back(action == kAdd);
  }
  std::vector<bool> taken;
  // The swap leaves the member empty, so no request is reported twice.
  taken.swap(fullscreenRequests_);
  return taken;
}

bool XClient::GiveSpareKeyTo(const std::string& keysym)
{
  if (display_ == nullptr) return false;
  const KeySym symbol = XStringToKeysym(keysym.c_str());
  if (symbol == NoSymbol) return false;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display_, &first, &last);
  int perKeycode = 0;
  KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
  if (map == nullptr) return false;
  int spare = 0;
  // Searches from the highest keycode down. Keycodes start at 8 or above, so 0 can mean that none
  // was found.
  for (int code = last; code >= first && spare == 0; --code) {
    bool unused = true;
    // The map holds perKeycode symbols for each code, starting at first. With first 8 and 7
    // symbols a code, code 10 begins at index 14; it is spare only if all 7 are empty.
    for (int i = 0; i < perKeycode; ++i) unused = unused && map[(code - first) * perKeycode + i] == NoSymbol;
    if (unused) spare = code;
  }
  XFree(map);
  if (spare == 0) return false;
  // The same symbol with and without Shift, so the state of Shift does not change what is typed.
  KeySym symbols[] = {symbol, symbol};
  XChangeKeyboardMapping(display_, spare, 2, symbols, 1);
  XSync(display_, False);
  return true;
}

std::pair<int, int> XClient::ScreenSize()
{
  if (display_ == nullptr) return {0, 0};
  return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

XWindow XClient::OpenWindow(const std::string& title, int width, int height)
{
  if (display_ == nullptr) return 0;
  const Window window = XCreateSimpleWindow(
      display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
      BlackPixel(display_, DefaultScreen(display_)), WhitePixel(display_, DefaultScreen(display_)));
  XStoreName(display_, window, title.c_str());
  XMapWindow(display_, window);
  XSync(display_, False);
  // The id is returned even if the window has not become viewable when the wait runs out.
  PollUntil([&] {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
  });
  return window;
}

void XClient::CloseWindow(XWindow window)
{
  if (display_ == nullptr) return;
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

std::string XClient::Title(XWindow window)
{
  if (display_ == nullptr) return "";
  const std::string name = PropertyText(display_, window, "_NET_WM_NAME");
  return name.empty() ? PropertyText(display_, window, "WM_NAME") : name;
}

std::pair<int, int> XClient::MinimumSize(XWindow window)
{
  XSizeHints hints{};
  long supplied = 0;
  // The hints may be present without a minimum size; the PMinSize flag tells whether those two
  // fields were set.
  if (display_ == nullptr || XGetWMNormalHints(display_, window, &hints, &supplied) == 0 ||
      (hints.flags & PMinSize) == 0) {
    return {0, 0};
  }
  return {hints.min_width, hints.min_height};
}

std::vector<std::string> XClient::NetWmState(XWindow window)
{
  std::vector<std::string> names;
  if (display_ == nullptr) return names;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Asking for type ATOM means that a property of another type yields no items. At most 64 atoms
  // are read.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &items, &after, &data) != Success ||
      data == nullptr) {
    return names;
  }
  // Xlib hands over format 32 items as longs, even where a long has 64 bits, so they can be read
  // as Atom directly.
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < items; ++i) {
    if (char* name = XGetAtomName(display_, atoms[i]); name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  XFree(data);
  return names;
}

void XClient::SetNetWmState(XWindow window, const std::vector<std::string>& atoms)
{
  if (display_ == nullptr) return;
  std::vector<Atom> values;
  for (const std::string& name : atoms) values.push_back(XInternAtom(display_, name.c_str(), False));
  // Replaces the whole list. An empty one leaves the property present with no atoms, which
  // NetWmState reads back as no names.
  XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
  XSync(display_, False);
}

void XClient::MovePointer(XWindow window, int x, int y)
{
  if (display_ == nullptr) return;
  // No source window is given, so the pointer moves wherever it was before; x and y count from the
  // target window's corner.
  XWarpPointer(display_, 0, window, 0, 0, 0, 0, x, y);
  XSync(display_, False);
}

bool XClient::PointerHidden()
{
  if (display_ == nullptr) return false;
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (cursor == nullptr) return false;
  bool hidden = true;
  for (int i = 0; i < cursor->width * cursor->height; ++i) {
    // ARGB, one to a long; any alpha shows.
    if ((static_cast<unsigned long>(cursor->pixels[i]) >> 24) != 0) hidden = false;
  }
  XFree(cursor);
  return hidden;
}

// Xlib names a type Status by a macro.
#pragma push_macro("Status")
#undef Status
// The program's name goes first in the argument list, so {"key", "Return"} runs as "xdotool key
// Return" on the given display.
int Xdotool(const std::string& display, std::vector<std::string> arguments)
{
  ChildSetup setup;
  setup.Arguments = {"xdotool"};
  setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
  setup.Environment = {{"DISPLAY", display}};
  return RunProgram(setup, std::chrono::seconds(30)).Status;
}
#pragma pop_macro("Status")

}  // namespace tolvar::testing
