#include "replay/replay_writer.h"

#include <cerrno>
#include <cstring>

#include "files/native_files.h"
#include "replay/replay_text.h"

namespace tolvar {

namespace {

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
  Close();
  path_ = path;
  error_.clear();
  file_ = OpenFileStream(path, "wb");
  if (file_ == nullptr) {
    error = "cannot write the replay " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string lines;
  lines += std::string(kReplayMagic) + ' ' + std::to_string(kReplayFormatVersion) + '\n';
  lines += "program " + header.ProgramVersion + '\n';
  lines += "seed " + (header.Seed ? std::to_string(*header.Seed) : std::string(kSeedFromClock)) + '\n';
  lines += "heap " + std::to_string(header.HeapBytes) + '\n';
  lines += "time-of-day " + std::to_string(header.StartTimeOfDayMs) + '\n';
  lines += "artwork " + header.Artwork + '\n';
  lines += "table " + TableToHex(header.Table) + '\n';
  Put(lines);
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  return true;
}

void ReplayWriter::WaitEnded(std::uint64_t poll, MachineTime end, std::span<const HandedInput> inputs)
{
  if (file_ == nullptr) return;
  lines_.clear();
  if (inputs.empty()) {
    AddWaitEnd(lines_, "wake", poll, end);
    lines_ += '\n';
  }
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
  if (file_ == nullptr) return;
  lines_.clear();
  AddWaitEnd(lines_, "end", polls, at);
  lines_ += ' ' + std::to_string(status) + ' ' + (table ? TableToHex(*table) : std::string(kNoTable)) + '\n';
  Put(lines_);
  Close();
}

void ReplayWriter::Put(const std::string& lines)
{
  errno = 0;
  const bool written = std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0;
  if (written) return;
  error_ = "the replay " + path_.string() + " stopped: " + (errno != 0 ? std::strerror(errno) : "write failed");
  std::fclose(file_);
  file_ = nullptr;
}

void ReplayWriter::Close()
{
  if (file_ == nullptr) return;
  if (std::fclose(file_) != 0 && error_.empty()) {
    error_ = "the replay " + path_.string() + " was not closed: " + std::strerror(errno);
  }
  file_ = nullptr;
}

}  // namespace tolvar
