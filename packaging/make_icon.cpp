// make_icon FILE SIZE: Tolvar's desktop icon (the snake's head going for
// the apple, in the menu's style) as a SIZE × SIZE PNG; make_icon FILE SIZE
// maskable: the web app's icon for home screens that cut it to a shape;
// make_icon FILE alone, for a FILE ending in .svg: the icon as SVG; for one
// ending in .ico: a Windows icon of every size a desktop asks for.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "files/whole_file.h"
#include "imaging/ico_file.h"
#include "imaging/png_file.h"
#include "tolvar-data/art/desktop_icon.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end)
{
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string IconFileBytes(std::string_view file)
{
  if (EndsWith(file, ".svg")) return tolvar::art::DesktopIconSvg();
  std::vector<tolvar::RgbImage> pictures;
  for (const int size : tolvar::art::kDesktopIconSizes) pictures.push_back(tolvar::art::DesktopIcon(size));
  const std::vector<std::uint8_t> bytes = tolvar::IcoFileBytes(pictures);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv)
{
  const auto usage = [] {
    std::fputs("usage: make_icon FILE SIZE [maskable] | make_icon FILE.svg | make_icon FILE.ico\n", stderr);
    return 2;
  };
  try {
    if (argc == 2) {
      const std::string_view file = argv[1];
      if (!EndsWith(file, ".svg") && !EndsWith(file, ".ico")) return usage();
      // Written whole, beside and then renamed, as every file of ours.
      const std::string error = tolvar::WriteWholeFile(argv[1], IconFileBytes(file));
      if (!error.empty()) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
      }
      return 0;
    }
    const bool maskable = argc == 4 && std::string_view(argv[3]) == "maskable";
    if (argc != 3 && !maskable) return usage();
    const int size = std::atoi(argv[2]);
    const std::string error =
        tolvar::WriteRgbPng(argv[1], maskable ? tolvar::art::MaskableIcon(size) : tolvar::art::DesktopIcon(size));
    if (!error.empty()) {
      std::fprintf(stderr, "make_icon: %s\n", error.c_str());
      return 1;
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_icon: %s\n", failure.what());
    return 1;
  }
  return 0;
}
