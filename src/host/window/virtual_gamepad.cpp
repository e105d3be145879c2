/*
 * Reads text lines from a descriptor named by the environment and turns them into state changes on
 * SDL's virtual joysticks. Start makes the descriptor non-blocking; Feed gathers bytes in read_
 * and hands complete lines to Play, one at a time. A line for a controller that WindowGamepads has
 * not opened yet stays at the head of read_ and holds back those behind it until a later Feed.
 * attached_ joins the test's numbers to SDL's handles and instance ids; Stop empties it and must
 * come before SDL's own end.
 */
#include "host/window/virtual_gamepad.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace tolvar {

namespace {

constexpr std::size_t kReadBytes = 4096;

// The words are views into the caller's text, so Play must be done with them before Feed erases
// the line. Runs of blanks give no empty words, and a trailing \r is dropped.
std::vector<std::string_view> Words(std::string_view line)
{
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    // With no blank left, find_first_of gives npos, the largest size_t, and min makes that the
    // whole remainder.
    const std::size_t end = std::min(line.find_first_of(" \t\r"), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// The whole text must be one decimal int: "-5" passes, while "", "+5", "5x" and a value too large
// for int give nullopt.
std::optional<int> Number(std::string_view text)
{
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void Complain(std::string_view line, const char* why)
{
  std::fprintf(stderr, "tolvar: %s: '%.*s': %s\n", kVirtualGamepadFdVariable, static_cast<int>(line.size()),
               line.data(), why);
}

// A trigger's value (0 to 32767) as the virtual joystick's axis, whose
// whole range SDL makes into the trigger's.
Sint16 TriggerAxis(int value)
{
  // 0 becomes -32768, 16384 becomes 0 and 32767 becomes 32766. The sum is done in int, so doubling
  // does not overflow before the cast.
  return static_cast<Sint16>(std::clamp(value, 0, SDL_JOYSTICK_AXIS_MAX) * 2 + SDL_JOYSTICK_AXIS_MIN);
}

}  // namespace

VirtualGamepads::~VirtualGamepads() { Stop(); }

void VirtualGamepads::Start()
{
  const char* text = std::getenv(kVirtualGamepadFdVariable);
  const std::optional<int> fd = text == nullptr ? std::nullopt : Number(text);
  // O_NONBLOCK is added to the flags already set. A number that is no open descriptor makes fcntl
  // fail, and fd_ stays -1.
  if (!fd || *fd < 0 || fcntl(*fd, F_SETFL, fcntl(*fd, F_GETFL) | O_NONBLOCK) != 0) return;
  fd_ = *fd;
}

void VirtualGamepads::Stop()
{
  while (!attached_.empty()) Detach(attached_.begin()->first);
  // A second Stop, such as the destructor's after the host's, finds the map empty and fd_ at -1,
  // and so closes nothing twice.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void VirtualGamepads::Feed(const WindowGamepads& gamepads)
{
  char bytes[kReadBytes];
  while (fd_ >= 0) {
    const ssize_t got = read(fd_, bytes, sizeof bytes);
    if (got > 0) {
      read_.append(bytes, static_cast<std::size_t>(got));
      continue;
    }
    // Nothing more for now. An interrupted read is left to the next Feed as well, since the
    // descriptor stays open.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // The test's end of the pipe is closed: what came is still played.
    close(fd_);
    fd_ = -1;
  }
  for (;;) {
    const std::size_t end = read_.find('\n');
    if (end == std::string::npos) return;
    // The view points into read_, so the line is erased only after Play returns; on false it stays
    // and is tried again.
    if (!Play(std::string_view(read_).substr(0, end), gamepads)) return;
    read_.erase(0, end + 1);
  }
}

// True means the line is done with, bad ones included, so a mistake does not block the lines
// behind it.
bool VirtualGamepads::Play(std::string_view line, const WindowGamepads& gamepads)
{
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return true;
  const std::optional<int> number = words.size() >= 2 ? Number(words[1]) : std::nullopt;
  if (!number) {
    Complain(line, "no controller's number");
    return true;
  }
  const auto attached = attached_.find(*number);
  if (words[0] == "attach" && words.size() == 2) {
    if (attached != attached_.end()) {
      Complain(line, "attached already");
    } else {
      Attach(*number);
    }
    return true;
  }
  if (attached == attached_.end()) {
    Complain(line, "no such controller attached");
    return true;
  }
  // Whatever follows the attach is for the controller the window has.
  if (!gamepads.IsOpen(attached->second.Id)) return false;
  if (words[0] == "detach" && words.size() == 2) {
    Detach(*number);
    return true;
  }
  const std::optional<int> value = words.size() == 4 ? Number(words[3]) : std::nullopt;
  if (!value) {
    Complain(line, "not 'attach N', 'detach N', 'button N NAME 1|0' or 'axis N NAME VALUE'");
    return true;
  }
  SDL_Joystick* joystick = attached->second.Joystick;
  // Stays -1 for an unknown verb or name, so the one complaint below covers these and SDL's own
  // refusal.
  int set = -1;
  if (words[0] == "button") {
    const std::optional<GamepadButton> button = GamepadButtonNamed(words[2]);
    const std::optional<SDL_GameControllerButton> sdl = button ? SdlButtonOf(*button) : std::nullopt;
    if (sdl) set = SDL_JoystickSetVirtualButton(joystick, *sdl, *value != 0 ? SDL_PRESSED : SDL_RELEASED);
  } else if (words[0] == "axis") {
    const std::optional<GamepadAxis> axis = GamepadAxisNamed(words[2]);
    const std::optional<SDL_GameControllerAxis> sdl = axis ? SdlAxisOf(*axis) : std::nullopt;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    const auto moved = trigger ? TriggerAxis(*value) : static_cast<Sint16>(std::clamp(*value, -32768, 32767));
    if (sdl) set = SDL_JoystickSetVirtualAxis(joystick, *sdl, moved);
  }
  if (set != 0) {
    Complain(line, "no such button or axis");
    return true;
  }
  // Each change an event of its own: the next one would hide it.
  SDL_JoystickUpdate();
  return true;
}

void VirtualGamepads::Attach(int number)
{
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Tolvar's test controller";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (joystick == nullptr) {
    std::fprintf(stderr, "tolvar: %s: no virtual controller: %s\n", kVirtualGamepadFdVariable, SDL_GetError());
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    return;
  }
  // The triggers at rest: the bottom of the axis.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  // Entered only once the device is both made and opened; after a failure, later lines for this
  // number are reported as not attached.
  attached_[number] = {joystick, SDL_JoystickInstanceID(joystick)};
}

void VirtualGamepads::Detach(int number)
{
  const auto attached = attached_.find(number);
  if (attached == attached_.end()) return;
  // Copied first: the search below needs the id after the entry is erased.
  const SDL_JoystickID id = attached->second.Id;
  SDL_JoystickClose(attached->second.Joystick);
  attached_.erase(attached);
  // By its present index: the others' move as controllers come and go.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
      return;
    }
  }
}

}  // namespace tolvar
