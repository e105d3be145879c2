// tolvar-data: makes our artwork's data file, unpacks a data file into PNG
// pictures and text, packs such a folder back, lists or checks a file, and
// makes a contact sheet of its screens.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/layout.h"
#include "files/native_files.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/data_options.h"
#include "tolvar_version.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv)
{
  using namespace tolvar::datatool;
  tolvar::UseUtf8Arguments(argc, argv);
  tolvar::UseBinaryStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  DataToolOptions options;
  std::string problem;
  if (!ParseDataToolOptions(arguments, options, problem)) {
    std::cerr << "tolvar-data: " << problem << "\n" << DataToolUsage();
    return kUsageError;
  }
  if (options.Help) {
    std::cout << DataToolUsage();
    return 0;
  }
  if (options.Version) {
    std::cout << "tolvar-data " << tolvar::kTolvarVersion << "\n";
    return 0;
  }
  const auto file = [&](std::size_t i) { return tolvar::PathFromUtf8(options.Files.at(i)); };
  try {
    switch (options.Command) {
      case DataCommand::Make:
        MakeDataFile(options.Files.empty() ? std::filesystem::path(tolvar::kDataFileName) : file(0), options.Force,
                     options.Language.value_or(tolvar::art::kGameLanguage));
        break;
      case DataCommand::Relabel: RelabelDataFile(file(0), *options.Language, std::cout, std::cerr); break;
      case DataCommand::Unpack: UnpackDataFile(file(0), file(1)); break;
      case DataCommand::Pack: PackDataFile(file(0), file(1), options.Force); break;
      case DataCommand::Scores: PrintBestScores(file(0), std::cout); break;
      case DataCommand::Sheet: WriteContactSheet(file(0), file(1)); break;
      case DataCommand::Check: return CheckDataFile(file(0), std::cout) ? 0 : kFailed;
    }
  } catch (const std::exception& error) {
    // A ToolError names its file and what is wrong with it; anything else
    // says what failed.
    std::cerr << "tolvar-data: " << error.what() << "\n";
    return kFailed;
  }
  return 0;
}
