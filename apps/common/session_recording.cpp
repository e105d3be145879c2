#include "common/session_recording.h"

#include "common/data_file_facts.h"

namespace tolvar {

bool SessionRecording::Start(const std::filesystem::path& path, const MachineConfig& config, std::string& error)
{
  folder_ = config.CurrentDirectory;
  DataFileFacts data;
  if (!ReadDataFileFacts(folder_, data, error)) return false;
  return writer_.Open(path, HeaderForSession(config, data.Artwork, data.Table), error);
}

std::string SessionRecording::Finish(Machine& machine, int status)
{
  machine.ObserveInput(nullptr);
  writer_.End(machine.Polls(), machine.Now(), status, ReadDataFileTable(folder_));
  return writer_.Error();
}

}  // namespace tolvar
