/*
 * Runs tolvar as a child process on the test's own display server, sends it keys through xdotool
 * and compares what its window shows with pictures from tolvar-run. StartTolvar comes first: it
 * sets up the process, its output files and the event channel that the waiting methods read. A
 * window grab is cut to its 4:3 picture area and sampled down to the machine's screen size, which
 * makes it comparable, pixel by pixel, with a runner's snapshot. Both programs get the same seed.
 * Most helpers record a test failure themselves and also return a value that lets the caller stop.
 */
#include "tolvar_window_fixture.h"

#include <algorithm>
#include <sstream>

#include "host/common/host_events.h"
#include "host/window/window_host.h"
#include "keys/typematic.h"
#include "machine/video.h"
#include "support/pattern_data_file.h"

namespace tolvar::testing {

namespace {

constexpr auto kRunnerWait = std::chrono::seconds(60);

}  // namespace

// Finds the largest 4:3 area, centred in the window. The shapes are compared by cross-multiplying,
// which avoids rounding. A window of 1000x600 is too wide (3000 >= 2400) and gives a width of 800
// with bars of 100 at the sides; 600x600 is too tall and gives a height of 450 with bars of 75
// above and below.
PictureArea PictureAreaOf(int windowWidth, int windowHeight)
{
  if (windowWidth * 3 >= windowHeight * 4) {
    const int width = windowHeight * 4 / 3;
    return {(windowWidth - width) / 2, 0, width, windowHeight};
  }
  const int height = windowWidth * 3 / 4;
  return {0, (windowHeight - height) / 2, windowWidth, height};
}

// Takes one window pixel for each machine pixel, from the middle of the area that machine pixel
// covers, so blending at the edges matters least. If the area is twice as wide as the screen, x =
// 0 reads column 1 and x = 1 reads column 3. The result is empty when there is nothing to sample.
RgbImage SampleDisplay(const RgbImage& window, const PictureArea& area)
{
  RgbImage sampled;
  // A grab that failed (the window between sizes, say) is empty.
  if (area.Width <= 0 || area.Height <= 0) return sampled;
  // Keeps the loop inside the grab's pixels when the area was worked out for a larger window.
  if (window.Width < area.X + area.Width || window.Height < area.Y + area.Height) return sampled;
  sampled.Width = kScreenWidth;
  sampled.Height = kScreenHeight;
  sampled.Pixels.resize(kScreenWidth * kScreenHeight * 3);
  for (int y = 0; y < kScreenHeight; ++y) {
    const int wy = area.Y + (2 * y + 1) * area.Height / (2 * kScreenHeight);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int wx = area.X + (2 * x + 1) * area.Width / (2 * kScreenWidth);
      for (int c = 0; c < 3; ++c) {
        sampled.Pixels[static_cast<std::size_t>((y * kScreenWidth + x) * 3 + c)] =
            window.Pixels[static_cast<std::size_t>((wy * window.Width + wx) * 3 + c)];
      }
    }
  }
  return sampled;
}

// The match is exact, with no tolerance for colour. Two empty images are equal as well, so the
// expected picture has to be a real one.
bool SamePicture(const RgbImage& a, const RgbImage& b)
{
  return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

std::string DescribeDifference(const RgbImage& seen, const RgbImage& expected)
{
  std::ostringstream text;
  // Sizes come first because the loop below uses the width and height of `seen` to index both
  // images.
  if (seen.Width != expected.Width || seen.Height != expected.Height) {
    text << "size " << seen.Width << "x" << seen.Height << ", expected " << expected.Width << "x" << expected.Height;
    return text.str();
  }
  int differing = 0;
  int firstX = -1;
  int firstY = -1;
  for (int i = 0; i < seen.Width * seen.Height; ++i) {
    const auto at = static_cast<std::size_t>(3 * i);
    if (!std::equal(seen.Pixels.begin() + at, seen.Pixels.begin() + at + 3, expected.Pixels.begin() + at)) {
      // The count is raised after the test, so only the first differing pixel in reading order
      // stores its position. With a width W, i = W + 5 becomes (5, 1).
      if (differing++ == 0) {
        firstX = i % seen.Width;
        firstY = i / seen.Width;
      }
    }
  }
  text << differing << " pixels differ";
  if (differing > 0) {
    const auto at = static_cast<std::size_t>(3 * (firstY * seen.Width + firstX));
    // The int{} makes the colour values print as numbers; a stream would write bytes as
    // characters.
    text << ", the first at (" << firstX << ", " << firstY << "): seen " << int{seen.Pixels[at]} << ","
         << int{seen.Pixels[at + 1]} << "," << int{seen.Pixels[at + 2]} << " expected " << int{expected.Pixels[at]}
         << "," << int{expected.Pixels[at + 1]} << "," << int{expected.Pixels[at + 2]};
  }
  return text.str();
}

// Works on a copy of the data file, so the caller's own file is not touched by the run. The script
// is named relative to `folder`, which is also where the program runs. Passing kWindowSeed, as
// StartTolvar does, is what lets the pictures of the two programs agree.
void RunRunner(const std::filesystem::path& dataFile, const std::string& script, const std::filesystem::path& folder)
{
  std::filesystem::copy_file(dataFile, folder / "TOLVAR.DAT", std::filesystem::copy_options::overwrite_existing);
  WriteFileBytes(folder / "script.txt", script);
  ChildSetup setup;
  setup.Arguments = {TOLVAR_RUN_PATH, "--seed", std::to_string(kWindowSeed), "--script", "script.txt"};
  setup.Folder = folder;
  const int status = RunProgram(setup, kRunnerWait).Status;
  EXPECT_EQ(status, 0) << "tolvar-run";
}

// Returns the picture at the point between the two scripts. The snap command is appended directly,
// so scriptBeforeSnap must be empty or end in a line break. The image is read into memory before
// the temporary folder goes away on return.
RgbImage RunnerSnapshot(const std::filesystem::path& dataFile, const std::string& scriptBeforeSnap,
                        const std::string& scriptAfterSnap)
{
  TempDir folder;
  RunRunner(dataFile, scriptBeforeSnap + "snap snapshot.png\n" + scriptAfterSnap, folder.Path());
  RgbImage snapshot;
  const std::string error = ReadRgbPng(folder / "snapshot.png", snapshot);
  EXPECT_EQ(error, "");
  return snapshot;
}

// A part that does not lie wholly within the image gives an empty result, not a smaller one.
RgbImage Crop(const RgbImage& image, int x, int y, int width, int height)
{
  RgbImage part;
  if (x < 0 || y < 0 || x + width > image.Width || y + height > image.Height) return part;
  part.Width = width;
  part.Height = height;
  for (int row = y; row < y + height; ++row) {
    const auto from = image.Pixels.begin() + (static_cast<std::ptrdiff_t>(row) * image.Width + x) * 3;
    part.Pixels.insert(part.Pixels.end(), from, from + static_cast<std::ptrdiff_t>(width) * 3);
  }
  return part;
}

bool BarsAreBlack(const RgbImage& window, const PictureArea& area)
{
  // A failed grab has no bars to judge; calling it black would end a poll too early.
  if (window.Width == 0) return false;
  for (int y = 0; y < window.Height; ++y) {
    for (int x = 0; x < window.Width; ++x) {
      const bool inside = x >= area.X && x < area.X + area.Width && y >= area.Y && y < area.Y + area.Height;
      if (inside) continue;
      const auto at =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(window.Width) + static_cast<std::size_t>(x)) * 3;
      if (window.Pixels[at] != 0 || window.Pixels[at + 1] != 0 || window.Pixels[at + 2] != 0) return false;
    }
  }
  return true;
}

// x_ is built from the name of server_, so server_ must be declared before it in the class. A data
// file is in place before each test body runs, and a test that wants a bad one spoils it before
// the start.
TolvarWindowTest::TolvarWindowTest() : x_(server_.Name()) { WritePatternDataFile(DataFile()); }

std::string TolvarWindowTest::ConsoleOutput() const { return ReadFileBytes(folder_ / "stdout.txt"); }
std::string TolvarWindowTest::ErrorOutput() const { return ReadFileBytes(folder_ / "stderr.txt"); }

// Can be called again for another run in the same test, once the last program has ended or is
// about to. What belongs to a single run, the window, the event reader and the process, is
// replaced here.
void TolvarWindowTest::StartTolvar(const std::string& renderer, bool messageBox,
                                   const std::vector<std::string>& arguments)
{
  // A window of an earlier run may outlive its program for a moment in the
  // display server; it must not be taken for the new one.
  if (tolvar_) {
    EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar")) << "the last run's window stays";
    EXPECT_TRUE(x_.WaitUntilNoWindow(kReplayTitle, kWindowWait, true)) << "the last replay's window stays";
  }
  window_.reset();
  // A replay's window says in its title how it plays.
  replayWindow_ = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument.starts_with("--replay") || argument.starts_with("--watch");
  });
  ChildSetup setup;
  setup.Arguments = {TOLVAR_PATH};
  setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
  setup.Folder = folder_.Path();
  // For the sanitized build: an OpenGL driver leaks from a library it has
  // unloaded by the time of the report, which no suppression can name, so
  // leaks are looked for wherever no OpenGL is loaded: the CPU's drawing,
  // and tolvar's own choice, which under Xvfb (no direct rendering) never
  // tries OpenGL.
  const bool openGl = !renderer.empty() && renderer != "software";
  const std::string leaks =
      openGl ? "detect_leaks=0" : "suppressions=" TOLVAR_LEAK_SUPPRESSIONS ":print_suppressions=0";
  std::error_code ignored;  // a test may put a file there
  std::filesystem::create_directories(Home(), ignored);
  setup.Environment = {{"DISPLAY", server_.Name()},
                       {"LSAN_OPTIONS", leaks},
                       {"HOME", Home().string()},
                       {"XDG_CONFIG_HOME", ConfigHome().string()}};
  if (!renderer.empty()) setup.Environment.emplace_back("SDL_RENDER_DRIVER", renderer);
  // With these gone, SDL is not steered to a Wayland session or another video driver and can use
  // the X server named in DISPLAY.
  setup.Unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // A message box waits for its button and would hold up the end of the run, so it is switched off
  // unless the test is about it.
  if (messageBox) {
    setup.Unset.emplace_back(kNoMessageBoxVariable);
  } else {
    setup.Environment.emplace_back(kNoMessageBoxVariable, "1");
  }
  setup.Output = folder_ / "stdout.txt";
  setup.Errors = folder_ / "stderr.txt";
  events_ = std::make_unique<HostEventReader>();
  // The child needs both the open descriptor and its number, which travels in the environment
  // variable below.
  setup.Inherited = {events_->WriteEnd()};
  setup.Environment.emplace_back(kEventFdVariable, std::to_string(events_->WriteEnd()));
  setup.Environment.emplace_back(kSeedVariable, std::to_string(kWindowSeed));
  setup.Environment.insert(setup.Environment.end(), moreEnvironment_.begin(), moreEnvironment_.end());
  setup.Inherited.insert(setup.Inherited.end(), moreInherited_.begin(), moreInherited_.end());
  tolvar_ = std::make_unique<ChildProcess>(setup);
  // Only after the child has started, as it inherits this end. If it stayed open here, the channel
  // would never reach its end and KeyWaitsInAll would run into its timeout.
  events_->CloseWriteEnd();
}

// Takes the next key wait from the channel, so calls follow the program step by step. `at` may be
// null and is written only on success.
bool TolvarWindowTest::AwaitKeyWait(std::chrono::milliseconds timeout, MachineTime* at)
{
  if (!events_) {
    ADD_FAILURE() << "tolvar was not started";
    return false;
  }
  const std::optional<MachineTime> waited = events_->NextKeyWait(timeout);
  if (!waited) {
    ADD_FAILURE() << "tolvar did not wait for a key; stderr: " << ErrorOutput();
    return false;
  }
  if (at != nullptr) *at = *waited;
  return true;
}

// Reads until the channel closes, so it is for a program that has ended or is about to. The -1
// cannot be mistaken for a count.
int TolvarWindowTest::KeyWaitsInAll()
{
  if (!events_) {
    ADD_FAILURE() << "tolvar was not started";
    return -1;
  }
  if (!events_->ReadToEnd(kProgramEndWait)) {
    ADD_FAILURE() << "tolvar did not close its event channel";
    return -1;
  }
  const std::vector<HostEvent>& seen = events_->Seen();
  return static_cast<int>(
      std::count_if(seen.begin(), seen.end(), [](const HostEvent& e) { return e.What == "key-wait"; }));
}

bool TolvarWindowTest::AwaitErrorText(const std::string& text, std::chrono::milliseconds timeout)
{
  const bool written = PollUntil([&] { return ErrorOutput().find(text) != std::string::npos; }, timeout);
  if (!written) ADD_FAILURE() << "stderr does not say \"" << text << "\" but: " << ErrorOutput();
  return written;
}

// Remembers the window between calls and searches again only when it is gone. Returns 0 after
// recording a failure.
XWindow TolvarWindowTest::GameWindow()
{
  // SDL may make the window again as it picks its renderer: a window that
  // is gone is looked for anew.
  if (window_ && !x_.Exists(*window_)) window_.reset();
  if (!window_) {
    window_ = replayWindow_ ? x_.WaitForWindow(kReplayTitle, kWindowWait, true) : x_.WaitForWindow("Tolvar");
    if (!window_) {
      ADD_FAILURE() << "no window titled " << (replayWindow_ ? kReplayTitle : "Tolvar")
                    << " appeared; stderr: " << ErrorOutput();
      return 0;
    }
  }
  return *window_;
}

RgbImage TolvarWindowTest::Displayed()
{
  const XWindow window = GameWindow();
  const RgbImage grabbed = x_.Grab(window);
  // The area comes from the size of the grab, not from a separate question to the server, so a
  // resize in between cannot make the two disagree.
  return SampleDisplay(grabbed, PictureAreaOf(grabbed.Width, grabbed.Height));
}

bool TolvarWindowTest::WaitForDisplay(const RgbImage& expected, std::chrono::milliseconds timeout)
{
  // Lives outside the poll so that the failure message can describe the last picture seen.
  RgbImage seen;
  const bool shown = PollUntil(
      [&] {
        seen = Displayed();
        return SamePicture(seen, expected);
      },
      timeout);
  if (!shown) ADD_FAILURE() << "the window does not show the expected picture: " << DescribeDifference(seen, expected);
  return shown;
}

// xdotool sends keys to whichever window has the focus, hence the Focus first. The keys go in one
// call and are pressed in the order given.
void TolvarWindowTest::PressKeys(const std::vector<std::string>& keysyms)
{
  x_.Focus(GameWindow());
  std::vector<std::string> arguments = {"key"};
  arguments.insert(arguments.end(), keysyms.begin(), keysyms.end());
  EXPECT_EQ(Xdotool(server_.Name(), arguments), 0) << "xdotool key";
}

void TolvarWindowTest::TypeText(const std::string& text)
{
  x_.Focus(GameWindow());
  EXPECT_EQ(Xdotool(server_.Name(), {"type", "--delay", "60", text}), 0) << "xdotool type";
}

// The key stays down until LetGo is called with the same keysym.
void TolvarWindowTest::HoldDown(const std::string& keysym)
{
  x_.Focus(GameWindow());
  EXPECT_EQ(Xdotool(server_.Name(), {"keydown", keysym}), 0) << "xdotool keydown";
}

void TolvarWindowTest::LetGo(const std::string& keysym)
{
  x_.Focus(GameWindow());
  EXPECT_EQ(Xdotool(server_.Name(), {"keyup", keysym}), 0) << "xdotool keyup";
}

// The first key wait after the press gives the starting time, and each later one must fall exactly
// on TypematicRepeatTime for repeat 0, 1 and so on. Earlier key waits must have been taken
// already, or one of them would pass for the press. The key is let go even when a wait fails; the
// result is then -1.
MachineTime TolvarWindowTest::HoldForRepeats(const std::string& keysym, int repeats)
{
  HoldDown(keysym);
  MachineTime pressedAt = -1;
  bool taken = AwaitKeyWait(kWindowWait, &pressedAt);
  for (int repeat = 0; taken && repeat < repeats; ++repeat) {
    MachineTime repeatedAt = 0;
    taken = AwaitKeyWait(kWindowWait, &repeatedAt);
    EXPECT_EQ(repeatedAt, TypematicRepeatTime(pressedAt, repeat)) << "repeat " << repeat;
  }
  LetGo(keysym);
  return taken ? pressedAt : -1;
}

// Needs an earlier StartTolvar, as there is no process to wait for before it.
std::optional<ChildEnd> TolvarWindowTest::WaitForEnd(std::chrono::milliseconds timeout)
{
  return tolvar_->WaitForEnd(timeout);
}

// The result says only that the program ended. A signal or a wrong status is recorded as a failure
// but still returns true.
bool TolvarWindowTest::AwaitEnd(int status)
{
  const std::optional<ChildEnd> end = WaitForEnd();
  if (!end) {
    ADD_FAILURE() << "tolvar did not end; stderr: " << ErrorOutput();
    return false;
  }
  EXPECT_EQ(end->Signal, 0) << "stderr: " << ErrorOutput();
  EXPECT_EQ(end->Status, status) << "stderr: " << ErrorOutput();
  return true;
}

bool TolvarWindowTest::LeaveWithD()
{
  PressKeys({"d"});
  return AwaitEnd(0);
}

}  // namespace tolvar::testing
