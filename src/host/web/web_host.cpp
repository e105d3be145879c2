#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "host/common/console_text.h"

namespace tolvar {

namespace {

constexpr double kNsPerMsAsDouble = 1e6;
// A changed picture is drawn at the first wait at least this long: the
// browser paints it meanwhile. Shorter waits come in bursts (a game step's
// ticks, the end of a frame's retrace) and are followed by a longer one.
constexpr MachineTime kPaintTimeNs = MsToNs(4);

}  // namespace

WebHost::WebHost() : startMs_(emscripten_get_now()) {}

MachineTime WebHost::Now()
{
  // performance.now() in milliseconds with a fraction; it never goes back.
  return static_cast<MachineTime>(std::llround((emscripten_get_now() - startMs_) * kNsPerMsAsDouble));
}

void WebHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  if (display_.Pending() && (reason == WaitReason::Key || deadline - Now() >= kPaintTimeNs)) display_.Flush();
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() == 0) tolvar_page_awaits_key();
  for (;;) {
    bool delivered = TakeEvents(&machine);
    const MachineTime now = Now();
    delivered |= keyboard_.DeliverRepeats(now, machine);
    if (delivered || now >= deadline) return;
    const MachineTime wake = std::min(deadline, keyboard_.NextRepeat());
    tolvar_page_wait(wake == kForever ? -1.0 : static_cast<double>(wake - now) / kNsPerMsAsDouble);
  }
}

bool WebHost::TakeEvents(MachineLink* machine)
{
  bool delivered = false;
  PageEvent event;
  while (tolvar_page_take_event(&event)) {
    switch (event.Kind) {
      case PageEventKind::KeyDown:
        if (machine != nullptr) delivered |= keyboard_.KeyDown(event, Now(), *machine);
        break;
      case PageEventKind::KeyUp:
        keyboard_.KeyUp(event);
        break;
      case PageEventKind::Text:
        if (machine != nullptr) delivered |= keyboard_.Text(event, *machine);
        break;
      case PageEventKind::FocusLost:
        keyboard_.FocusLost();
        break;
      case PageEventKind::Resize:
        display_.Redraw();
        break;
      case PageEventKind::Quit:
        if (machine != nullptr) {
          machine->RequestQuit();
          delivered = true;
        }
        break;
      case PageEventKind::Restart:
        restartAsked_ = true;
        break;
      case PageEventKind::None:
        break;
    }
    event = PageEvent{};
  }
  return delivered;
}

int WebHost::ConsoleWrite(std::string_view bytes)
{
  const std::string text = ConsoleTextAsUtf8(bytes, true);
  tolvar_page_console(text.data(), static_cast<int>(text.size()));
  return 0;
}

void WebHost::AwaitRestart(int exitStatus)
{
  display_.Flush();
  tolvar_page_program_ended(exitStatus);
  keyboard_.FocusLost();
  restartAsked_ = false;
  while (!restartAsked_) {
    tolvar_page_wait(-1.0);
    TakeEvents(nullptr);
  }
}

}  // namespace tolvar
