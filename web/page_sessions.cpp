#include "page_sessions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "common/kept_sessions.h"
#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "host/web/page_bridge.h"
#include "replay/replay_parser.h"
#include "replay/replay_text.h"

namespace tolvar {

namespace {

// Where sessions are recorded until the page takes their replays, and the
// folders in which chosen replays play (in memory: the page keeps only
// what is in its data folder).
constexpr const char* kRecordingFolder = "/replays";
constexpr const char* kWatchedFolder = "/watched-";
// The fingerprint of the artwork where the browser cannot compute it.
constexpr const char* kUnknownArtwork = "unknown";
// The most of a chosen file's name the program takes, and shows.
constexpr int kChosenNameBytes = 256;
constexpr std::size_t kShownNameBytes = 80;
constexpr std::size_t kShownWhyBytes = 240;
constexpr double kNsPerMs = 1e6;

using Bytes = std::vector<std::uint8_t>;

std::string DataFileIn(const std::string& folder) { return folder + "/" + std::string(kDataFileName); }

// The whole data file at `path`, if it is one of the right length.
std::optional<Bytes> ReadDataFile(const std::string& path)
{
  std::FILE* file = OpenFileStream(path, "rb");
  if (file == nullptr) return std::nullopt;
  // One byte more than the file should hold tells a longer one.
  Bytes bytes(DataFileSize + 1);
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != DataFileSize) return std::nullopt;
  bytes.resize(DataFileSize);
  return bytes;
}

ReplayTable TableIn(const Bytes& dataFile)
{
  ReplayTable table{};
  std::copy_n(dataFile.begin() + BestScoreTableOffset, table.size(), table.begin());
  return table;
}

// The table that the data file at `path` holds now, if it can be read.
std::optional<ReplayTable> ReadTable(const std::string& path)
{
  const std::optional<Bytes> bytes = ReadDataFile(path);
  if (!bytes) return std::nullopt;
  return TableIn(*bytes);
}

bool WriteFile(const std::string& path, const Bytes& bytes)
{
  std::FILE* file = OpenFileStream(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The artwork's fingerprint, as the desktop's programs give it: the
// browser's zlib computes the CRC-32.
std::string ArtworkOf(const Bytes& dataFile)
{
  const double crc = tolvar_page_crc32(dataFile.data(), static_cast<int>(dataFile.size()),
                                       static_cast<int>(BestScoreTableOffset), static_cast<int>(kBestScoreTableBytes));
  return crc < 0 ? std::string(kUnknownArtwork) : ArtworkFingerprint(static_cast<std::uint32_t>(crc));
}

double MsOf(MachineTime t) { return static_cast<double>(t) / kNsPerMs; }

}  // namespace

bool PageRecording::Start(const MachineConfig& config)
{
  // Without its data file the program says so at once: nothing to record.
  const std::optional<Bytes> data = ReadDataFile(DataFileIn(config.CurrentDirectory.string()));
  if (!data) return false;
  mkdir(kRecordingFolder, S_IRWXU);
  path_ = std::string(kRecordingFolder) + "/" + SessionReplayName(LocalTimeOf(std::time(nullptr)));
  startTable_ = TableIn(*data);
  std::string error;
  if (!writer_.Open(path_, HeaderForSession(config, ArtworkOf(*data), startTable_), error)) {
    std::fprintf(stderr, "tolvar: no replay recorded: %s\n", error.c_str());
    return false;
  }
  return true;
}

void PageRecording::Finish(Machine& machine, int status)
{
  machine.ObserveInput(nullptr);
  // The table this run left, not the file's: another tab may have kept
  // its scores in the file meanwhile.
  const ReplayTable endTable = SessionEndTable(startTable_, status);
  writer_.End(machine.Polls(), machine.Now(), status, endTable);
  if (!writer_.Error().empty()) {
    std::fprintf(stderr, "tolvar: %s\n", writer_.Error().c_str());
    std::remove(path_.c_str());
    return;
  }
  // What the replay's tables tell, as tolvar --list finds it.
  Replay written;
  written.Header.Table = startTable_;
  written.End.Table = endTable;
  const SessionBestScore best = BestScoreAdded(written);
  tolvar_page_session_recorded(path_.c_str(), MsOf(machine.Now()), TableChanged(written) ? 1 : 0,
                               best.Score ? static_cast<int>(*best.Score) : -1, best.Name.c_str());
}

ChosenReplay::~ChosenReplay()
{
  if (folder_.empty()) return;
  std::remove(DataFileIn(folder_).c_str());
  rmdir(folder_.c_str());
}

bool ChosenReplay::Refuse(const std::string& why) const
{
  tolvar_page_replay_refused(ShownText(name_, kShownNameBytes).c_str(), ShownText(why, kShownWhyBytes).c_str());
  return false;
}

bool ChosenReplay::Take(const std::string& dataFolder)
{
  const int length = tolvar_page_chosen_replay_bytes();
  if (length < 0) return false;
  std::string text(static_cast<std::size_t>(length), '\0');
  char name[kChosenNameBytes] = {};
  tolvar_page_take_chosen_replay(text.data(), name, kChosenNameBytes);
  name_ = name;
  ReplayError error;
  if (!ParseReplay(text, replay_, error)) {
    return Refuse(error.Line > 0 ? "line " + std::to_string(error.Line) + ": " + error.Message : error.Message);
  }
  const std::optional<Bytes> data = ReadDataFile(DataFileIn(dataFolder));
  if (!data) return Refuse("this page has no data file to play it on");
  const std::string artwork = ArtworkOf(*data);
  if (artwork != replay_.Header.Artwork) {
    std::fprintf(stderr, "tolvar: the data file's artwork differs from the one %s was recorded on (%s, not %s)\n",
                 ShownText(name_, kShownNameBytes).c_str(), artwork.c_str(),
                 ShownText(replay_.Header.Artwork, kShownNameBytes).c_str());
  }
  // A folder of its own: the next replay may be chosen while this one plays.
  static int folders = 0;
  folder_ = kWatchedFolder + std::to_string(++folders);
  Bytes copy = *data;
  std::copy(replay_.Header.Table.begin(), replay_.Header.Table.end(), copy.begin() + BestScoreTableOffset);
  if (mkdir(folder_.c_str(), S_IRWXU) != 0 || !WriteFile(DataFileIn(folder_), copy)) {
    return Refuse("the page could not make a copy of its data file to play it on");
  }
  config_ = SessionConfig(replay_.Header);
  config_.CurrentDirectory = folder_;
  playback_ = std::make_unique<ReplayPlayback>(replay_);
  return true;
}

bool ChosenReplay::Finish(Machine& machine, int status, std::string& message)
{
  ReplayPlayback& playback = *playback_;
  const bool inStep =
      !playback.Error() && playback.CheckEnd(machine.Polls(), machine.Now(), status, ReadTable(DataFileIn(folder_)));
  if (inStep) return true;
  const ReplayError& failure = *playback.Error();
  message = ShownText(name_ + ":" + std::to_string(failure.Line) + ": " + failure.Message, kShownWhyBytes);
  std::fprintf(stderr, "tolvar: %s\n", message.c_str());
  return false;
}

}  // namespace tolvar
