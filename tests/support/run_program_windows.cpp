// Windows' side of run_program.h, for the tests built for Windows and run
// under wine: CreateProcessW with a command line quoted as the C library
// splits it again, an environment block of this process's with the
// setup's changes, the standard files opened for the child, its end waited
// for on its handle. A program given as a path that does not exist (a
// path of the build machine) is looked for beside the test program, where
// the build puts every program.
#include <fcntl.h>
#include <io.h>
#include <process.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string_view>

#include "files/native_files.h"
#include "support/run_program.h"

namespace tolvar::testing {

namespace {

namespace fs = std::filesystem;

constexpr DWORD kKilledStatus = 137;  // as a shell reports a program killed by SIGKILL
constexpr std::wstring_view kNullDevice = L"NUL";

std::wstring Wide(std::string_view utf8) { return PathFromUtf8(utf8).wstring(); }

fs::path ThisProgramsFolder()
{
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length < file.size()) {
      file.resize(length);
      return fs::path(file).parent_path();
    }
    file.resize(file.size() * 2);
  }
}

fs::path ProgramFile(const std::string& program)
{
  const fs::path given = PathFromUtf8(program);
  std::error_code ignored;
  if (fs::exists(given, ignored)) return fs::absolute(given, ignored);
  const fs::path beside = ThisProgramsFolder() / given.filename();
  if (fs::exists(beside, ignored)) return beside;
  return given;  // a name for the system to find on PATH
}

// One argument as CommandLineToArgvW and the C library read it back:
// quoted when it holds a space, a tab or a quote, with the backslashes
// before a quote (and before the closing one) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

std::wstring CommandLine(const ChildSetup& setup, const fs::path& program)
{
  std::wstring line;
  AppendQuoted(line, program.wstring());
  for (std::size_t i = 1; i < setup.Arguments.size(); ++i) {
    line += L' ';
    AppendQuoted(line, Wide(setup.Arguments[i]));
  }
  return line;
}

bool SameName(std::wstring_view a, std::wstring_view b)
{
  return a.size() == b.size() && _wcsnicmp(a.data(), b.data(), a.size()) == 0;
}

// NAME=VALUE strings, each ended by a zero, and one more zero. Windows
// keeps names without regard to case.
std::wstring EnvironmentBlock(const ChildSetup& setup)
{
  const auto changed = [&](std::wstring_view name) {
    for (const std::string& unset : setup.Unset) {
      if (SameName(name, Wide(unset))) return true;
    }
    return std::any_of(setup.Environment.begin(), setup.Environment.end(),
                       [&](const auto& set) { return SameName(name, Wide(set.first)); });
  };
  std::wstring block;
  wchar_t* const strings = GetEnvironmentStringsW();
  for (const wchar_t* entry = strings; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring_view text = entry;
    // Entries such as "=C:=C:\folder" keep the current folder of each drive.
    const std::size_t equals = text.find(L'=', 1);
    if (!changed(text.substr(0, equals))) {
      block += text;
      block += L'\0';
    }
  }
  FreeEnvironmentStringsW(strings);
  for (const auto& [name, value] : setup.Environment) {
    if (std::find(setup.Unset.begin(), setup.Unset.end(), name) != setup.Unset.end()) continue;
    block += Wide(name) + L"=" + Wide(value);
    block += L'\0';
  }
  block += L'\0';
  return block;
}

HANDLE OpenForChild(const fs::path& file, bool writing)
{
  const bool nowhere = file == "/dev/null";
  const std::wstring name = nowhere ? std::wstring(kNullDevice) : file.wstring();
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle =
      CreateFileW(name.c_str(), writing ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                  writing && !nowhere ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot open " + Utf8OfPath(file) + " for a program (error " +
                             std::to_string(GetLastError()) + ")");
  }
  return handle;
}

struct Started {
  HANDLE Process = nullptr;
  DWORD Id = 0;
};

Started Start(const ChildSetup& setup)
{
  if (setup.Arguments.empty()) throw std::invalid_argument("no program to start");
  const fs::path program = ProgramFile(setup.Arguments[0]);
  std::wstring line = CommandLine(setup, program);
  std::wstring environment = EnvironmentBlock(setup);
  const HANDLE in = OpenForChild("/dev/null", false);
  const HANDLE out = OpenForChild(setup.Output, true);
  const HANDLE err = setup.Errors == setup.Output ? out : OpenForChild(setup.Errors, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring folder = fs::absolute(setup.Folder).wstring();
  // Under wine on a busy machine a start now and then fails for no reason
  // of the program's (seen once in some thousands): tried again a few
  // times before it counts, and said on standard error when it does.
  constexpr int kStartAttempts = 3;
  bool started = false;
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
    if (attempt > 0) Sleep(100);
    started = CreateProcessW(program.is_absolute() ? program.c_str() : nullptr, line.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), folder.c_str(),
                             &startup, &process) != 0;
    error = started ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) break;
  }
  if (!started) std::fprintf(stderr, "RunProgram: CreateProcessW failed with error %lu\n", error);
  CloseHandle(in);
  CloseHandle(out);
  if (err != out) CloseHandle(err);
  if (!started) {
    // As a shell reports one that cannot be run: 127 for one not found,
    // 126 for one that cannot be had.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    if (error == ERROR_DIRECTORY || !missing) return {nullptr, missing ? 127u : 126u};
    return {nullptr, 127u};
  }
  CloseHandle(process.hThread);
  return {process.hProcess, process.dwProcessId};
}

}  // namespace

std::int64_t SteadyNs()
{
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

pid_t StartProgram(const ChildSetup& setup)
{
  const Started started = Start(setup);
  if (started.Process == nullptr) throw std::runtime_error("the program cannot be started");
  CloseHandle(started.Process);
  return static_cast<pid_t>(started.Id);
}

ChildProcess::ChildProcess(const ChildSetup& setup)
{
  startNs_ = SteadyNs();
  const Started started = Start(setup);
  if (started.Process == nullptr) {
    // Ended at once, as a program that cannot be run does elsewhere.
    ChildEnd end;
    end.Status = static_cast<int>(started.Id);
    end.StartNs = startNs_;
    end.EndNs = SteadyNs();
    end_ = end;
    return;
  }
  process_ = started.Process;
  pid_ = static_cast<pid_t>(started.Id);
}

ChildProcess::~ChildProcess()
{
  if (process_ == nullptr) return;
  if (!end_) {
    TerminateProcess(process_, kKilledStatus);
    WaitForSingleObject(process_, INFINITE);
  }
  CloseHandle(process_);
}

void ChildProcess::Signal(int /*signal*/) const
{
  // Windows sends a program no signals; it is ended as by SIGKILL.
  if (!end_ && process_ != nullptr) TerminateProcess(process_, kKilledStatus);
}

std::optional<ChildEnd> ChildProcess::WaitForEnd(std::chrono::milliseconds timeout)
{
  if (end_) return end_;
  const DWORD waitMs = static_cast<DWORD>(std::clamp<std::int64_t>(timeout.count(), 0, INFINITE - 1));
  if (WaitForSingleObject(process_, waitMs) != WAIT_OBJECT_0) return std::nullopt;
  ChildEnd end;
  end.StartNs = startNs_;
  end.EndNs = SteadyNs();
  DWORD status = 0;
  GetExitCodeProcess(process_, &status);
  end.Status = static_cast<int>(status);
  PROCESS_MEMORY_COUNTERS memory{};
  if (GetProcessMemoryInfo(process_, &memory, sizeof memory) != 0) {
    end.PeakKb = static_cast<long>(memory.PeakWorkingSetSize / 1024);
  }
  end_ = end;
  return end_;
}

ChildEnd ChildProcess::Wait(std::chrono::milliseconds limit)
{
  if (const std::optional<ChildEnd> end = WaitForEnd(limit)) return *end;
  TerminateProcess(process_, kKilledStatus);
  std::optional<ChildEnd> killed;
  while (!killed) killed = WaitForEnd(std::chrono::minutes(1));
  end_->Status = -1;
  end_->TimedOut = true;
  return *end_;
}

}  // namespace tolvar::testing
