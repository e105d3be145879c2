// Console output, the end of the program and the fatal stop.
//
// Ending the program runs its exit procedures (last added first) and then
// unwinds to Machine::Run, which returns the exit status. A fatal stop first
// lets the exit procedures put the machine back (standard timer, text mode)
// and then reports "Runtime error NNN at SSSS:OOOO." on standard output,
// where SSSS:OOOO identifies the failed check's place in the source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/source_place.h"

namespace tolvar {

using ExitProc = void (*)();

// Thrown to end the program at once; only Machine::Run catches it.
struct ProgramEnded {
  int Status;
};

// Thrown from a wait once the host has asked the program to quit.
struct QuitRequested {};

struct CodeAddress {
  std::uint16_t Segment;
  std::uint16_t Offset;
};

// A fixed identification of a place in the source: its file and line.
CodeAddress CodeAddressOf(const SourcePlace& site);
// "Runtime error 005 at 1A2B:00F3." without the line end.
std::string RuntimeErrorReport(std::uint8_t code, CodeAddress where);

void AddExitProc(ExitProc proc);
[[noreturn]] void EndProgram(std::uint8_t status);
[[noreturn]] void FatalIoError(std::uint8_t code, SourcePlace site = SourcePlace::current());

// The text and CR LF at the console's cursor, then the check of the write.
void WriteLine(std::string_view text, SourcePlace site = SourcePlace::current());
// Bytes to the console with no check (the stop's own reports).
void ConsoleWriteRaw(std::string_view bytes);

}  // namespace tolvar
