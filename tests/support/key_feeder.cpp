/*
 * Hands queued keystrokes to a host one per key wait, saving the screen first so that screens_[i]
 * belongs to keystroke i.
 */
#include "support/key_feeder.h"

#include "keys/key_names.h"

namespace tolvar::testing {

void KeyFeeder::AddText(std::string_view codes)
{
  for (const char c : codes) Add(KeystrokeForCharacter(static_cast<std::uint8_t>(c)));
}

void KeyFeeder::Attach(HeadlessHost& host)
{
  // The callback holds `this`, so the feeder must outlive the host's key waits.
  host.OnKeyWait([this](MachineLink& link) {
    if (keys_.empty() || link.KeystrokesWaiting() != 0) return;
    const DisplayFrame frame = link.Display();
    screens_.emplace_back(frame.Screen.begin(), frame.Screen.end());
    link.PressKey(keys_.front());
    keys_.pop_front();
  });
}

}  // namespace tolvar::testing
