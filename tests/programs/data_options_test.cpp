// tolvar-data's command line: a table of good and bad command lines, each
// bad one with the whole line it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/command_line_case.h"
#include "support/case_name.h"
#include "tolvar-data/data_options.h"

namespace tolvar::testing {
namespace {

using datatool::DataCommand;
using datatool::DataToolOptions;

using DataOptionsCase = CommandLineCase<DataToolOptions>;

// Builds the options a good line must give. The language is not set here and keeps the default of
// DataToolOptions, so a row made with this also requires the parser to leave it alone when the
// line has no --language.
DataToolOptions Command(DataCommand command, std::vector<std::string> files, bool force = false)
{
  DataToolOptions options;
  options.Command = command;
  // The list is taken by value and moved on, so the strings a row writes out are not copied a
  // second time.
  options.Files = std::move(files);
  options.Force = force;
  return options;
}

// The same with a language for the pictures' lettering. It has no `force` parameter because no
// good row joins --force with --language: make takes either, but relabel refuses --force.
DataToolOptions Lettered(DataCommand command, std::vector<std::string> files, art::Language language)
{
  // Leaves `force` at its default of false.
  DataToolOptions options = Command(command, std::move(files));
  options.Language = language;
  return options;
}

// For lines that ask for help or the version. Command and files keep their defaults, so
// HelpBesideABadCount, which names unpack without its files, must give the very options of a bare
// --help: neither the command nor the wrong count may show in the result.
DataToolOptions Asking(bool help, bool version)
{
  DataToolOptions options;
  options.Help = help;
  options.Version = version;
  return options;
}

// A nullptr at a row's end marks a good line, whose options must equal the third field. In a bad
// row that field is an empty {} and is not compared; the error must match to the last character.
// Control characters must come out escaped: "pa\nint" holds a real line feed, while "pa\\x0aint"
// expects a backslash, an x and two digits. A hex escape in a literal runs on over every hex digit
// after it: "e\x1bn" works because n is not one, but an a in its place would be swallowed.
const DataOptionsCase kCases[] = {
    {"Make", {"make"}, Command(DataCommand::Make, {}), nullptr},
    {"MakeAFile", {"make", "my game.dat"}, Command(DataCommand::Make, {"my game.dat"}), nullptr},
    {"MakeForced", {"make", "--force"}, Command(DataCommand::Make, {}, true), nullptr},
    {"ForceBeforeTheCommand",
     {"--force", "pack", "dir", "out.dat"},
     Command(DataCommand::Pack, {"dir", "out.dat"}, true),
     nullptr},
    {"MakeInEnglish", {"make", "--language", "en"}, Lettered(DataCommand::Make, {}, art::Language::English), nullptr},
    {"MakeInDutchAfterAnEquals",
     {"make", "my.dat", "--language=nl"},
     Lettered(DataCommand::Make, {"my.dat"}, art::Language::Dutch),
     nullptr},
    {"Relabel",
     {"relabel", "--language", "en", "TOLVAR.DAT"},
     Lettered(DataCommand::Relabel, {"TOLVAR.DAT"}, art::Language::English),
     nullptr},
    {"RelabelWithTheLanguageLast",
     {"relabel", "TOLVAR.DAT", "--language", "nl"},
     Lettered(DataCommand::Relabel, {"TOLVAR.DAT"}, art::Language::Dutch),
     nullptr},
    {"Unpack", {"unpack", "TOLVAR.DAT", "dir"}, Command(DataCommand::Unpack, {"TOLVAR.DAT", "dir"}), nullptr},
    {"Scores", {"scores", "TOLVAR.DAT"}, Command(DataCommand::Scores, {"TOLVAR.DAT"}), nullptr},
    {"Check", {"check", "TOLVAR.DAT"}, Command(DataCommand::Check, {"TOLVAR.DAT"}), nullptr},
    {"Sheet", {"sheet", "TOLVAR.DAT", "sheet.png"}, Command(DataCommand::Sheet, {"TOLVAR.DAT", "sheet.png"}), nullptr},
    {"AFileThatLooksLikeAnOptionAfterTheEnd",
     {"unpack", "--", "-odd.dat", "dir"},
     Command(DataCommand::Unpack, {"-odd.dat", "dir"}),
     nullptr},
    {"ALoneDashIsAFile", {"scores", "-"}, Command(DataCommand::Scores, {"-"}), nullptr},
    {"Help", {"--help"}, Asking(true, false), nullptr},
    {"ShortHelp", {"-h"}, Asking(true, false), nullptr},
    {"Version", {"--version"}, Asking(false, true), nullptr},
    {"HelpBesideABadCount", {"unpack", "--help"}, Asking(true, false), nullptr},
    {"NoCommand", {}, {}, "no command given"},
    {"OnlyForce", {"--force"}, {}, "no command given"},
    {"AnUnknownCommand", {"paint", "TOLVAR.DAT"}, {}, "unknown command paint"},
    {"AnUnknownCommandShownEscaped", {"pa\nint"}, {}, "unknown command pa\\x0aint"},
    {"AnUnknownOption", {"--bogus"}, {}, "unknown option '--bogus'"},
    {"AnUnknownOptionAfterACommand", {"make", "-f"}, {}, "unknown option '-f'"},
    {"AValueForForce", {"make", "--force=yes"}, {}, "--force takes no value"},
    {"MakeWithTwoFiles", {"make", "a.dat", "b.dat"}, {}, "make takes at most one FILE"},
    {"UnpackWithOneFile", {"unpack", "TOLVAR.DAT"}, {}, "unpack takes FILE and DIR"},
    {"UnpackWithThree", {"unpack", "TOLVAR.DAT", "dir", "more"}, {}, "unpack takes FILE and DIR"},
    {"PackWithOne", {"pack", "dir"}, {}, "pack takes DIR and FILE"},
    {"ScoresWithNone", {"scores"}, {}, "scores takes FILE"},
    {"CheckWithTwo", {"check", "a", "b"}, {}, "check takes FILE"},
    {"SheetWithOne", {"sheet", "TOLVAR.DAT"}, {}, "sheet takes FILE and OUT.png"},
    {"RelabelWithoutALanguage",
     {"relabel", "TOLVAR.DAT"},
     {},
     "relabel needs --language en or nl: the language to change to"},
    {"RelabelWithoutAFile", {"relabel", "--language", "en"}, {}, "relabel takes FILE"},
    {"RelabelWithTwoFiles", {"relabel", "--language", "en", "a.dat", "b.dat"}, {}, "relabel takes FILE"},
    {"RelabelForced",
     {"relabel", "--force", "--language", "en", "TOLVAR.DAT"},
     {},
     "relabel takes no --force: it keeps the file's best scores"},
    {"AnUnknownLanguage", {"make", "--language", "fr"}, {}, "--language takes en or nl, not 'fr'"},
    {"ALanguageByItsName", {"make", "--language=English"}, {}, "--language takes en or nl, not 'English'"},
    {"ALanguageShownEscaped", {"make", "--language", "e\x1bn"}, {}, "--language takes en or nl, not 'e\\x1bn'"},
    {"NoLanguageAfterTheOption", {"make", "--language"}, {}, "--language needs en or nl"},
    {"ALanguageForUnpack",
     {"unpack", "TOLVAR.DAT", "dir", "--language", "en"},
     {},
     "unpack takes no --language: only make and relabel letter pictures"},
    {"ALanguageForTheSheet",
     {"sheet", "--language=en", "TOLVAR.DAT", "s.png"},
     {},
     "sheet takes no --language: only make and relabel letter pictures"},
    {"ForceForUnpack",
     {"unpack", "TOLVAR.DAT", "dir", "--force"},
     {},
     "unpack takes no --force: it replaces no data file"},
    {"ForceForTheSheet",
     {"--force", "sheet", "TOLVAR.DAT", "s.png"},
     {},
     "sheet takes no --force: it replaces no data file"},
};

// Holds no state of its own: each row is a separate test, and the parser starts from fresh options
// made in ExpectParsedAsTheCaseSays.
class DataOptionsTest : public ::testing::TestWithParam<DataOptionsCase> {};

// The row and the parser must agree on the options type, since the template deduces it from both.
// On a good row the error text must also have stayed empty.
TEST_P(DataOptionsTest, ParsesOrSaysWhyNot) { ExpectParsedAsTheCaseSays(GetParam(), datatool::ParseDataToolOptions); }

// The last argument makes each test's name suffix from its row. GoogleTest wants these suffixes
// unique within the suite and made of letters, digits and underscores, so a new row needs a name
// that keeps to that.
INSTANTIATE_TEST_SUITE_P(CommandLines, DataOptionsTest, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
