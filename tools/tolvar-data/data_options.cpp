/*
 * Turns the arguments into a filled options record, or into a one-line reason for refusing them.
 * The shared parser applies the option rules and sets the operands apart. The first operand is
 * then looked up in a table of commands, whose row says how many files it takes and whether
 * --force and --language fit it. Command and Files are set only after every check has passed, so
 * after a false return Command still has its default and must not be acted on.
 */
#include "tolvar-data/data_options.h"

#include <array>

#include "common/command_line.h"
#include "files/shown_text.h"

namespace tolvar::datatool {

namespace {

constexpr std::string_view kUsage =
    "usage: tolvar-data make [FILE] [--force] [--language en|nl]\n"
    "                                           our artwork as a data file (default TOLVAR.DAT)\n"
    "       tolvar-data relabel --language en|nl FILE\n"
    "                                           our artwork's lettering in FILE in that language\n"
    "       tolvar-data unpack FILE DIR         every region as PNG files and text in DIR\n"
    "       tolvar-data pack DIR FILE [--force] a data file from an unpacked DIR\n"
    "       tolvar-data scores FILE             the best-score table\n"
    "       tolvar-data check FILE              the length and anything odd\n"
    "       tolvar-data sheet FILE OUT.png      a contact sheet of every screen the game shows\n"
    "       tolvar-data --help | --version\n"
    "--language en letters every screen in English, nl in Dutch (make's default);\n"
    "the sheet of a file with our lettering shows the other language's too.\n"
    "relabel keeps FILE's best scores, and every picture of FILE that does not\n"
    "hold our lettering (a modder's), and says which it kept.\n"
    "make and pack do not replace an existing file without --force: a player's\n"
    "best scores live in it.\n";

constexpr std::string_view kLanguages = "en or nl";

// A flag's lambda returns the value of its assignment, which is true and so reports success. Only
// --language can fail, and it then leaves its reason in `error`.
constexpr std::array<OptionRule<DataToolOptions>, 5> kRules = {{
    {"--force", "", [](DataToolOptions& o, std::string_view, std::string&) { return o.Force = true; }},
    {"--language", kLanguages,
     [](DataToolOptions& o, std::string_view value, std::string& error) {
       // An unknown code leaves the optional empty, so the field itself tells whether the value
       // was good.
       o.Language = art::LanguageOfCode(value);
       if (!o.Language) error = "--language takes " + std::string(kLanguages) + ", not " + QuotedArgument(value);
       return o.Language.has_value();
     }},
    {"--help", "", [](DataToolOptions& o, std::string_view, std::string&) { return o.Help = true; }},
    {"-h", "", [](DataToolOptions& o, std::string_view, std::string&) { return o.Help = true; }},
    {"--version", "", [](DataToolOptions& o, std::string_view, std::string&) { return o.Version = true; }},
}};

// The file counts leave out the command's own name. Takes is the whole error message for a wrong
// count, whether too few or too many.
struct CommandRule {
  std::string_view Name;
  DataCommand Command;
  std::size_t FewestFiles;
  std::size_t MostFiles;
  // Why the command takes no --force; empty for one that does.
  std::string_view NoForce;
  enum class Lettering { None, Optional, Needed } Language;
  std::string_view Takes;  // "unpack takes FILE and DIR"
};

using enum CommandRule::Lettering;
constexpr std::string_view kReplacesNone = "it replaces no data file";
// The count is part of the array's type: a new command needs a row and a higher count. A count
// above the number of rows would add a rule with an empty name, which an empty argument would
// match.
constexpr std::array<CommandRule, 7> kCommands = {{
    {"make", DataCommand::Make, 0, 1, "", Optional, "make takes at most one FILE"},
    {"relabel", DataCommand::Relabel, 1, 1, "it keeps the file's best scores", Needed, "relabel takes FILE"},
    {"unpack", DataCommand::Unpack, 2, 2, kReplacesNone, None, "unpack takes FILE and DIR"},
    {"pack", DataCommand::Pack, 2, 2, "", None, "pack takes DIR and FILE"},
    {"scores", DataCommand::Scores, 1, 1, kReplacesNone, None, "scores takes FILE"},
    {"check", DataCommand::Check, 1, 1, kReplacesNone, None, "check takes FILE"},
    {"sheet", DataCommand::Sheet, 2, 2, kReplacesNone, None, "sheet takes FILE and OUT.png"},
}};

}  // namespace

bool ParseDataToolOptions(std::span<const std::string_view> arguments, DataToolOptions& options, std::string& error)
{
  // Start from the defaults, so that nothing from an earlier parse survives in the caller's
  // record.
  options = DataToolOptions{};
  std::vector<std::string_view> operands;
  if (!ParseCommandLine<DataToolOptions>(arguments, kRules, options, operands, error)) return false;
  // Before the command checks, so that --help works with no command or with a wrong one.
  if (options.Help || options.Version) return true;
  if (operands.empty()) {
    error = "no command given";
    return false;
  }
  const CommandRule* rule = nullptr;
  for (const CommandRule& candidate : kCommands) {
    if (candidate.Name == operands.front()) rule = &candidate;
  }
  if (rule == nullptr) {
    error = "unknown command " + ShownText(operands.front());
    return false;
  }
  // The first operand is the command: "unpack A B" has three operands and so two files, which fits
  // its 2 to 2.
  const std::size_t files = operands.size() - 1;
  if (files < rule->FewestFiles || files > rule->MostFiles) {
    error = rule->Takes;
    return false;
  }
  if (options.Force && !rule->NoForce.empty()) {
    error = std::string(rule->Name) + " takes no --force: " + std::string(rule->NoForce);
    return false;
  }
  if (options.Language && rule->Language == None) {
    error = std::string(rule->Name) + " takes no --language: only make and relabel letter pictures";
    return false;
  }
  if (!options.Language && rule->Language == Needed) {
    error = std::string(rule->Name) + " needs --language en or nl: the language to change to";
    return false;
  }
  options.Command = rule->Command;
  // The operands are views of the arguments; Files gets its own copies, so the options may outlive
  // them.
  options.Files.assign(operands.begin() + 1, operands.end());
  return true;
}

std::string_view DataToolUsage() { return kUsage; }

}  // namespace tolvar::datatool
