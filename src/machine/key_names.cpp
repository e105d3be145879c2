/*
 * Translates between named keys, their text names and the keystrokes they leave in the keyboard
 * buffer, and builds keystrokes for plain characters. Named keys come from one table, characters
 * from a US keyboard layout that supplies the scan code.
 */
#include "machine/key_names.h"

#include <array>

namespace tolvar {

namespace {

struct NamedKeyInfo {
  NamedKey Key;
  std::string_view Name;
  Keystroke Stroke;
};

// NameOfKey and KeystrokeFor index this table by the enum value, so the entries must stand in the
// order of NamedKey.
constexpr std::array<NamedKeyInfo, 26> kNamedKeys = {{
    {NamedKey::Enter, "Enter", {13, 0x1C}},
    {NamedKey::Backspace, "Backspace", {8, 0x0E}},
    {NamedKey::Escape, "Escape", {27, 0x01}},
    {NamedKey::Tab, "Tab", {9, 0x0F}},
    {NamedKey::Space, "Space", {32, 0x39}},
    {NamedKey::Up, "Up", {0, kScanUp}},
    {NamedKey::Down, "Down", {0, kScanDown}},
    {NamedKey::Left, "Left", {0, kScanLeft}},
    {NamedKey::Right, "Right", {0, kScanRight}},
    {NamedKey::Home, "Home", {0, 71}},
    {NamedKey::End, "End", {0, 79}},
    {NamedKey::Insert, "Insert", {0, 82}},
    {NamedKey::Delete, "Delete", {0, 83}},
    {NamedKey::PageUp, "PageUp", {0, 73}},
    {NamedKey::PageDown, "PageDown", {0, 81}},
    {NamedKey::F1, "F1", {0, 59}},
    {NamedKey::F2, "F2", {0, 60}},
    {NamedKey::F3, "F3", {0, 61}},
    {NamedKey::F4, "F4", {0, 62}},
    {NamedKey::F5, "F5", {0, 63}},
    {NamedKey::F6, "F6", {0, 64}},
    {NamedKey::F7, "F7", {0, 65}},
    {NamedKey::F8, "F8", {0, 66}},
    {NamedKey::F9, "F9", {0, 67}},
    {NamedKey::F10, "F10", {0, 68}},
    {NamedKey::CtrlBreak, "CtrlBreak", kCtrlBreakKeystroke},
}};

// US keyboard rows: each character, unshifted and shifted, with its key.
struct KeyRow {
  std::string_view Plain;
  std::string_view Shifted;
  std::uint8_t FirstScan;
};
// Scan codes run on along a row: 'e' is at index 2 of the second row, so 0x10 + 2 = 0x12. One
// index reads both strings, so they must be equally long. Backslash has its own row because 0x2B
// does not follow the third row's last code, 0x29.
constexpr std::array<KeyRow, 5> kRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
    {"\\", "|", 0x2B},
}};

}  // namespace

std::optional<NamedKey> NamedKeyFromName(std::string_view name)
{
  for (const NamedKeyInfo& info : kNamedKeys) {
    if (info.Name == name) return info.Key;
  }
  return std::nullopt;
}

std::string_view NameOfKey(NamedKey key) { return kNamedKeys[static_cast<std::size_t>(key)].Name; }

Keystroke KeystrokeFor(NamedKey key) { return kNamedKeys[static_cast<std::size_t>(key)].Stroke; }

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
  // A character on no row still makes a keystroke, with scan code 0; code 13 gets 0 here, while
  // the named Enter key carries 0x1C.
  return 0;
}

Keystroke KeystrokeForCharacter(std::uint8_t code) { return {code, ScanCodeOfCharacter(code)}; }

}  // namespace tolvar
