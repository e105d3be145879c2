// The real tolvar in a window on a display of the test's own, in a fresh
// folder with a data file, and what a player sees of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "imaging/png_file.h"
#include "support/host_event_reader.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "x_display.h"

namespace tolvar::testing {

inline constexpr auto kProgramEndWait = std::chrono::seconds(30);
// The window's random seed in the tests, so that a game's food lies where
// tolvar-run --seed puts it.
inline constexpr int kWindowSeed = 1;
// How the title of a replay's window begins.
inline constexpr const char* kReplayTitle = "Tolvar: Replay ";

// Where the picture lies in a window of this size: 4:3, centred.
struct PictureArea {
  int X, Y, Width, Height;
};
PictureArea PictureAreaOf(int windowWidth, int windowHeight);

// The window's picture read back at the centre of each of the 320 × 200
// pixels of the picture area.
RgbImage SampleDisplay(const RgbImage& window, const PictureArea& area);

// How many pixels differ, and where the first one is.
std::string DescribeDifference(const RgbImage& seen, const RgbImage& expected);
bool SamePicture(const RgbImage& a, const RgbImage& b);

// Runs tolvar-run with `script` in `folder`, on a copy of the data file.
void RunRunner(const std::filesystem::path& dataFile, const std::string& script, const std::filesystem::path& folder);

// tolvar-run's picture after a script, in a folder of its own with a copy
// of the data file; the script must end the program.
RgbImage RunnerSnapshot(const std::filesystem::path& dataFile, const std::string& scriptBeforeSnap,
                        const std::string& scriptAfterSnap = "key d\n");

// The part of a picture inside a rectangle.
RgbImage Crop(const RgbImage& image, int x, int y, int width, int height);

// Whether every pixel of the window outside the picture's place is black.
bool BarsAreBlack(const RgbImage& window, const PictureArea& area);

class TolvarWindowTest : public ::testing::Test {
 protected:
  TolvarWindowTest();

  std::filesystem::path DataFile() const { return folder_ / "TOLVAR.DAT"; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  // The player's home and settings folders of the test's own (HOME,
  // XDG_CONFIG_HOME), and where F12's screenshots go in it.
  std::filesystem::path Home() const { return folder_ / "home"; }
  std::filesystem::path ConfigHome() const { return folder_ / "config"; }
  std::filesystem::path SettingsFile() const { return ConfigHome() / "tolvar" / "tolvar.conf"; }
  std::filesystem::path PicturesFolder() const { return Home() / "Pictures" / "Tolvar"; }
  std::string ConsoleOutput() const;
  std::string ErrorOutput() const;

  // Starts tolvar in the folder with the random seed kWindowSeed;
  // `renderer` names SDL's render driver (empty: SDL's own choice). The
  // message box at the end is left out unless asked for.
  void StartTolvar(const std::string& renderer = "software", bool messageBox = false,
                   const std::vector<std::string>& arguments = {});
  // Until the program waits for a keystroke with none waiting, the next
  // time it does: its own sign that it listens. False (and a failure) when
  // it does not within the timeout. Its machine time in `at`.
  bool AwaitKeyWait(std::chrono::milliseconds timeout = kWindowWait, MachineTime* at = nullptr);
  // How many times the program waited for a key in its whole run: the
  // channel read to its end, so only once the program has ended.
  int KeyWaitsInAll();
  // Until standard error holds `text`: what the window host writes when it
  // has done something of its own (a screenshot).
  bool AwaitErrorText(const std::string& text, std::chrono::milliseconds timeout = kWindowWait);
  // The game's window, once it is mapped.
  XWindow GameWindow();
  RgbImage Displayed();
  bool WaitForDisplay(const RgbImage& expected, std::chrono::milliseconds timeout = kWindowWait);
  void PressKeys(const std::vector<std::string>& keysyms);
  // Characters typed as a desktop types them (UTF-8).
  void TypeText(const std::string& text);
  // A key held down, and let go.
  void HoldDown(const std::string& keysym);
  void LetGo(const std::string& keysym);
  // Holds a key down (the program waiting for one) until the program has
  // taken it and `repeats` of its typematic repeats, each at its time in
  // machine time counted from the moment the key was taken; then lets it
  // go. That moment, or -1 (and a failure).
  MachineTime HoldForRepeats(const std::string& keysym, int repeats);
  std::optional<ChildEnd> WaitForEnd(std::chrono::milliseconds timeout = kProgramEndWait);
  // Until the program ends, and that it ended by itself with `status`
  // (standard error in the failure). False (and a failure) when it did not
  // end within kProgramEndWait.
  bool AwaitEnd(int status = 0);
  // D at the menu, as a player leaves: the program ends with status 0.
  bool LeaveWithD();

  // What a test gives the next StartTolvar besides: variables, and the
  // descriptors they name.
  std::vector<std::pair<std::string, std::string>> moreEnvironment_;
  std::vector<int> moreInherited_;

  XvfbServer server_;
  XClient x_;
  TempDir folder_;
  std::unique_ptr<HostEventReader> events_;
  std::unique_ptr<ChildProcess> tolvar_;
  std::optional<XWindow> window_;
  bool replayWindow_ = false;  // started with --replay or --watch
};

}  // namespace tolvar::testing
