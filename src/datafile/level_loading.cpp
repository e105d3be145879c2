#include "datafile/level_loading.h"

#include <algorithm>
#include <array>

#include "datafile/board_geometry.h"
#include "datafile/layout.h"
#include "datafile/resident.h"
#include "machine/dos_files.h"
#include "machine/video.h"

namespace tolvar {

void LoadLevel(std::int32_t levelNumber)
{
  File dataFile;
  OpenForUpdate(dataFile, kDataFileName);
  SeekTo(dataFile, LevelRecordOffset(levelNumber));
  ReadExact(dataFile, GamePalette.data(), kPaletteBytes);
  // Row by row through one small buffer: rows lie together in the file and
  // 320 bytes apart on the Sheet and the screen.
  std::array<std::uint8_t, kPlayfieldWidth> row{};
  for (int i = 0; i < kPlayfieldHeight; ++i) {
    ReadExact(dataFile, row.data(), kPlayfieldWidth);
    std::copy(row.begin(), row.end(), Sheet->begin() + i * kScreenWidth);
    std::copy(row.begin(), row.end(), ScreenMemory() + (kPlayfieldTop + i) * kScreenWidth + kPlayfieldLeft);
  }
  CloseFile(dataFile);
}

}  // namespace tolvar
