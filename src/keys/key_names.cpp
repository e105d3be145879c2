/*
 * Describes a US keyboard in constant tables and answers each question by looking them up. Named
 * keys carry a keystroke for each shift state and are reached by using the enum value as an index.
 * Character keys are found by searching the keyboard rows for the unshifted character; the
 * position found gives both the shifted character and the scan code. Ctrl and Alt on character
 * keys are then worked out from the letter or from two small exception tables.
 */
#include "keys/key_names.h"

#include <array>

namespace tolvar {

namespace {

// The rows of kNamedKeys fill these fields by position, so the order of the four keystrokes
// (plain, Shift, Ctrl, Alt) must not change.
struct NamedKeyInfo {
  NamedKey Key;
  std::string_view Name;
  Keystroke Stroke;
  // With Shift, Ctrl or Alt held; none where the BIOS gives nothing.
  std::optional<Keystroke> Shifted;
  std::optional<Keystroke> WithCtrl;
  std::optional<Keystroke> WithAlt;
};

constexpr std::optional<Keystroke> kNone = std::nullopt;

// Here n counts from 1 to 10; a larger n would run into the next block. F3 gives scan codes 61
// plain, 86 with Shift, 96 with Ctrl and 106 with Alt.
constexpr NamedKeyInfo FunctionKey(NamedKey key, std::string_view name, std::uint8_t n)
{
  // F1..F10 are scan codes 59..68; Shift, Ctrl and Alt each have a block.
  const auto scan = [n](std::uint8_t first) { return Keystroke{0, static_cast<std::uint8_t>(first + n - 1)}; };
  return {key, name, scan(59), scan(84), scan(94), scan(104)};
}

// Must stay in the order of NamedKey, because NameOfKey and both forms of KeystrokeFor index it by
// the enum value. A key added in only one of the two places would shift the ones after it. Where
// the character code is 0, the scan code alone tells the keys apart.
constexpr std::array<NamedKeyInfo, 26> kNamedKeys = {{
    {NamedKey::Enter, "Enter", {13, 0x1C}, Keystroke{13, 0x1C}, Keystroke{10, 0x1C}, kNone},
    {NamedKey::Backspace, "Backspace", {8, 0x0E}, Keystroke{8, 0x0E}, Keystroke{127, 0x0E}, kNone},
    {NamedKey::Escape, "Escape", {27, 0x01}, Keystroke{27, 0x01}, Keystroke{27, 0x01}, kNone},
    {NamedKey::Tab, "Tab", {9, 0x0F}, Keystroke{0, 0x0F}, kNone, kNone},
    {NamedKey::Space, "Space", {32, 0x39}, Keystroke{32, 0x39}, Keystroke{32, 0x39}, Keystroke{32, 0x39}},
    {NamedKey::Up, "Up", {0, kScanUp}, Keystroke{0, kScanUp}, kNone, kNone},
    {NamedKey::Down, "Down", {0, kScanDown}, Keystroke{0, kScanDown}, kNone, kNone},
    {NamedKey::Left, "Left", {0, kScanLeft}, Keystroke{0, kScanLeft}, Keystroke{0, 115}, kNone},
    {NamedKey::Right, "Right", {0, kScanRight}, Keystroke{0, kScanRight}, Keystroke{0, 116}, kNone},
    {NamedKey::Home, "Home", {0, 71}, Keystroke{0, 71}, Keystroke{0, 119}, kNone},
    {NamedKey::End, "End", {0, 79}, Keystroke{0, 79}, Keystroke{0, 117}, kNone},
    {NamedKey::Insert, "Insert", {0, 82}, Keystroke{0, 82}, kNone, kNone},
    {NamedKey::Delete, "Delete", {0, 83}, Keystroke{0, 83}, kNone, kNone},
    {NamedKey::PageUp, "PageUp", {0, 73}, Keystroke{0, 73}, Keystroke{0, 132}, kNone},
    {NamedKey::PageDown, "PageDown", {0, 81}, Keystroke{0, 81}, Keystroke{0, 118}, kNone},
    FunctionKey(NamedKey::F1, "F1", 1),
    FunctionKey(NamedKey::F2, "F2", 2),
    FunctionKey(NamedKey::F3, "F3", 3),
    FunctionKey(NamedKey::F4, "F4", 4),
    FunctionKey(NamedKey::F5, "F5", 5),
    FunctionKey(NamedKey::F6, "F6", 6),
    FunctionKey(NamedKey::F7, "F7", 7),
    FunctionKey(NamedKey::F8, "F8", 8),
    FunctionKey(NamedKey::F9, "F9", 9),
    FunctionKey(NamedKey::F10, "F10", 10),
    {NamedKey::CtrlBreak, "CtrlBreak", kCtrlBreakKeystroke, kCtrlBreakKeystroke, kCtrlBreakKeystroke,
     kCtrlBreakKeystroke},
}};

// US keyboard rows: each character, unshifted and shifted, with its key.
struct KeyRow {
  std::string_view Plain;
  std::string_view Shifted;
  std::uint8_t FirstScan;
};
// Plain and Shifted must be equally long, with the keys in scan code order: index i in either is
// the key with scan code FirstScan + i, so ';' at index 9 is 0x27. The backslash has a row to
// itself because its 0x2B does not follow the backtick's 0x29.
constexpr std::array<KeyRow, 5> kRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
    {"\\", "|", 0x2B},
}};

// The character keys that Ctrl turns into a control code other than a
// letter's; Ctrl+2 gives code 0, so its keystroke reads as an extended key.
struct ControlCode {
  char Plain;
  std::uint8_t Code;
};
constexpr std::array<ControlCode, 6> kControlCodes = {{
    {'[', 27},
    {']', 29},
    {'\\', 28},
    {'-', 31},
    {'2', 0},
    {'6', 30},
}};

// Alt with the top row's digits, minus and equals has scan codes of its
// own, 120 (Alt+1) to 131 (Alt+=).
constexpr std::string_view kAltTopRow = "1234567890-=";
constexpr std::uint8_t kFirstAltTopRowScan = 120;

struct CharacterKey {
  char Plain;
  char Shifted;
  std::uint8_t Scan;
};

// Searches the unshifted characters only, so 'A' and '!' name no key here. Space is not in the
// rows either; it is a named key.
std::optional<CharacterKey> FindCharacterKey(char plain)
{
  for (const KeyRow& row : kRows) {
    if (const std::size_t i = row.Plain.find(plain); i != std::string_view::npos) {
      return CharacterKey{plain, row.Shifted[i], static_cast<std::uint8_t>(row.FirstScan + i)};
    }
  }
  return std::nullopt;
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// The match is exact, including case.
std::optional<NamedKey> NamedKeyFromName(std::string_view name)
{
  for (const NamedKeyInfo& info : kNamedKeys) {
    if (info.Name == name) return info.Key;
  }
  return std::nullopt;
}

std::string_view NameOfKey(NamedKey key) { return kNamedKeys[static_cast<std::size_t>(key)].Name; }

Keystroke KeystrokeFor(NamedKey key) { return kNamedKeys[static_cast<std::size_t>(key)].Stroke; }

std::optional<Keystroke> KeystrokeFor(NamedKey key, ShiftKey shift)
{
  const NamedKeyInfo& info = kNamedKeys[static_cast<std::size_t>(key)];
  switch (shift) {
    case ShiftKey::None: return info.Stroke;
    case ShiftKey::Shift: return info.Shifted;
    case ShiftKey::Ctrl: return info.WithCtrl;
    case ShiftKey::Alt: return info.WithAlt;
  }
  // Reached only by a value outside the enumeration, as the four cases above all return.
  return std::nullopt;
}

std::optional<Keystroke> KeystrokeForCharacterKey(char plain, ShiftKey shift, bool capsLock)
{
  const std::optional<CharacterKey> key = FindCharacterKey(plain);
  if (!key) return std::nullopt;
  const auto code = [](char c) { return static_cast<std::uint8_t>(c); };
  switch (shift) {
    case ShiftKey::None:
    case ShiftKey::Shift: {
      // Caps Lock shifts the letters only, and Shift undoes it.
      const bool shifted = (shift == ShiftKey::Shift) != (capsLock && IsLetter(plain));
      // With Caps Lock on, 'a' gives 'A', and with Shift as well it gives 'a' again; '1' stays '1'
      // until Shift is held.
      return Keystroke{code(shifted ? key->Shifted : key->Plain), key->Scan};
    }
    case ShiftKey::Ctrl:
      // Ctrl+C gives code 3 and keeps the scan code of its key, 0x2E.
      if (IsLetter(plain)) return Keystroke{static_cast<std::uint8_t>(plain - 'a' + 1), key->Scan};
      for (const ControlCode& control : kControlCodes) {
        // The scan code is still the key's own, so Ctrl+2 is code 0 with scan code 0x03.
        if (control.Plain == plain) return Keystroke{control.Code, key->Scan};
      }
      return std::nullopt;
    case ShiftKey::Alt:
      // With code 0 the scan code is all that identifies the letter: Alt+Q is 0 with 0x10.
      if (IsLetter(plain)) return Keystroke{0, key->Scan};
      if (const std::size_t i = kAltTopRow.find(plain); i != std::string_view::npos) {
        // Alt+0 is at index 9 and gives 129, not the 0x0B that the same key has without Alt.
        return Keystroke{0, static_cast<std::uint8_t>(kFirstAltTopRowScan + i)};
      }
      return std::nullopt;  // the other Alt keys are the enhanced keyboard's
  }
  return std::nullopt;
}

// Looks at both halves of each row, since a typed character may be the shifted one: 'a' and 'A'
// both give 0x1E. Space is in no row and is answered first. Control codes such as 13, and codes
// from 128 up, match nothing and give 0.
std::uint8_t ScanCodeOfCharacter(std::uint8_t code)
{
  if (code == ' ') return 0x39;
  for (const KeyRow& row : kRows) {
    for (std::size_t i = 0; i < row.Plain.size(); ++i) {
      if (static_cast<std::uint8_t>(row.Plain[i]) == code || static_cast<std::uint8_t>(row.Shifted[i]) == code) {
        return static_cast<std::uint8_t>(row.FirstScan + i);
      }
    }
  }
  return 0;
}

Keystroke KeystrokeForCharacter(std::uint8_t code) { return {code, ScanCodeOfCharacter(code)}; }

}  // namespace tolvar
