// The line the window program adds below the program's last words, so a
// player knows what to do: where it looked for TOLVAR.DAT and how to make
// one; a damaged file's length against the right one; what a runtime
// error's number means for this file. The program's own text stays as it
// is; this line comes from tolvar, which knows the game, not from the host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvar {

struct RunOutcome {
  std::string_view Console;                     // what the program wrote on its console (code page 437, CR LF)
  std::filesystem::path Folder;                 // where it looked for TOLVAR.DAT
  std::optional<std::uint64_t> DataFileLength;  // of the data file found there
  std::filesystem::path PlayFolder;             // where tolvar-play keeps its data file
  std::string PlayLauncher = "tolvar-play";     // what starts the game there
};

// The added line (no line end), or "" when the program's words need none.
std::string AdviceFor(const RunOutcome& outcome);

// What the code of "Runtime error NNN" means for TOLVAR.DAT; "" for a code
// the machine does not report.
std::string_view RuntimeErrorMeaning(int code);

// ${XDG_DATA_HOME:-~/.local/share}/tolvar, as tolvar-play uses it.
std::filesystem::path PlayFolder();
// What starts the game in that folder: tolvar-play, or on Windows the
// installer's Start-menu shortcut.
std::string PlayLauncher();

}  // namespace tolvar
