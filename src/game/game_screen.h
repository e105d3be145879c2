// Where the game draws on the game screen: the boxes over the playfield
// (top-left corners) and the three number fields of the panel.
#pragma once

#include <cstdint>

namespace tolvar {

struct ScreenPoint {
  std::uint16_t X;
  std::uint16_t Y;
};

inline constexpr ScreenPoint PauseBoxAt{99, 82};
inline constexpr ScreenPoint GameOverBoxAt{85, 81};
// Reaches past the playfield's right edge onto the panel.
inline constexpr ScreenPoint WinBoxAt{34, 81};

inline constexpr ScreenPoint ScoreFieldAt{73, 186};
inline constexpr ScreenPoint LengthFieldAt{170, 186};
inline constexpr ScreenPoint LevelFieldAt{257, 186};

}  // namespace tolvar
