#include "host/window/screenshot.h"

#include <cstdio>

#include "host/common/display_image.h"

namespace tolvar {

namespace {

ScreenshotFiles FilesNumbered(const std::filesystem::path& folder, int number)
{
  char stem[32];
  std::snprintf(stem, sizeof stem, "tolvar-shot-%03d", number);
  return {folder / (std::string(stem) + ".png"),
          folder / (std::string(stem) + "-" + std::to_string(kScreenshotWidth4x3) + "x" +
                    std::to_string(kScreenshotHeight4x3) + ".png")};
}

}  // namespace

ScreenshotFiles NextScreenshotFiles(const std::filesystem::path& folder)
{
  for (int number = 1;; ++number) {
    ScreenshotFiles files = FilesNumbered(folder, number);
    std::error_code ignored;
    // A link counts as taken, even one that names nothing.
    const auto taken = [&](const std::filesystem::path& file) {
      return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
    };
    if (!taken(files.Plain) && !taken(files.FourByThree)) return files;
  }
}

std::string WriteScreenshot(const RgbImage& picture, const std::filesystem::path& folder, ScreenshotFiles& files)
{
  files = NextScreenshotFiles(folder);
  // Each written whole, so that a picture viewer (or the next number's
  // look) never finds half a file; and both or neither, so that a full
  // disk leaves no screenshot without its other half.
  if (std::string error = WriteRgbPng(files.Plain, picture); !error.empty()) return error;
  std::string error = WriteRgbPng(files.FourByThree, ScaleImage(picture, kScreenshotWidth4x3, kScreenshotHeight4x3));
  if (!error.empty()) {
    std::error_code ignored;
    std::filesystem::remove(files.Plain, ignored);
  }
  return error;
}

}  // namespace tolvar
