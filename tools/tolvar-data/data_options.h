// tolvar-data's command line: a command, its files, --force and --language, parsed into
// a plain record by the programs' one table of rules
// (common/command_line.h) and a table of the commands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvar-data/art/language.h"

namespace tolvar::datatool {

enum class DataCommand { Make, Relabel, Unpack, Pack, Scores, Check, Sheet };

struct DataToolOptions {
  bool Help = false;
  bool Version = false;
  bool Force = false;  // make and pack: replace an existing file
  // make: the lettering's (Dutch when not given); relabel: the one to
  // change to.
  std::optional<art::Language> Language;
  DataCommand Command = DataCommand::Make;
  std::vector<std::string> Files;  // the command's, in order
  bool operator==(const DataToolOptions&) const = default;
};

// The arguments after the program's name. False, with a one-line reason
// in `error`, for a bad command line.
bool ParseDataToolOptions(std::span<const std::string_view> arguments, DataToolOptions& options, std::string& error);

std::string_view DataToolUsage();

}  // namespace tolvar::datatool
