#include "common/session_recording.h"

#include <cctype>

#include "common/data_file_facts.h"
#include "datafile/layout.h"

namespace tolvar {

bool SessionRecording::Start(const std::filesystem::path& path, const MachineConfig& config, std::string& error)
{
  folder_ = config.CurrentDirectory;
  DataFileFacts data;
  if (!ReadDataFileFacts(folder_, data, error)) return false;
  // By the data file's name, in any letter case, the replay would take
  // its place, or be taken for it.
  std::string name = path.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::filesystem::path replayFolder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ignored;
  if (name == kDataFileName && std::filesystem::equivalent(replayFolder, folder_, ignored)) {
    error = "the replay " + path.string() + " would be taken for the data file";
    return false;
  }
  return writer_.Open(path, HeaderForSession(config, data.Artwork, data.Table), error);
}

std::string SessionRecording::Finish(Machine& machine, int status)
{
  machine.ObserveInput(nullptr);
  writer_.End(machine.Polls(), machine.Now(), status, ReadDataFileTable(folder_));
  return writer_.Error();
}

}  // namespace tolvar
