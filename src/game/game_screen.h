// Where the game draws on the game screen: the boxes over the playfield
// (top-left corners) and the three number fields of the panel.
#pragma once

#include <cstdint>

namespace tolvar {

struct ScreenPoint {
  std::uint16_t X;
  std::uint16_t Y;
};

inline constexpr ScreenPoint kPauseBoxAt{99, 82};
inline constexpr ScreenPoint kGameOverBoxAt{85, 81};
// Reaches past the playfield's right edge onto the panel.
inline constexpr ScreenPoint kWinBoxAt{34, 81};

inline constexpr ScreenPoint kScoreFieldAt{73, 186};
inline constexpr ScreenPoint kLengthFieldAt{170, 186};
inline constexpr ScreenPoint kLevelFieldAt{257, 186};

}  // namespace tolvar
