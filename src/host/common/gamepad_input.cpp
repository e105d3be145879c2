/*
 * Turns raw controller changes into keystrokes and typematic repeats. Each controller has a slot
 * that remembers its held buttons, axis values and stick direction, and a change is compared with
 * that memory so that only real changes act. Triggers are turned into button changes and go
 * through Button, while the stick sends its arrows itself; both end in Press, which sends the key
 * and then starts its repeat.
 */
#include "host/common/gamepad_input.h"

#include <algorithm>

#include "keys/key_names.h"

namespace tolvar {

namespace {

constexpr std::array<std::string_view, kGamepadAxes> kAxisNames = {
    "left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger",
};

// The typematic's names for a controller's keys: below 0, so that they
// never meet a keyboard's (a host's key numbers are 0 and up).
constexpr int kStickControl = kGamepadButtons;
// One more than the buttons: the stick as a whole is a single control, whichever way it points.
constexpr int kControlsPerPad = kGamepadButtons + 1;

// None shares the way out with Right, so the caller must deal with a centred stick before asking.
Keystroke ArrowOf(StickDirection direction)
{
  switch (direction) {
    case StickDirection::Up: return KeystrokeFor(NamedKey::Up);
    case StickDirection::Down: return KeystrokeFor(NamedKey::Down);
    case StickDirection::Left: return KeystrokeFor(NamedKey::Left);
    case StickDirection::Right:
    case StickDirection::None: break;
  }
  return KeystrokeFor(NamedKey::Right);
}

bool Press(Keystroke stroke, int repeatKey, const KeyDelivery& to)
{
  to.Machine.PressKey(stroke);
  StartTypematic(to.Typematic, repeatKey, stroke, to.Now);
  return true;
}

}  // namespace

std::string_view NameOfGamepadAxis(GamepadAxis axis) { return kAxisNames[static_cast<std::size_t>(axis)]; }

std::optional<GamepadAxis> GamepadAxisNamed(std::string_view name)
{
  const auto found = std::find(kAxisNames.begin(), kAxisNames.end(), name);
  if (found == kAxisNames.end()) return std::nullopt;
  return static_cast<GamepadAxis>(found - kAxisNames.begin());
}

// Slot 0 takes -1 to -18, its stick being -18, and slot 1 begins at -19, so no two controls share
// a name.
int GamepadInput::RepeatKeyOf(std::size_t slot, int control)
{
  return -1 - (static_cast<int>(slot) * kControlsPerPad + control);
}

// Looks through all slots before taking a free one, as the controller may sit behind a gap. Slots
// are emptied but not erased, because the repeat names are built from their indexes.
std::size_t GamepadInput::SlotOf(int pad)
{
  std::optional<std::size_t> free;
  for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
    if (pads_[slot] && pads_[slot]->Id == pad) return slot;
    if (!pads_[slot] && !free) free = slot;
  }
  if (!free) {
    free = pads_.size();
    pads_.emplace_back();
  }
  pads_[*free] = Pad{.Id = pad};
  return *free;
}

bool GamepadInput::Button(int pad, GamepadButton button, bool down, const KeyDelivery& to)
{
  const std::size_t slot = SlotOf(pad);
  Pad& state = *pads_[slot];
  const auto index = static_cast<std::size_t>(button);
  // Hosts may report the same state again, and every move of a trigger comes through here; without
  // this a held button would be pressed anew each time.
  if (state.Down[index] == down) return false;
  state.Down[index] = down;
  const int repeatKey = RepeatKeyOf(slot, static_cast<int>(index));
  if (!down) {
    ReleaseTypematic(to.Typematic, repeatKey);
    return false;
  }
  // A button without a key is still remembered as down, but sends nothing and leaves a running
  // repeat alone.
  const std::optional<Keystroke>& key = mapping_.KeyOf(button);
  return key && Press(*key, repeatKey, to);
}

bool GamepadInput::Axis(int pad, GamepadAxis axis, std::int32_t value, const KeyDelivery& to)
{
  const std::size_t slot = SlotOf(pad);
  Pad& state = *pads_[slot];
  // Stored before the switch, because a change brings one axis while the stick's direction needs
  // both.
  state.Axes[static_cast<std::size_t>(axis)] = value;
  switch (axis) {
    case GamepadAxis::LeftTrigger:
    case GamepadAxis::RightTrigger: {
      const GamepadButton trigger =
          axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
      // The previous held state goes in too and is kept in Down, where Button compares the result
      // with it.
      const bool held = NextTriggerHeld(state.Down[static_cast<std::size_t>(trigger)], value);
      return Button(pad, trigger, held, to);
    }
    case GamepadAxis::LeftX:
    case GamepadAxis::LeftY: {
      const StickDirection was = state.Stick;
      state.Stick = NextStickDirection(was, state.Axes[static_cast<std::size_t>(GamepadAxis::LeftX)],
                                       state.Axes[static_cast<std::size_t>(GamepadAxis::LeftY)]);
      if (state.Stick == was) return false;
      const int repeatKey = RepeatKeyOf(slot, kStickControl);
      if (state.Stick == StickDirection::None) {
        ReleaseTypematic(to.Typematic, repeatKey);
        return false;
      }
      // Turning from one direction straight to another needs no release: the new arrow starts its
      // repeat under the same name.
      return Press(ArrowOf(state.Stick), repeatKey, to);
    }
    case GamepadAxis::RightX:
    case GamepadAxis::RightY: return false;  // steers nothing
  }
  return false;
}

void GamepadInput::Gone(int pad, TypematicState& typematic)
{
  for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
    if (!pads_[slot] || pads_[slot]->Id != pad) continue;
    // Releases come before the reset, for every control whether held or not, so no repeat outlives
    // its controller and none passes to the next one to take the slot.
    for (int control = 0; control < kControlsPerPad; ++control) ReleaseTypematic(typematic, RepeatKeyOf(slot, control));
    pads_[slot].reset();
  }
}

}  // namespace tolvar
