// make_icon FILE SIZE: Tolvar's desktop icon (the snake's head going for
// the apple, in the menu's style) as a SIZE × SIZE PNG; make_icon FILE
// alone, for a FILE ending in .svg: the icon as SVG.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "imaging/png_file.h"
#include "tolvar-data/art/desktop_icon.h"

int main(int argc, char** argv)
{
  const auto usage = [] {
    std::fputs("usage: make_icon FILE SIZE | make_icon FILE.svg\n", stderr);
    return 2;
  };
  try {
    if (argc == 2) {
      const std::string_view file = argv[1];
      if (file.size() < 4 || file.substr(file.size() - 4) != ".svg") return usage();
      std::ofstream out(argv[1], std::ios::binary);
      out << tolvar::art::DesktopIconSvg();
      out.close();
      if (!out) {
        std::fprintf(stderr, "make_icon: %s: cannot be written\n", argv[1]);
        return 1;
      }
      return 0;
    }
    if (argc != 3) return usage();
    const std::string error = tolvar::WriteRgbPng(argv[1], tolvar::art::DesktopIcon(std::atoi(argv[2])));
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
