/*
 * Finds a folder's data file, reads it whole, and separates its best-score table from the rest,
 * whose checksum becomes the artwork fingerprint. ReadDataFileFacts does the full, checked read;
 * ReadDataFileTable fetches just the table, and WithTable puts a table back into a file's bytes.
 * They all rely on the table lying at one fixed offset.
 */
#include "common/data_file_facts.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "machine/dos_files.h"
#include "replay/replay_text.h"

namespace tolvar {

static_assert(kReplayTableBytes == kBestScoreTableBytes, "a replay holds the whole best-score table");

namespace {

// Carries the running CRC over the gap, so the result is that of the file with the skipped bytes
// cut out, and new scores do not change it. The gap must lie inside `bytes`, or the length of the
// rest would wrap around; the caller checks the size first.
std::string Crc32Of(const std::vector<std::uint8_t>& bytes, std::size_t skipFrom, std::size_t skipBytes)
{
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, bytes.data(), static_cast<uInt>(skipFrom));
  const std::size_t rest = skipFrom + skipBytes;
  crc = crc32(crc, bytes.data() + rest, static_cast<uInt>(bytes.size() - rest));
  return ArtworkFingerprint(static_cast<std::uint32_t>(crc & 0xFFFFFFFFUL));
}

std::optional<std::filesystem::path> DataFileIn(const std::filesystem::path& folder)
{
  const std::optional<std::string> entry = FindDirectoryEntry(folder, kDataFileName);
  if (!entry) return std::nullopt;
  return folder / *entry;
}

}  // namespace

bool ReadDataFileFacts(const std::filesystem::path& folder, DataFileFacts& facts, std::string& error)
{
  const std::optional<std::filesystem::path> path = DataFileIn(folder);
  if (!path) {
    error = "no " + std::string(kDataFileName) + " in " + ShownPath(folder);
    return false;
  }
  // Without waiting for a writer, as a FIFO would have it.
  const int file = OpenFileFor(*path, FileAccess::Reading);
  PathFacts kind;
  // Asks about the open handle, not the path, so the answer holds for the very file that is read
  // below.
  const bool regular = file >= 0 && FactsOfOpenFile(file, kind) == 0 && kind.Kind == PathKind::File;
  // One byte more than the file should hold tells a longer one.
  std::vector<std::uint8_t> bytes(DataFileSize + 1);
  std::size_t got = 0;
  bool failed = file < 0;
  // A read may return fewer bytes than asked, so the pieces are added up until the end of the file
  // or a full buffer. An interrupted read is repeated and does not count as a failure.
  while (regular && got < bytes.size()) {
    const std::ptrdiff_t read = ReadFileSome(file, bytes.data() + got, bytes.size() - got);
    if (read < 0 && errno == EINTR) continue;
    failed = read < 0;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  if (file >= 0) CloseFileHandle(file);
  if (failed) {
    error = "cannot read " + ShownPath(*path);
    return false;
  }
  if (!regular) {
    error = ShownPath(*path) + " is not a regular file";
    return false;
  }
  bytes.resize(got);
  if (bytes.size() != DataFileSize) {
    error = ShownPath(*path) + " is not " + std::to_string(DataFileSize) + " bytes long";
    return false;
  }
  // `facts` is filled only once every check has passed, so a refusal leaves it as it was. The
  // bytes are moved last because the table and the checksum are still taken from them.
  facts.Path = *path;
  std::copy_n(bytes.begin() + BestScoreTableOffset, kBestScoreTableBytes, facts.Table.begin());
  facts.Artwork = Crc32Of(bytes, BestScoreTableOffset, kBestScoreTableBytes);
  facts.Bytes = std::move(bytes);
  return true;
}

std::optional<ReplayTable> ReadDataFileTable(const std::filesystem::path& folder)
{
  const std::optional<std::filesystem::path> path = DataFileIn(folder);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  ReplayTable table{};
  in.seekg(BestScoreTableOffset);
  in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size()));
  // A file that ends inside the table fails here; the file's whole length is not checked.
  if (!in || in.gcount() != static_cast<std::streamsize>(table.size())) return std::nullopt;
  return table;
}

std::vector<std::uint8_t> WithTable(std::vector<std::uint8_t> bytes, const ReplayTable& table)
{
  std::copy(table.begin(), table.end(), bytes.begin() + BestScoreTableOffset);
  return bytes;
}

}  // namespace tolvar
