// The page's side of the web host: the few JavaScript functions
// (web/page_library.js) that the host calls. Everything the page hands the
// program comes as events, taken one at a time in the host's waits.
//
// The numbers here are the page's too: the page's JavaScript takes the
// event kinds, the modifier bits, the picture's flags and PageEvent's
// layout from page_protocol.js, which the build makes from this file
// (web/page_protocol.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvar {

enum class PageEventKind : std::int32_t {
  None = 0,
  KeyDown = 1,    // Code, Text (the character the key types, if one), Modifiers, Repeat
  KeyUp = 2,      // Code
  Text = 3,       // Text: characters typed through a text field (the device's keyboard)
  FocusLost = 4,  // the page lost the keyboard
  Resize = 5,     // the canvas has a new size
  Quit = 6,       // the page is going away
  Restart = 7,    // the player asked to start again after the end
  Hidden = 8,     // the page went out of sight (another tab, a phone's home screen)
  Shown = 9,      // and came back
  // A game controller's change (page_gamepad.js), with its Gamepad.index
  // in Pad and its button's or axis's index in the standard layout in
  // Control: a button pressed (Value 1) or let go (0), an axis moved (Value
  // -1 to 1), the controller gone.
  GamepadButton = 10,
  GamepadAxis = 11,
  GamepadGone = 12,
  Focused = 13,   // the page has the keyboard (again)
  Settings = 14,  // the player changed the page's settings (tolvar_page_setting)
  // The player chose a replay to watch (tolvar_page_chosen_replay_bytes).
  ReplayChosen = 15,
  // A button of the replay's viewer: the ViewerCommand::Kind in Control,
  // a SetSpeed's speed in Value.
  ReplayCommand = 16,
};

inline constexpr std::int32_t kPageShift = 1;
inline constexpr std::int32_t kPageCtrl = 2;
inline constexpr std::int32_t kPageAlt = 4;
inline constexpr std::int32_t kPageCapsLock = 8;
inline constexpr std::int32_t kPageNumLock = 16;

inline constexpr int kPageEventTextBytes = 32;
// The longest key and value of a setting the page keeps
// (tolvar_page_setting), NUL included.
inline constexpr int kPageSettingBytes = 64;

// What the focus pause did (tolvar_page_focus_pause_changed): the game
// stands still, dimmed; the focus is back and the next key goes on; it
// goes on.
inline constexpr int kPageStoodStill = 1;
inline constexpr int kPageFocusBack = 2;
inline constexpr int kPageWentOn = 3;

// What a presented picture is: graphics (not the text mode), and not all
// black.
inline constexpr int kPageGraphics = 1;
inline constexpr int kPageVisible = 2;

// Filled by tolvar_page_take_event, which writes it at these offsets:
// three 32-bit numbers, the two texts, two 32-bit numbers and a 32-bit
// float.
struct PageEvent {
  PageEventKind Kind = PageEventKind::None;
  std::int32_t Modifiers = 0;
  std::int32_t Repeat = 0;
  char Code[kPageEventTextBytes] = {};  // KeyboardEvent.code, UTF-8, NUL-ended
  char Text[kPageEventTextBytes] = {};  // UTF-8, NUL-ended
  std::int32_t Pad = 0;
  std::int32_t Control = 0;
  float Value = 0;
};

inline constexpr int kPageNumberBytes = 4;
static_assert(sizeof(PageEventKind) == kPageNumberBytes);
static_assert(offsetof(PageEvent, Kind) == 0);
static_assert(offsetof(PageEvent, Modifiers) == kPageNumberBytes);
static_assert(offsetof(PageEvent, Repeat) == 2 * kPageNumberBytes);
static_assert(offsetof(PageEvent, Code) == 3 * kPageNumberBytes);
static_assert(offsetof(PageEvent, Text) == 3 * kPageNumberBytes + kPageEventTextBytes);
static_assert(offsetof(PageEvent, Pad) == 3 * kPageNumberBytes + 2 * kPageEventTextBytes);
static_assert(offsetof(PageEvent, Control) == 4 * kPageNumberBytes + 2 * kPageEventTextBytes);
static_assert(sizeof(float) == kPageNumberBytes);
static_assert(offsetof(PageEvent, Value) == 5 * kPageNumberBytes + 2 * kPageEventTextBytes);
static_assert(sizeof(PageEvent) == 6 * kPageNumberBytes + 2 * kPageEventTextBytes);

}  // namespace tolvar

extern "C" {
// Lets the browser run until `ms` milliseconds have passed (a negative
// value: no deadline) or an event has come. Unwinds through ASYNCIFY.
void tolvar_page_wait(double ms);
// The oldest event not yet taken, into `event`; false when there is none.
bool tolvar_page_take_event(tolvar::PageEvent* event);
// The canvas's size in device pixels.
int tolvar_page_output_width();
int tolvar_page_output_height();
// Shows `pixels` (width × height, RGBA bytes) at x, y on a canvas of the
// size just asked, black around it; only the part at partX, partY
// (partWidth × partHeight, in `pixels`) changed since the last call. The
// hashes tell the page's log which part of the display changed, and the
// largest colour value how far a fade from or to black has come; `flags`
// holds kPageGraphics and kPageVisible.
void tolvar_page_present(const std::uint32_t* pixels, int x, int y, int width, int height, int partX, int partY,
                         int partWidth, int partHeight, std::uint32_t screenHash, std::uint32_t dacHash, int dacPeak,
                         int flags);

// The program waits for a key with none in the buffer.
void tolvar_page_awaits_key();
// The focus pause did this (kPageStoodStill, kPageFocusBack, kPageWentOn).
void tolvar_page_focus_pause_changed(int change);
// Console text in UTF-8.
void tolvar_page_console(const char* text, int length);
// The program ended with this status: the page says so and offers a restart.
void tolvar_page_program_ended(int status);
// The `index`-th setting the page keeps (from 0): its key and value,
// UTF-8 and NUL-ended in kPageSettingBytes each; false when there are no
// more.
bool tolvar_page_setting(int index, char* key, char* value);
// The CRC-32 (zlib's) of the `length` bytes at `bytes` but the `skipBytes`
// from `skipFrom`, by the browser's own zlib; negative where the browser
// has none. Unwinds through ASYNCIFY.
double tolvar_page_crc32(const std::uint8_t* bytes, int length, int skipFrom, int skipBytes);
// A session ended; its replay is the file `path` of the page's file
// system, which the page takes (and removes): its length in machine
// time, whether a score entered the table, and the best one (a negative
// score: none) with its name (UTF-8, escaped).
void tolvar_page_session_recorded(const char* path, double lengthMs, int scoreEntered, int bestScore,
                                  const char* bestName);
// The replay the player chose to watch: its length in bytes (negative:
// none), then its text (that many bytes) and its file's name (UTF-8,
// NUL-ended in `nameBytes`).
int tolvar_page_chosen_replay_bytes();
void tolvar_page_take_chosen_replay(char* text, char* name, int nameBytes);
// The chosen replay cannot be watched: the file's name and why, each
// escaped and cut; nothing else happens.
void tolvar_page_replay_refused(const char* name, const char* why);
// How the replay being watched plays (replay_viewer.h): the banner's
// text, the speed, whether the idle waits are skipped, the phase
// (ReplayPhase), machine time now and the replay's length; `changed` when
// the watcher's state changed (else only the time went on).
void tolvar_page_replay_shown(const char* banner, int speed, int skipIdle, int phase, double atMs, double lengthMs,
                              int changed);
// The replay is over and its last picture stays: the line that says so,
// and where it went out of step (escaped; empty when it ended in step).
void tolvar_page_replay_ended(const char* line, const char* message);
// The watcher has left the replay: the page plays again.
void tolvar_page_replay_closed();
// The time of day in milliseconds since local midnight.
double tolvar_page_time_of_day_ms();
// A fixed random seed for tests (the page's test-only "seed" parameter),
// or a negative value.
double tolvar_page_seed();
// Takes (take 1) or gives back (0) the program's lock on the open file
// `handle` (web/page_files.js); taking it reads the file as the browser
// keeps it now. Unwinds through ASYNCIFY while it waits.
int tolvar_page_lock_file(int handle, int take);
}
