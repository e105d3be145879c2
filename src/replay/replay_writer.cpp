/*
 * Builds lines in memory and writes them to one file handle, whose sign tells whether a recording
 * is running. Open starts the file with its header, WaitEnded appends lines, and End adds the last
 * one and closes. After a failed write the handle is -1, so later calls return at once and the
 * first error stays.
 */
#include "replay/replay_writer.h"

#include <cerrno>
#include <cstring>

#include "files/native_files.h"
#include "files/shown_text.h"
#include "files/whole_file.h"
#include "replay/replay_text.h"

namespace tolvar {

namespace {

// The line is left without its newline, so that a key can add its code and scan and the end line
// its status and table.
void AddWaitEnd(std::string& lines, std::string_view what, std::uint64_t poll, MachineTime end)
{
  lines += what;
  lines += ' ';
  lines += std::to_string(poll);
  lines += ' ';
  lines += std::to_string(end);
}

}  // namespace

ReplayWriter::~ReplayWriter() { Close(); }

bool ReplayWriter::Open(const std::filesystem::path& path, const ReplayHeader& header, std::string& error)
{
  // An earlier recording is closed before path_ changes, because Close names that path in its
  // error.
  Close();
  path_ = path;
  error_.clear();
  std::string lines;
  lines += std::string(kReplayMagic) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
  lines += "program " + header.ProgramVersion + '\n';
  lines += "seed " + (header.Seed ? std::to_string(*header.Seed) : std::string(kSeedFromClock)) + '\n';
  lines += "heap " + std::to_string(header.HeapBytes) + '\n';
  lines += "time-of-day " + std::to_string(header.StartTimeOfDayMs) + '\n';
  lines += "artwork " + header.Artwork + '\n';
  lines += "table " + TableToHex(header.Table) + '\n';
  std::string failure;
  file_ = StartFileInPlace(path, std::span(reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size()), failure);
  if (file_ < 0) {
    error = "the replay " + failure;
    return false;
  }
  return true;
}

void ReplayWriter::WaitEnded(std::uint64_t poll, MachineTime end, std::span<const HandedInput> inputs)
{
  if (file_ < 0) return;
  lines_.clear();
  // Without this line, playback would take the wait as having run to its deadline.
  if (inputs.empty()) {
    AddWaitEnd(lines_, "wake", poll, end);
    lines_ += '\n';
  }
  // Inputs of one wait become lines with the same number and time, in the order given; playback
  // gathers them by that number.
  for (const HandedInput& input : inputs) {
    if (input.What == HandedInput::Kind::Quit) {
      AddWaitEnd(lines_, "quit", poll, end);
    } else {
      AddWaitEnd(lines_, "key", poll, end);
      lines_ += ' ';
      lines_ += std::to_string(input.Key.Code);
      lines_ += ' ';
      lines_ += std::to_string(input.Key.Scan);
    }
    lines_ += '\n';
  }
  Put(lines_);
}

void ReplayWriter::End(std::uint64_t polls, MachineTime at, int status, const std::optional<ReplayTable>& table)
{
  if (file_ < 0) return;
  lines_.clear();
  AddWaitEnd(lines_, "end", polls, at);
  lines_ += ' ' + std::to_string(status) + ' ' + (table ? TableToHex(*table) : std::string(kNoTable)) + '\n';
  Put(lines_);
  Close();
}

void ReplayWriter::Put(const std::string& lines)
{
  std::size_t done = 0;
  // A write may take only part of the text, so the loop goes on from what is done.
  while (done < lines.size()) {
    const std::ptrdiff_t put = WriteFileSome(file_, lines.data() + done, lines.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, or the loop could repeat forever without progress.
    if (put <= 0) {
      // The message is built before the handle is closed, since closing may change errno.
      error_ = "the replay " + ShownPath(path_) + " stopped: " + (put < 0 ? std::strerror(errno) : "write failed");
      CloseFileHandle(file_);
      file_ = -1;
      return;
    }
    done += static_cast<std::size_t>(put);
  }
}

void ReplayWriter::Close()
{
  if (file_ < 0) return;
  // The end line lasts as the header did.
  int failure = SyncFileData(file_) == 0 ? 0 : errno;
  // The handle is closed even when the sync failed, and the sync's error then takes precedence.
  if (CloseFileHandle(file_) != 0 && failure == 0) failure = errno;
  if (failure != 0 && error_.empty()) {
    error_ = "the replay " + ShownPath(path_) + " was not closed: " + std::strerror(failure);
  }
  file_ = -1;
}

}  // namespace tolvar
