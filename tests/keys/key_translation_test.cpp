// Keys of a modern keyboard against the BIOS's keystrokes, written out from
// the PC's scan-code tables rather than from the translation's own tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "keys/key_translation.h"

namespace tolvar::testing {
namespace {

// An empty optional says that the key gives no keystroke at all, which is not the same as a
// keystroke with code 0: Ctrl+2 must give the latter, Ctrl+1 the former.
constexpr std::optional<Keystroke> kNothing = std::nullopt;

// Each constant sets just the members it names; the others keep the defaults of KeyModifiers,
// which the expectations below take as off. Designated initialisers must stay in the order in
// which the struct declares its members, Shift before Ctrl before Alt, or the file does not
// compile.
constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{.Shift = true};
constexpr KeyModifiers kCtrl{.Ctrl = true};
constexpr KeyModifiers kAlt{.Alt = true};
constexpr KeyModifiers kCaps{.CapsLock = true};
constexpr KeyModifiers kCapsShift{.Shift = true, .CapsLock = true};
constexpr KeyModifiers kNum{.NumLock = true};
constexpr KeyModifiers kNumShift{.Shift = true, .NumLock = true};
constexpr KeyModifiers kCtrlShift{.Shift = true, .Ctrl = true};
constexpr KeyModifiers kCtrlAlt{.Ctrl = true, .Alt = true};

// Builds the front of a failure message. Held keys end in "+" and locks stand in brackets, so the
// key's name can follow directly: kCapsShift gives "Shift+(CapsLock)".
std::string Describe(KeyModifiers m)
{
  std::string text;
  if (m.Shift) text += "Shift+";
  if (m.Ctrl) text += "Ctrl+";
  if (m.Alt) text += "Alt+";
  if (m.CapsLock) text += "(CapsLock)";
  if (m.NumLock) text += "(NumLock)";
  return text;
}

// Turns a result into text so that a failed comparison prints both sides readably, the empty one
// included. Both numbers are decimal: K(27, 0x1A) shows as "27/26".
std::string Show(std::optional<Keystroke> k)
{
  if (!k) return "nothing";
  return std::to_string(k->Code) + "/" + std::to_string(k->Scan);
}

Keystroke K(std::uint8_t code, std::uint8_t scan) { return {code, scan}; }
// Code 0 marks a keystroke without a character, which a program tells apart by the scan code
// alone: Ext(72) is Up.
Keystroke Ext(std::uint8_t scan) { return {0, scan}; }

// One row of a test's table: the key, what is held or locked with it, and the keystroke that must
// come out, or kNothing.
struct Case {
  PhysicalKey Key;
  KeyModifiers Modifiers;
  std::optional<Keystroke> Expected;
};

// Checks each row with EXPECT rather than ASSERT, so one wrong row does not hide the ones after
// it. As rows share this one line, the message must name the modifiers and the key to tell which
// row failed.
void ExpectTranslations(const std::vector<Case>& cases)
{
  for (const Case& c : cases) {
    EXPECT_EQ(Show(TranslateKey(c.Key, c.Modifiers)), Show(c.Expected))
        << Describe(c.Modifiers) << NameOfPhysicalKey(c.Key);
  }
}

PhysicalKey Named(NamedKey key) { return PhysicalKey::OfNamed(key); }
// Takes the character the key gives without Shift. Shift+A is therefore Char('a') with kShift;
// Char('A') names no key, as ScanCodesOfKeys checks.
PhysicalKey Char(char plain) { return PhysicalKey::OfCharacter(plain); }
PhysicalKey Pad(KeypadKey key) { return PhysicalKey::OfKeypad(key); }

// Scan codes of a US keyboard's character keys.
struct CharacterKeyRef {
  // Names the key as well as its character: the tests pass it to Char and ask IsLetter about it,
  // so letters must be lower case here.
  char Plain;
  char Shifted;
  std::uint8_t Scan;
};
// Three tests walk this table: plain and shifted characters, Ctrl with letters, and Alt with
// letters. The space bar is not in it; KeysWithoutCharacters covers that key. A row added here
// gains its cases in the first test by itself, while the Ctrl and Alt results of a key that is no
// letter must be written out in their own tests.
const std::vector<CharacterKeyRef> kCharacterKeys = {
    {'a', 'A', 0x1E}, {'b', 'B', 0x30},  {'c', 'C', 0x2E}, {'d', 'D', 0x20}, {'e', 'E', 0x12}, {'f', 'F', 0x21},
    {'g', 'G', 0x22}, {'h', 'H', 0x23},  {'i', 'I', 0x17}, {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26},
    {'m', 'M', 0x32}, {'n', 'N', 0x31},  {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'q', 'Q', 0x10}, {'r', 'R', 0x13},
    {'s', 'S', 0x1F}, {'t', 'T', 0x14},  {'u', 'U', 0x16}, {'v', 'V', 0x2F}, {'w', 'W', 0x11}, {'x', 'X', 0x2D},
    {'y', 'Y', 0x15}, {'z', 'Z', 0x2C},  {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06}, {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34}, {'/', '?', 0x35},
};

// Lower case is enough, since it is asked only about the unshifted character of a key.
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
std::uint8_t Code(char c) { return static_cast<std::uint8_t>(c); }

TEST(KeyTranslation, CharacterKeysWithShiftAndCapsLock)
{
  // Five cases for each key. For 'a' they expect a, A, A, a, a; for '1' they expect 1, !, 1, !, 1.
  // The scan code stays that of the key whichever character comes out.
  std::vector<Case> cases;
  for (const CharacterKeyRef& ref : kCharacterKeys) {
    const Keystroke plain = K(Code(ref.Plain), ref.Scan);
    const Keystroke shifted = K(Code(ref.Shifted), ref.Scan);
    cases.push_back({Char(ref.Plain), kPlain, plain});
    cases.push_back({Char(ref.Plain), kShift, shifted});
    // Caps Lock reaches the letters only; with Shift it gives lower case.
    cases.push_back({Char(ref.Plain), kCaps, IsLetter(ref.Plain) ? shifted : plain});
    // For a letter the two cancel out, so Caps Lock with Shift gives 'a' again; for '1' Shift
    // still counts alone and gives '!'.
    cases.push_back({Char(ref.Plain), kCapsShift, IsLetter(ref.Plain) ? plain : shifted});
    // Num Lock must leave these keys alone, the digits of the top row included; it matters to the
    // keypad only.
    cases.push_back({Char(ref.Plain), kNum, plain});
  }
  ExpectTranslations(cases);
}

TEST(KeyTranslation, CtrlLettersAreControlCodesOneToTwentySix)
{
  std::vector<Case> cases;
  for (const CharacterKeyRef& ref : kCharacterKeys) {
    if (!IsLetter(ref.Plain)) continue;
    // The code is the letter's place in the alphabet: 'c' is 2 past 'a', so 3, and 'z' gives 26.
    // The scan code remains the letter's own.
    const Keystroke control = K(static_cast<std::uint8_t>(ref.Plain - 'a' + 1), ref.Scan);
    cases.push_back({Char(ref.Plain), kCtrl, control});
    // Neither Shift nor Caps Lock changes a control code: there is no upper-case Ctrl+C.
    cases.push_back({Char(ref.Plain), kCtrlShift, control});
    cases.push_back({Char(ref.Plain), KeyModifiers{.Ctrl = true, .CapsLock = true}, control});
  }
  ExpectTranslations(cases);
  // Written out as numbers, so that the sum in the loop above is not the only witness.
  EXPECT_EQ(TranslateKey(Char('c'), kCtrl), K(3, 0x2E));  // Ctrl+C
}

TEST(KeyTranslation, CtrlWithOtherCharacterKeys)
{
  // The codes are the low five bits of the character that names the control code, which may be the
  // shifted one: '[' is 0x5B and gives 27, '-' stands for '_' (0x5F) and gives 31, '6' for '^'
  // (0x5E) and gives 30. The last four keys have no keystroke with Ctrl, not one with code 0.
  ExpectTranslations({
      {Char('['), kCtrl, K(27, 0x1A)},
      {Char(']'), kCtrl, K(29, 0x1B)},
      {Char('\\'), kCtrl, K(28, 0x2B)},
      {Char('-'), kCtrl, K(31, 0x0C)},
      {Char('2'), kCtrl, Ext(0x03)},  // Ctrl+@ is code 0
      {Char('6'), kCtrl, K(30, 0x07)},
      {Char('1'), kCtrl, kNothing},
      {Char('='), kCtrl, kNothing},
      {Char(';'), kCtrl, kNothing},
      {Char('/'), kCtrl, kNothing},
  });
}

TEST(KeyTranslation, AltWithCharacterKeys)
{
  // A letter with Alt loses its character and keeps its scan code: Alt+A is code 0 with 0x1E.
  std::vector<Case> cases;
  for (const CharacterKeyRef& ref : kCharacterKeys) {
    if (IsLetter(ref.Plain)) cases.push_back({Char(ref.Plain), kAlt, Ext(ref.Scan)});
  }
  // The top row has scan codes of its own with Alt.
  const std::string topRow = "1234567890-=";
  // The string follows the keys from left to right, because the position is added to 0x78: '1'
  // gives 0x78, '0' at position 9 gives 0x81 and '=' at position 11 gives 0x83. Sorting the digits
  // would break the expected values.
  for (std::size_t i = 0; i < topRow.size(); ++i) {
    cases.push_back({Char(topRow[i]), kAlt, Ext(static_cast<std::uint8_t>(0x78 + i))});
  }
  // Alt with the other punctuation keys is the enhanced keyboard's.
  for (const char c : std::string("[];'`\\,./")) cases.push_back({Char(c), kAlt, kNothing});
  // Alt counts before Ctrl.
  cases.push_back({Char('a'), kCtrlAlt, Ext(0x1E)});
  // The last row tells the order of the two modifiers: were Ctrl looked at first, Ctrl+Alt+A would
  // give code 1 instead of 0.
  ExpectTranslations(cases);
}

TEST(KeyTranslation, KeysWithoutCharacters)
{
  // Each key answers the modifiers in its own way. Shift changes Tab alone, to code 0 with Tab's
  // scan code, so that a program can tell it from Tab. Ctrl gives Enter code 10 and Backspace code
  // 127 but leaves Tab without a keystroke. Alt silences Enter, Backspace and Tab, while Space
  // stays code 32 throughout. The last two rows check that the locks do not matter.
  ExpectTranslations({
      {Named(NamedKey::Enter), kPlain, K(13, 0x1C)},
      {Named(NamedKey::Enter), kShift, K(13, 0x1C)},
      {Named(NamedKey::Enter), kCtrl, K(10, 0x1C)},
      {Named(NamedKey::Enter), kAlt, kNothing},
      {Named(NamedKey::Backspace), kPlain, K(8, 0x0E)},
      {Named(NamedKey::Backspace), kShift, K(8, 0x0E)},
      {Named(NamedKey::Backspace), kCtrl, K(127, 0x0E)},
      {Named(NamedKey::Backspace), kAlt, kNothing},
      {Named(NamedKey::Escape), kPlain, K(27, 0x01)},
      {Named(NamedKey::Escape), kShift, K(27, 0x01)},
      {Named(NamedKey::Escape), kCtrl, K(27, 0x01)},
      {Named(NamedKey::Tab), kPlain, K(9, 0x0F)},
      {Named(NamedKey::Tab), kShift, Ext(0x0F)},
      {Named(NamedKey::Tab), kCtrl, kNothing},
      {Named(NamedKey::Tab), kAlt, kNothing},
      {Named(NamedKey::Space), kPlain, K(32, 0x39)},
      {Named(NamedKey::Space), kShift, K(32, 0x39)},
      {Named(NamedKey::Space), kCtrl, K(32, 0x39)},
      {Named(NamedKey::Space), kAlt, K(32, 0x39)},
      {Named(NamedKey::Enter), kCaps, K(13, 0x1C)},
      {Named(NamedKey::Tab), kNum, K(9, 0x0F)},
  });
}

TEST(KeyTranslation, CursorKeys)
{
  struct Ref {
    NamedKey Key;
    std::uint8_t Scan;
    // The whole keystroke with Ctrl, since its scan code is another number than the plain one:
    // Left is 75 alone and 115 with Ctrl. Four keys pair kNothing with Ctrl on purpose, as do Up
    // and Down among them.
    std::optional<Keystroke> Ctrl;
  };
  const Ref refs[] = {
      {NamedKey::Up, 72, kNothing},     {NamedKey::Down, 80, kNothing},     {NamedKey::Left, 75, Ext(115)},
      {NamedKey::Right, 77, Ext(116)},  {NamedKey::Home, 71, Ext(119)},     {NamedKey::End, 79, Ext(117)},
      {NamedKey::PageUp, 73, Ext(132)}, {NamedKey::PageDown, 81, Ext(118)}, {NamedKey::Insert, 82, kNothing},
      {NamedKey::Delete, 83, kNothing},
  };
  std::vector<Case> cases;
  for (const Ref& ref : refs) {
    // The separate cursor keys give the same keystroke with Shift and Num Lock, unlike the keypad
    // keys below, which turn into digits.
    for (const KeyModifiers m : {kPlain, kShift, kCaps, kNum, kNumShift}) {
      cases.push_back({Named(ref.Key), m, Ext(ref.Scan)});
    }
    cases.push_back({Named(ref.Key), kCtrl, ref.Ctrl});
    cases.push_back({Named(ref.Key), kAlt, kNothing});
  }
  ExpectTranslations(cases);
}

TEST(KeyTranslation, FunctionKeysWithEachShiftKey)
{
  // The order matters: the loop adds the position to the first scan code of each group, so F1 must
  // stay at 0 and F10 at 9.
  const NamedKey keys[] = {NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F4, NamedKey::F5,
                           NamedKey::F6, NamedKey::F7, NamedKey::F8, NamedKey::F9, NamedKey::F10};
  std::vector<Case> cases;
  // Each group is ten codes in a row: 59 to 68 plain or with Caps Lock, 84 to 93 with Shift, 94 to
  // 103 with Ctrl, 104 to 113 with Alt. The sums are int, so they are cast back to a byte for Ext.
  for (std::uint8_t i = 0; i < 10; ++i) {
    cases.push_back({Named(keys[i]), kPlain, Ext(static_cast<std::uint8_t>(59 + i))});
    cases.push_back({Named(keys[i]), kCaps, Ext(static_cast<std::uint8_t>(59 + i))});
    cases.push_back({Named(keys[i]), kShift, Ext(static_cast<std::uint8_t>(84 + i))});
    cases.push_back({Named(keys[i]), kCtrl, Ext(static_cast<std::uint8_t>(94 + i))});
    cases.push_back({Named(keys[i]), kAlt, Ext(static_cast<std::uint8_t>(104 + i))});
  }
  ExpectTranslations(cases);
  // One early and one late value as plain numbers, against a slip in the loop's own arithmetic.
  EXPECT_EQ(TranslateKey(Named(NamedKey::F1), kShift), Ext(84));
  EXPECT_EQ(TranslateKey(Named(NamedKey::F10), kAlt), Ext(113));
}

TEST(KeyTranslation, KeypadWithAndWithoutNumLock)
{
  // A keypad key has two meanings. Character with Scan is the digit or point; Cursor is the other
  // one, kNothing for the 5 in the middle; Ctrl is what it gives with Ctrl, whatever Num Lock
  // says.
  struct Ref {
    KeypadKey Key;
    char Character;
    std::uint8_t Scan;
    std::optional<Keystroke> Cursor;
    std::optional<Keystroke> Ctrl;
  };
  const Ref refs[] = {
      {KeypadKey::Digit7, '7', 0x47, Ext(71), Ext(119)},  {KeypadKey::Digit8, '8', 0x48, Ext(72), kNothing},
      {KeypadKey::Digit9, '9', 0x49, Ext(73), Ext(132)},  {KeypadKey::Digit4, '4', 0x4B, Ext(75), Ext(115)},
      {KeypadKey::Digit5, '5', 0x4C, kNothing, kNothing}, {KeypadKey::Digit6, '6', 0x4D, Ext(77), Ext(116)},
      {KeypadKey::Digit1, '1', 0x4F, Ext(79), Ext(117)},  {KeypadKey::Digit2, '2', 0x50, Ext(80), kNothing},
      {KeypadKey::Digit3, '3', 0x51, Ext(81), Ext(118)},  {KeypadKey::Digit0, '0', 0x52, Ext(82), kNothing},
      {KeypadKey::Period, '.', 0x53, Ext(83), kNothing},
  };
  std::vector<Case> cases;
  for (const Ref& ref : refs) {
    // The keypad's own scan code goes with the digit, so a program can tell this 7 (0x47) from the
    // one in the top row (0x08).
    const Keystroke digit = K(Code(ref.Character), ref.Scan);
    cases.push_back({Pad(ref.Key), kPlain, ref.Cursor});
    cases.push_back({Pad(ref.Key), kNum, digit});
    // Shift gives the other meaning.
    cases.push_back({Pad(ref.Key), kShift, digit});
    // Shift turns Num Lock round rather than adding to it: 8 with both gives Up, as with neither.
    cases.push_back({Pad(ref.Key), kNumShift, ref.Cursor});
    cases.push_back({Pad(ref.Key), kCaps, ref.Cursor});
    cases.push_back({Pad(ref.Key), kCtrl, ref.Ctrl});
    cases.push_back({Pad(ref.Key), KeyModifiers{.Ctrl = true, .NumLock = true}, ref.Ctrl});
    cases.push_back({Pad(ref.Key), kAlt, kNothing});
  }
  // These four have no cursor meaning, so the same keystroke is expected with and without Shift
  // and Num Lock. Divide shares 0x35 with the '/' of the main keys.
  const struct {
    KeypadKey Key;
    Keystroke Stroke;
  } operators[] = {
      {KeypadKey::Divide, K('/', 0x35)},
      {KeypadKey::Multiply, K('*', 0x37)},
      {KeypadKey::Minus, K('-', 0x4A)},
      {KeypadKey::Plus, K('+', 0x4E)},
  };
  for (const auto& op : operators) {
    for (const KeyModifiers m : {kPlain, kShift, kNum, kNumShift}) cases.push_back({Pad(op.Key), m, op.Stroke});
    cases.push_back({Pad(op.Key), kCtrl, kNothing});
  }
  // The keypad's Enter is expected to give the very keystrokes of the main Enter, scan code 0x1C
  // included.
  cases.push_back({Pad(KeypadKey::Enter), kPlain, K(13, 0x1C)});
  cases.push_back({Pad(KeypadKey::Enter), kNum, K(13, 0x1C)});
  cases.push_back({Pad(KeypadKey::Enter), kCtrl, K(10, 0x1C)});
  ExpectTranslations(cases);
}

TEST(KeyTranslation, BreakIsCtrlWithPause)
{
  // Pause counts as Break only while Ctrl is held; Shift neither causes it nor prevents it.
  ExpectTranslations({
      {PhysicalKey::OfPauseBreak(), kCtrl, kCtrlBreakKeystroke},
      {PhysicalKey::OfPauseBreak(), kCtrlShift, kCtrlBreakKeystroke},
      {PhysicalKey::OfPauseBreak(), kPlain, kNothing},
      {PhysicalKey::OfPauseBreak(), kShift, kNothing},
  });
}

TEST(KeyTranslation, WhichKeysTakeTheirCharacterFromTypedText)
{
  // GivesText says that the character is to come from the text the system reports, not from the
  // key. The two ways must not both deliver one press, so a key such as Enter, which TranslateKey
  // answers itself, must say false.
  struct TextCase {
    PhysicalKey Key;
    KeyModifiers Modifiers;
    bool GivesText;
  };
  // The keypad's 8 shows the rule best: it gives text exactly where it means the digit, with Num
  // Lock or Shift but not with both, and otherwise is Up.
  const TextCase cases[] = {
      {Char('a'), kPlain, true},
      {Char('a'), kShift, true},
      {Char('a'), kCaps, true},
      {Char('1'), kPlain, true},
      {Char('/'), kShift, true},
      {Named(NamedKey::Space), kPlain, true},
      {Char('a'), kCtrl, false},  // Ctrl+A is code 1, from the key
      {Char('a'), kAlt, false},
      {Char('c'), kCtrlShift, false},
      {Named(NamedKey::Space), kCtrl, false},
      {Named(NamedKey::Enter), kPlain, false},
      {Named(NamedKey::Backspace), kPlain, false},
      {Named(NamedKey::Escape), kPlain, false},
      {Named(NamedKey::Tab), kPlain, false},
      {Named(NamedKey::Up), kPlain, false},
      {Named(NamedKey::F1), kShift, false},
      {Pad(KeypadKey::Digit8), kPlain, false},  // Up
      {Pad(KeypadKey::Digit8), kNum, true},     // '8'
      {Pad(KeypadKey::Digit8), kShift, true},
      {Pad(KeypadKey::Digit8), kNumShift, false},
      {Pad(KeypadKey::Period), kNum, true},
      {Pad(KeypadKey::Plus), kPlain, true},
      {Pad(KeypadKey::Divide), kNum, true},
      {Pad(KeypadKey::Enter), kNum, false},
      {PhysicalKey::OfPauseBreak(), kCtrl, false},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(KeyGivesText(c.Key, c.Modifiers), c.GivesText) << Describe(c.Modifiers) << NameOfPhysicalKey(c.Key);
  }
  // This asks about the modifiers alone, without a key: Shift and Caps Lock still type text, Ctrl
  // or Alt do not.
  EXPECT_TRUE(TextIsTyped(kShift));
  EXPECT_TRUE(TextIsTyped(kCapsShift));
  EXPECT_FALSE(TextIsTyped(kCtrl));
  EXPECT_FALSE(TextIsTyped(kAlt));
}

TEST(KeyTranslation, TypedCharactersAsCodePage437)
{
  // KeyScan is the scan code of the key pressed, or 0 when none is given. With 0 the US key of the
  // character supplies it, as 'a' gets 0x1E; a character without such a key, like 'é', keeps 0. A
  // code that is given wins over the US one.
  struct TypedCase {
    char32_t Character;
    std::uint8_t KeyScan;
    std::optional<Keystroke> Expected;
  };
  const TypedCase cases[] = {
      {U'a', 0, K('a', 0x1E)},       {U'A', 0, K('A', 0x1E)},    {U'?', 0, K('?', 0x35)},
      {U' ', 0, K(' ', 0x39)},       {U'a', 0x10, K('a', 0x10)},  // an A on a French keyboard's Q key
      {U'8', 0x48, K('8', 0x48)},                                 // from the keypad
      {U'é', 0, K(130, 0)},          {U'é', 0x03, K(130, 0x03)}, {U'ë', 0, K(137, 0)},
      {U'ñ', 0, K(164, 0)},          {U'Å', 0, K(143, 0)},       {U'ß', 0, K(225, 0)},
      {U'£', 0, K(156, 0)},          {U'€', 0, kNothing},  // not in code page 437
      {U'中', 0, kNothing},          {U'\t', 0, kNothing},       {U'\r', 0x1C, kNothing},
      {char32_t{0x7F}, 0, kNothing},
  };
  for (const TypedCase& c : cases) {
    // The character is printed as a hexadecimal number, since a control character such as a tab
    // would not show in the message.
    EXPECT_EQ(Show(KeystrokeForTypedCharacter(c.Character, c.KeyScan)), Show(c.Expected))
        << "U+" << std::hex << static_cast<std::uint32_t>(c.Character);
  }
}

TEST(KeyTranslation, ScanCodesOfKeys)
{
  // No modifiers are involved here. The keypad's 5 has a scan code although it gives no keystroke
  // without Num Lock, and F10 is 59 + 9 = 68.
  EXPECT_EQ(ScanCodeOfKey(Char('q')), 0x10);
  EXPECT_EQ(ScanCodeOfKey(Char('/')), 0x35);
  EXPECT_EQ(ScanCodeOfKey(Named(NamedKey::Space)), 0x39);
  EXPECT_EQ(ScanCodeOfKey(Named(NamedKey::F10)), 68);
  EXPECT_EQ(ScanCodeOfKey(Pad(KeypadKey::Digit5)), 0x4C);
  EXPECT_EQ(ScanCodeOfKey(Pad(KeypadKey::Plus)), 0x4E);
  EXPECT_EQ(ScanCodeOfKey(Char('A')), 0);  // names no key: keys go by their unshifted character
}

}  // namespace
}  // namespace tolvar::testing
