// The common look of the three picture screens (menu, information, best
// scores): one palette layout, a backdrop of faint snake scales, panels,
// key caps and lettering in the same colours. Registers 0..31 are left to
// each screen's own use.
#pragma once

#include <string_view>

#include "tolvar-data/art/canvas.h"
#include "tolvar-data/art/colour.h"
#include "tolvar-data/art/snake_art.h"
#include "tolvar-data/art/styled_text.h"

namespace tolvar::art::screen {

inline constexpr std::uint8_t kOutline = 1;
inline constexpr Ramp kBackdrop{32, 32};
inline constexpr Ramp kTitle{64, 16};
inline constexpr Ramp kSnakeSkin{80, 16};
inline constexpr Ramp kSnakeBands{96, 16};
inline constexpr Ramp kRed{112, 8};
inline constexpr Ramp kKey{120, 8};
inline constexpr Ramp kText{128, 8};
inline constexpr std::uint8_t kShadow = 136;
inline constexpr std::uint8_t kEyeWhite = 137;
inline constexpr std::uint8_t kPupil = 138;
inline constexpr std::uint8_t kStem = 139;
inline constexpr std::uint8_t kLeaf = 140;
inline constexpr std::uint8_t kShine = 141;
inline constexpr std::uint8_t kTitleHighlight = 142;
inline constexpr std::uint8_t kKeyInk = 143;
inline constexpr std::uint8_t kPanelFill = 144;
inline constexpr std::uint8_t kPanelLight = 145;
inline constexpr std::uint8_t kPanelDark = 146;
inline constexpr std::uint8_t kDimText = 147;
inline constexpr std::uint8_t kBrightText = 148;
inline constexpr std::uint8_t kEmphasis = 149;

void SetScreenPalette(PaletteBuilder& palette);

// The backdrop over the whole canvas.
void DrawBackdrop(Canvas& canvas);
// A sunken panel with a dark rim, inclusive bounds.
void DrawPanel(Canvas& canvas, int x1, int y1, int x2, int y2);
// A key cap of `width` × 13 with its label, top-left at (x, y).
void DrawKeyCap(Canvas& canvas, int x, int y, int width, std::string_view label);
inline constexpr int kKeyCapHeight = 13;

// The big gold title, centred.
void DrawTitle(Canvas& canvas, int centreX, int y, std::string_view text, int scale);
// Pale lettering with a shadow; a stretch between two '*' in gold.
void DrawText(Canvas& canvas, int x, int y, std::string_view text);
void DrawTextCentred(Canvas& canvas, int centreX, int y, std::string_view text);

inline constexpr SnakeStyle kSnake{kSnakeSkin, kSnakeBands, 3, kEyeWhite, kPupil, kRed.First + 5, kOutline, kShadow};
inline constexpr AppleStyle kApple{kRed, kShine, kStem, kLeaf};

}  // namespace tolvar::art::screen
