/*
 * Records a session into a replay file. CheckPath refuses targets that are no regular file or that
 * stand for the data file; Start reads the data file, keeps its table and opens the replay with a
 * header; Attach lets the writer observe the machine's input; and Finish writes the end line. The
 * start table is kept between Start and Finish because the end table is computed from it, not read
 * back from disk.
 */
#include "common/session_recording.h"

#include <cctype>
#include <system_error>

#include "common/data_file_facts.h"
#include "common/kept_sessions.h"
#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "machine/dos_files.h"

namespace tolvar {

namespace fs = std::filesystem;

namespace {

std::string Uppercase(std::string name)
{
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast to unsigned char.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A bare file name has no parent, and the comparison of folders needs a path that exists.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

bool SessionRecording::CheckPath(const fs::path& path, const MachineConfig& config, std::string& error)
{
  const std::string shown = ShownPath(path);
  PathFacts facts;
  // Through links, to what the replay would replace; a missing file is
  // made new.
  if (FactsOfPath(path, facts) == 0 && facts.Kind != PathKind::File) {
    error = "the replay " + shown +
            (facts.Kind == PathKind::Folder ? " is a folder, not a file"
                                            : " is not a regular file (a FIFO or a device): a replay is written as a "
                                              "file of its own");
    return false;
  }
  // By the data file's name, in any letter case, the replay would take
  // its place, or be taken for it: the name it is given, and the one a
  // link of it leads to.
  std::error_code ignored;
  // Folders are compared by identity, so another spelling of the same folder still matches. This
  // test also works while no data file exists. An empty name, as weakly_canonical returns on an
  // error, matches nothing.
  const auto takenForTheDataFile = [&](const fs::path& name) {
    return !name.empty() && Uppercase(name.filename().string()) == kDataFileName &&
           fs::equivalent(FolderOf(name), config.CurrentDirectory, ignored);
  };
  if (takenForTheDataFile(path)) {
    error = "the replay " + shown + " would be taken for the data file";
    return false;
  }
  if (const std::optional<std::string> entry = FindDirectoryEntry(config.CurrentDirectory, kDataFileName)) {
    // For a replay that does not exist yet, equivalent returns false and the check passes.
    if (fs::equivalent(path, config.CurrentDirectory / *entry, ignored)) {
      error = "the replay " + shown + " is the data file " + std::string(kDataFileName) +
              " (the same file by another name or through a link), which it would replace";
      return false;
    }
  }
  if (takenForTheDataFile(fs::weakly_canonical(path, ignored))) {
    error = "the replay " + shown + " would be taken for the data file";
    return false;
  }
  return true;
}

bool SessionRecording::Start(const fs::path& path, const MachineConfig& config, std::string& error)
{
  DataFileFacts data;
  // Read before the replay is opened, so a missing data file leaves `path` untouched.
  if (!ReadDataFileFacts(config.CurrentDirectory, data, error)) return false;
  startTable_ = data.Table;
  return writer_.Open(path, HeaderForSession(config, data.Artwork, data.Table), error);
}

std::string SessionRecording::Finish(Machine& machine, int status)
{
  // The machine lets go of the writer first, so no input can follow the end line. Error is asked
  // for last, so that it also covers the writing of that line.
  machine.ObserveInput(nullptr);
  writer_.End(machine.Polls(), machine.Now(), status, SessionEndTable(startTable_, status));
  return writer_.Error();
}

}  // namespace tolvar
