#include "common/data_file_facts.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "datafile/layout.h"
#include "files/native_files.h"
#include "machine/dos_files.h"

namespace tolvar {

static_assert(kReplayTableBytes == kBestScoreTableBytes, "a replay holds the whole best-score table");

namespace {

std::string Crc32Of(const std::vector<unsigned char>& bytes, std::size_t skipFrom, std::size_t skipBytes)
{
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, bytes.data(), static_cast<uInt>(skipFrom));
  const std::size_t rest = skipFrom + skipBytes;
  crc = crc32(crc, bytes.data() + rest, static_cast<uInt>(bytes.size() - rest));
  char text[9];
  std::snprintf(text, sizeof text, "%08lx", crc & 0xFFFFFFFFUL);
  return std::string("crc32:") + text;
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
    error = "no " + std::string(kDataFileName) + " in " + folder.string();
    return false;
  }
  std::ifstream in(*path, std::ios::binary);
  // One byte more than the file should hold tells a longer one.
  std::vector<unsigned char> bytes(DataFileSize + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in.is_open() || in.bad()) {
    error = "cannot read " + path->string();
    return false;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() != DataFileSize) {
    error = path->string() + " is not " + std::to_string(DataFileSize) + " bytes long";
    return false;
  }
  facts.Path = *path;
  std::copy_n(bytes.begin() + BestScoreTableOffset, kBestScoreTableBytes, facts.Table.begin());
  facts.Artwork = Crc32Of(bytes, BestScoreTableOffset, kBestScoreTableBytes);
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
  if (!in || in.gcount() != static_cast<std::streamsize>(table.size())) return std::nullopt;
  return table;
}

bool WriteDataFileTable(const std::filesystem::path& file, const ReplayTable& table, std::string& error)
{
  std::FILE* out = OpenFileStream(file, "r+b");
  bool written = out != nullptr && std::fseek(out, BestScoreTableOffset, SEEK_SET) == 0 &&
                 std::fwrite(table.data(), 1, table.size(), out) == table.size();
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) error = "cannot write the best-score table into " + file.string() + ": " + std::strerror(errno);
  return written;
}

}  // namespace tolvar
