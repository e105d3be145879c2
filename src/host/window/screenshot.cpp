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

// Written beside its place and then put there, so that a picture viewer
// (or the next number's look) never finds half a file.
std::string WriteWhole(const std::filesystem::path& path, const RgbImage& picture)
{
  std::filesystem::path part = path;
  part += ".part";
  if (std::string error = WriteRgbPng(part, picture); !error.empty()) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    return error;
  }
  std::error_code renamed;
  std::filesystem::rename(part, path, renamed);
  if (renamed) {
    std::filesystem::remove(part, renamed);
    return path.string() + ": " + renamed.message();
  }
  return "";
}

}  // namespace

ScreenshotFiles NextScreenshotFiles(const std::filesystem::path& folder)
{
  for (int number = 1;; ++number) {
    ScreenshotFiles files = FilesNumbered(folder, number);
    std::error_code ignored;
    if (!std::filesystem::exists(files.Plain, ignored) && !std::filesystem::exists(files.FourByThree, ignored)) {
      return files;
    }
  }
}

std::string WriteScreenshot(const RgbImage& picture, const std::filesystem::path& folder, ScreenshotFiles& files)
{
  files = NextScreenshotFiles(folder);
  if (std::string error = WriteWhole(files.Plain, picture); !error.empty()) return error;
  return WriteWhole(files.FourByThree, ScaleImage(picture, kScreenshotWidth4x3, kScreenshotHeight4x3));
}

}  // namespace tolvar
