// The layout of TOLVAR.DAT: every region's offset and size, in file order.
// The file has no header, no signature and no checksum; its one integrity
// test is its length.
//
//   offset   bytes   content
//        0  64,768   menu: palette, picture
//   64,768  64,768   game screen: palette, frame picture
//  129,536  64,000   Sheet (sprites, digits, boxes; shown in level colours)
//  193,536   6,400   font: 256 glyphs of 5 × 5
//  199,936     280   best-score table (the only region ever written)
//  200,216  64,768   information screen: palette, picture
//  264,984  64,768   best-score screen: palette, picture
//  329,752  35,968   level n at 329,752 + (n − 1) × 35,968, n = 1..15:
//                    palette, then 160 rows of 220 bytes
//  869,272           end of file
#pragma once

#include <cstdint>
#include <string_view>

#include "datafile/board_geometry.h"
#include "machine/palette.h"
#include "machine/video.h"

namespace tolvar {

// Found in the current directory; names are matched without regard to case.
inline constexpr std::string_view kDataFileName = "TOLVAR.DAT";
// The presence test asks for the lower-case name.
inline constexpr std::string_view kDataFilePresenceName = "tolvar.dat";

inline constexpr std::uint32_t kPictureBytes = kScreenBytes;
inline constexpr std::uint32_t kPictureRecordBytes = kPaletteBytes + kPictureBytes;

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphSize = 5;
inline constexpr int kGlyphBytes = kGlyphSize * kGlyphSize;
inline constexpr std::uint32_t kFontBytes = kGlyphCount * kGlyphBytes;

inline constexpr int kBestScoreEntries = 10;
inline constexpr int kNameCapacity = 25;
inline constexpr std::uint32_t kBestScoreEntryBytes = 28;
inline constexpr std::uint32_t kBestScoreTableBytes = kBestScoreEntries * kBestScoreEntryBytes;

inline constexpr std::uint32_t kPlayfieldBytes = kPlayfieldWidth * kPlayfieldHeight;
inline constexpr int kLevelCount = 15;

inline constexpr std::uint32_t kMenuPictureRecordOffset = 0;
inline constexpr std::uint32_t kGameScreenRecordOffset = kMenuPictureRecordOffset + kPictureRecordBytes;
inline constexpr std::uint32_t kSheetOffset = kGameScreenRecordOffset + kPictureRecordBytes;
inline constexpr std::uint32_t kFontOffset = kSheetOffset + kPictureBytes;
inline constexpr std::uint32_t BestScoreTableOffset = kFontOffset + kFontBytes;
inline constexpr std::uint32_t InformationPictureOffset = BestScoreTableOffset + kBestScoreTableBytes;
inline constexpr std::uint32_t BestScorePictureOffset = InformationPictureOffset + kPictureRecordBytes;
inline constexpr std::uint32_t FirstLevelOffset = BestScorePictureOffset + kPictureRecordBytes;
inline constexpr std::uint32_t LevelRecordSize = kPaletteBytes + kPlayfieldBytes;
inline constexpr std::uint32_t DataFileSize = FirstLevelOffset + kLevelCount * LevelRecordSize;

// The resident part that start-up reads in one pass: everything before the
// information screen.
inline constexpr std::uint32_t kResidentDataBytes = InformationPictureOffset;

// Offset of level n's record, n = 1..15, in 32 bits.
constexpr std::uint32_t LevelRecordOffset(std::int32_t levelNumber)
{
  return FirstLevelOffset + static_cast<std::uint32_t>(levelNumber - 1) * LevelRecordSize;
}

static_assert(kGameScreenRecordOffset == 64'768);
static_assert(kSheetOffset == 129'536);
static_assert(kFontOffset == 193'536);
static_assert(BestScoreTableOffset == 199'936);
static_assert(InformationPictureOffset == 200'216);
static_assert(BestScorePictureOffset == 264'984);
static_assert(FirstLevelOffset == 329'752);
static_assert(LevelRecordSize == 35'968);
static_assert(LevelRecordOffset(15) == 833'304);
static_assert(DataFileSize == 869'272);

}  // namespace tolvar
