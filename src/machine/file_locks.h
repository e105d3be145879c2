// The lock on a shared file. Programs that share the data file take it
// before they read what they will write back, and give it back once that
// is written, so that no two of them interleave their reads and writes
// (what SHARE's lock of a file region, DOS function 5Ch, was for). It is
// advisory: only programs that ask for it wait for it.
//
// A program that replaces the file whole (tolvar-data relabel, or make
// and pack with --force) renames its new file in while it holds the lock
// of the old one. So a lock, once held, is held on the file at the name:
// where another file has taken that name meanwhile, the open file is
// closed, the name opened again and its lock taken, as often as needed.
//
// The host supplies it (Host::LockFile): by default the host system's lock
// on the open file; the page's host, whose files are copies of the ones
// its browser keeps, its own. Each service checks its outcome and stops
// the program through FatalIoError, naming the caller's place.
#pragma once

#include "machine/dos_files.h"
#include "machine/source_place.h"

namespace tolvar {

// Waits while another program holds the file's lock, then holds it; the
// file open in `file` is then the one at its name (opened again if need
// be).
void LockFile(File& file, SourcePlace site = SourcePlace::current());
// Gives the lock back; the file stays open.
void UnlockFile(File& file, SourcePlace site = SourcePlace::current());

}  // namespace tolvar
