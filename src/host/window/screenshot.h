// F12: what the display shows, as two PNGs in a folder (pictures_folder.h), one
// pixel per screen byte (320 × 200) and at 4:3 (1600 × 1200, each pixel
// 5 × 6). Numbered from 1, never over an existing file.
#pragma once

#include <filesystem>
#include <string>

#include "imaging/png_file.h"

namespace tolvar {

inline constexpr int kScreenshotWidth4x3 = 1600;
inline constexpr int kScreenshotHeight4x3 = 1200;

struct ScreenshotFiles {
  std::filesystem::path Plain;        // tolvar-shot-001.png
  std::filesystem::path FourByThree;  // tolvar-shot-001-1600x1200.png
};

// The first number for which neither file exists in `folder`.
ScreenshotFiles NextScreenshotFiles(const std::filesystem::path& folder);

// Writes both pictures; an empty string, or why it failed, and then
// neither is there.
std::string WriteScreenshot(const RgbImage& picture, const std::filesystem::path& folder, ScreenshotFiles& files);

}  // namespace tolvar
