// A whole data file as its regions, in file order, and its conversion to
// and from the 869,272 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "datafile/layout.h"
#include "datafile/records.h"
#include "machine/palette.h"

namespace tolvar::datatool {

// A palette and the full-screen picture shown with it.
struct PictureRecord {
  Palette Colours{};
  Picture Pixels{};
};

// 160 rows of 220 colour indices.
using Background = std::array<std::uint8_t, kPlayfieldBytes>;

struct LevelRecord {
  Palette Colours{};
  Background Pixels{};
};

struct DataFileImage {
  PictureRecord Menu;
  PictureRecord GameScreen;
  Picture Sheet{};
  FontData Font{};
  BestScoreTable BestScores{};
  PictureRecord Information;
  PictureRecord BestScoreScreen;
  std::array<LevelRecord, kLevelCount> Levels{};
};

std::vector<std::uint8_t> ToBytes(const DataFileImage& image);
// `bytes` must be DataFileSize long.
std::unique_ptr<DataFileImage> FromBytes(std::span<const std::uint8_t> bytes);

}  // namespace tolvar::datatool
