// Files written whole, so that no failure leaves half a file and no link
// that somebody else made sends the bytes elsewhere: the bytes go to a new
// file beside the target, made for this write alone (created exclusively,
// never through a link), synced to the disk and given the target's
// permissions; it is then renamed over the target in one step, and the
// folder is synced so that the rename lasts too. A reader sees the old
// file or the new one. On a failure the new file is removed again and
// nothing is left behind.
//
// A target that is a link of the user's own (a dotfile manager's) is
// followed to the file it names, which is replaced while the link stays.
// A link that another user made is not followed, a link that names
// nothing is not replaced by a file (the place it names may be a drive
// that is not there), and a loop of links is reported: each is refused
// with its own reason, and nothing is written.
//
// Paths are std::filesystem::path, UTF-8 where they come from text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tolvar {

// An empty string when `target` holds `bytes` (or `text`); else one line,
// "PATH: REASON", with the path as it was given, shown escaped (ShownPath).
[[nodiscard]] std::string WriteWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string WriteWholeFile(const std::filesystem::path& target, std::string_view text);

// A file written as a program goes (a replay, wait by wait), which must be
// in its place however the program ends, even killed: a new file made
// beside the target as above, with `first` (its first bytes) written and
// synced, renamed over the target at once, and handed back open for the
// rest. What follows goes into that new file, this program's own, never
// through a link; a file that was at the target is replaced in one step,
// never cut short or written into. A handle of the system's C library
// (WriteFileSome, SyncFileData and CloseFileHandle of native_files.h), or
// -1 with the reason in `error` as WriteWholeFile says it, and then
// nothing changed.
[[nodiscard]] int StartFileInPlace(const std::filesystem::path& target, std::span<const std::uint8_t> first,
                                   std::string& error);

// The names tried in turn for the new file beside `target` (attempt 0
// first): hidden, and unique to this process.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target, int attempt);

}  // namespace tolvar
