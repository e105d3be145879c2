// The host: whatever drives the virtual PC from outside (a window, the
// headless runner). It tells the time, sleeps, shows what the display shows,
// prints the console, and hands keystrokes and a quit request to the machine.
// Hosts hold no game logic.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "machine/keystroke.h"
#include "machine/machine_time.h"
#include "machine/palette.h"

namespace tolvar {

enum class VideoMode : std::uint8_t { Text80x25 = 0x03, Graphics320x200 = 0x13 };

// What the display shows: screen memory seen through the colour registers.
struct DisplayFrame {
  VideoMode Mode;
  std::span<const std::uint8_t> Screen;  // 64,000 bytes, row by row
  const Palette& Dac;                    // 6-bit values
};

// The machine as a host sees it: where its input goes, what its display
// shows, and which of its waits this is.
class MachineLink {
 public:
  virtual void PressKey(Keystroke key) = 0;
  virtual void RequestQuit() = 0;
  virtual DisplayFrame Display() const = 0;
  virtual int KeystrokesWaiting() const = 0;
  // How many waits the machine has handed to the host, this one included:
  // during the n-th call of WaitUntil, n. With the machine time at which a
  // wait ends, it names the exact point at which input reaches the program.
  virtual std::uint64_t Polls() const = 0;

 protected:
  ~MachineLink() = default;
};

// Why the machine waits: for time only, or for a keystroke (the program is
// blocked on the keyboard and nothing but input can wake it).
enum class WaitReason { Time, Key };

// Taking a file's lock (waiting while another program holds it), or giving
// it back.
enum class FileLock { Take, Give };

class Host {
 public:
  virtual ~Host() = default;

  // Machine time now. Never goes backwards.
  virtual MachineTime Now() = 0;

  // Blocks until Now() >= deadline (kForever: no deadline), or returns
  // earlier once it has handed input to the machine. Input is handed over
  // only here; the machine takes it when the wait returns, at Now() then.
  virtual void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) = 0;

  // Whether Present is worth calling; a headless host reads the machine
  // directly and wants none.
  virtual bool WantsFrames() const { return false; }
  virtual void Present(const DisplayFrame& /*frame*/) {}

  // Bytes the program writes to the console (code page 437, CR LF line
  // ends). Returns 0, or a DOS error number when the write failed.
  virtual int ConsoleWrite(std::string_view bytes) = 0;

  // The lock on a file the machine has open (its handle), which every
  // program sharing the file takes before it reads what it will write
  // back (machine/file_locks.h). Returns 0, or a DOS error number. By
  // default the host system's own lock on the file, for every host whose
  // files are the system's; a host that keeps them otherwise supplies its
  // own.
  virtual int LockFile(int handle, FileLock action);
};

}  // namespace tolvar
