// The commands of tolvar-data. Each throws a ToolError (one line naming the
// file and what is wrong) and leaves no partial output behind.
#pragma once

#include <filesystem>
#include <ostream>

#include "tolvar-data/art/language.h"

namespace tolvar::datatool {

// Writes our artwork as a data file, lettered in `language`; refuses to
// replace an existing one unless `force`.
void MakeDataFile(const std::filesystem::path& file, bool force, art::Language language);

// Letters `file`'s pictures in `language` where they hold our lettering
// (relabelling.h), and writes it whole; its best-score table and every
// other byte stay. Says on `report` what it did, and on `warnings` each
// picture it kept because it holds none of our lettering; refuses a file
// in which no picture does.
void RelabelDataFile(const std::filesystem::path& file, art::Language language, std::ostream& report,
                     std::ostream& warnings);

// Writes every region of `file` into `folder`, which must not exist yet or
// be empty. The files are written into a temporary folder beside it, which
// becomes `folder` only when all of them are complete; a failed unpack
// leaves `folder` as it was.
void UnpackDataFile(const std::filesystem::path& file, const std::filesystem::path& folder);

// Builds a data file from an unpacked folder; refuses to replace an
// existing file unless `force`.
void PackDataFile(const std::filesystem::path& folder, const std::filesystem::path& file, bool force);

// Writes `picture`, a PNG contact sheet of every screen the game shows
// with `file`: the menu, information and best scores, each level, the
// pause, game-over and win boxes. Replaces an existing picture.
void WriteContactSheet(const std::filesystem::path& file, const std::filesystem::path& picture);

void PrintBestScores(const std::filesystem::path& file, std::ostream& out);

// Reports the length and every oddity; false when the length is wrong.
bool CheckDataFile(const std::filesystem::path& file, std::ostream& out);

}  // namespace tolvar::datatool
