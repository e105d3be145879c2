// tolvar-data: makes our artwork's data file, unpacks a data file into PNG
// pictures and text, packs such a folder back, lists or checks a file, and
// makes a contact sheet of its screens.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/layout.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/tool_error.h"
#include "tolvar_version.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: tolvar-data make [FILE] [--force]   our artwork as a data file (default TOLVAR.DAT)\n"
    "       tolvar-data unpack FILE DIR         every region as PNG files and text in DIR\n"
    "       tolvar-data pack DIR FILE [--force] a data file from an unpacked DIR\n"
    "       tolvar-data scores FILE             the best-score table\n"
    "       tolvar-data check FILE              the length and anything odd\n"
    "       tolvar-data sheet FILE OUT.png      a contact sheet of every screen the game shows\n"
    "       tolvar-data --help | --version\n"
    "make and pack do not replace an existing file without --force: a player's\n"
    "best scores live in it.\n";

int Usage(const std::string& problem)
{
  std::cerr << "tolvar-data: " << problem << "\n" << kUsage;
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv)
{
  using namespace tolvar::datatool;
  std::vector<std::string_view> args;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--force") {
      force = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "tolvar-data " << tolvar::kTolvarVersion << "\n";
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + std::string(arg));
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return Usage("no command given");
  const std::string_view command = args[0];
  const std::size_t operands = args.size() - 1;
  const auto path = [&](std::size_t i) { return std::filesystem::path(args[i]); };
  const auto expect = [&](std::size_t count, bool forceAllowed) -> bool {
    return operands == count && (forceAllowed || !force);
  };
  try {
    if (command == "make") {
      if (operands > 1) return Usage("make takes at most one FILE");
      MakeDataFile(operands == 1 ? path(1) : std::filesystem::path(tolvar::kDataFileName), force);
    } else if (command == "unpack") {
      if (!expect(2, false)) return Usage("unpack takes FILE and DIR");
      UnpackDataFile(path(1), path(2));
    } else if (command == "pack") {
      if (!expect(2, true)) return Usage("pack takes DIR and FILE");
      PackDataFile(path(1), path(2), force);
    } else if (command == "scores") {
      if (!expect(1, false)) return Usage("scores takes FILE");
      PrintBestScores(path(1), std::cout);
    } else if (command == "sheet") {
      if (!expect(2, false)) return Usage("sheet takes FILE and OUT.png");
      WriteContactSheet(path(1), path(2));
    } else if (command == "check") {
      if (!expect(1, false)) return Usage("check takes FILE");
      return CheckDataFile(path(1), std::cout) ? 0 : kFailed;
    } else {
      return Usage("unknown command " + std::string(command));
    }
  } catch (const ToolError& error) {
    std::cerr << "tolvar-data: " << error.what() << "\n";
    return kFailed;
  } catch (const std::exception& error) {
    std::cerr << "tolvar-data: " << error.what() << "\n";
    return kFailed;
  }
  return 0;
}
