// Writes a session's replay as it goes: the header when it opens, the
// lines of every wait that ended with input or early as it ends (written
// out at once, so a crash keeps what came before), and the end line last.
//
// The replay is a new file of its own from its first line: made beside
// the path and renamed there as soon as the header is on the disk
// (files/whole_file.h, StartFileInPlace), so it is never written through a
// link somebody planted, and a file that was there (an older replay, or
// something else by mistake) is replaced whole rather than cut and
// overwritten. A session cut short leaves its replay there, without its
// end line. A write that fails stops the recording, not the session: the
// error is kept for the program to report once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "machine/input_observer.h"
#include "replay/replay.h"

namespace tolvar {

class ReplayWriter final : public InputObserver {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Creates (or replaces) `path` with the header; false with the reason
  // when it cannot, and then nothing is left there but what was.
  bool Open(const std::filesystem::path& path, const ReplayHeader& header, std::string& error);
  bool IsOpen() const { return file_ >= 0; }

  void WaitEnded(std::uint64_t poll, MachineTime end, std::span<const HandedInput> inputs) override;

  // The end line, and the file synced and closed: the program ended after
  // `polls` waits at `at` with `status`, and its data file held `table`.
  void End(std::uint64_t polls, MachineTime at, int status, const std::optional<ReplayTable>& table);

  // The first failure, or empty.
  const std::string& Error() const { return error_; }

 private:
  void Put(const std::string& lines);
  void Close();

  int file_ = -1;
  std::filesystem::path path_;
  std::string error_;
  std::string lines_;
};

}  // namespace tolvar
