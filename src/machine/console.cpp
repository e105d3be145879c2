/*
 * Writes console text and ends the program, with or without an error report. Both endings run the
 * exit procedures and then throw ProgramEnded, so neither returns to its caller. WriteLine turns a
 * failed write into the fatal ending.
 */
#include "machine/console.h"

#include <cstdio>
#include <string>

#include "machine/fnv1a.h"
#include "machine/keyboard.h"
#include "machine/machine.h"

namespace tolvar {

CodeAddress CodeAddressOf(const SourcePlace& site)
{
  // The file's base name, so the address is the same on every build machine.
  std::string_view file = site.file_name();
  if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  const std::uint32_t hash = Fnv1a32({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
  // XOR folds the hash to 16 bits: 0x12345678 gives 0x1234 ^ 0x5678 = 0x444C. The line keeps its
  // low 16 bits, so 65,537 reads as 1.
  return {static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF)), static_cast<std::uint16_t>(site.line())};
}

std::string RuntimeErrorReport(std::uint8_t code, CodeAddress where)
{
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.", unsigned{code}, unsigned{where.Segment},
                unsigned{where.Offset});
  return text;
}

void AddExitProc(ExitProc proc) { CurrentMachine().ExitProcs.push_back(proc); }

void EndProgram(std::uint8_t status)
{
  CurrentMachine().RunExitProcs();
  throw ProgramEnded{status};
}

void FatalIoError(std::uint8_t code, SourcePlace site)
{
  CurrentMachine().RunExitProcs();
  // A checked write here could lead back into FatalIoError when the console itself has failed.
  ConsoleWriteRaw(RuntimeErrorReport(code, CodeAddressOf(site)) + "\r\n");
  throw ProgramEnded{code};
}

void ConsoleWriteRaw(std::string_view bytes) { CurrentMachine().HostOf().ConsoleWrite(bytes); }

void WriteLine(std::string_view text, SourcePlace site)
{
  CheckForBreak();
  std::string line(text);
  line += "\r\n";
  const int error = CurrentMachine().HostOf().ConsoleWrite(line);
  if (error != 0) FatalIoError(static_cast<std::uint8_t>(error), site);
}

}  // namespace tolvar
