// What players take for granted of a window: the pointer out of the way
// in fullscreen and when it rests, a smallest size, and screenshots in the
// pictures folder with their path said where the player looks.
#include <gtest/gtest.h>

#include <thread>

#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

constexpr auto kTimeForAPointerToShow = std::chrono::milliseconds(400);

class WindowMannersTest : public TolvarWindowTest {
 protected:
  // The title tells the screenshot's path, then goes back to the name alone.
  void ExpectTitleTellsThenGoesBack(const std::filesystem::path& shot)
  {
    const std::string told = "Tolvar: screenshot " + shot.string();
    EXPECT_TRUE(PollUntil([&] { return x_.Title(GameWindow()) == told; })) << x_.Title(GameWindow());
    EXPECT_TRUE(PollUntil([&] { return x_.Title(GameWindow()) == "Tolvar"; })) << x_.Title(GameWindow());
  }
};

TEST_F(WindowMannersTest, ThePointerHidesWhenItRestsAndInFullscreen)
{
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  x_.MovePointer(GameWindow(), 200, 200);
  EXPECT_TRUE(PollUntil([&] { return !x_.PointerHidden(); })) << "the pointer does not show when it moves";
  // Two seconds after it last moved.
  EXPECT_TRUE(PollUntil([&] { return x_.PointerHidden(); })) << "the resting pointer stays";
  x_.MovePointer(GameWindow(), 300, 250);
  EXPECT_TRUE(PollUntil([&] { return !x_.PointerHidden(); }));

  PressKeys({"F11"});
  EXPECT_TRUE(PollUntil([&] { return x_.PointerHidden(); })) << "the pointer shows in fullscreen";
  x_.MovePointer(GameWindow(), 100, 100);
  std::this_thread::sleep_for(kTimeForAPointerToShow);
  EXPECT_TRUE(x_.PointerHidden()) << "a moved pointer shows in fullscreen";
  LeaveWithD();
}

TEST_F(WindowMannersTest, TheWindowIsNeverSmallerThanThreeTwentyByTwoForty)
{
  StartTolvar("software", false, {"--size", "100x100"});
  ASSERT_TRUE(AwaitKeyWait());
  EXPECT_EQ(x_.Size(GameWindow()), (std::pair<int, int>{320, 240}));
  EXPECT_EQ(x_.MinimumSize(GameWindow()), (std::pair<int, int>{320, 240}));
  // Without a window manager to refuse it, the window takes itself back.
  x_.MoveResize(GameWindow(), 0, 0, 200, 150);
  EXPECT_TRUE(PollUntil([&] {
    return x_.Size(GameWindow()) == std::pair<int, int>{320, 240};
  })) << x_.Size(GameWindow()).first
      << "x" << x_.Size(GameWindow()).second;
  x_.MoveResize(GameWindow(), 0, 0, 500, 200);
  EXPECT_TRUE(PollUntil([&] { return x_.Size(GameWindow()) == std::pair<int, int>{500, 240}; }));
  LeaveWithD();
}

TEST_F(WindowMannersTest, ScreenshotsGoToThePicturesFolderThatXdgUserDirsNames)
{
  std::filesystem::create_directories(ConfigHome());
  WriteFileBytes(ConfigHome() / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"F12"});
  const std::filesystem::path shot = Home() / "Bilder" / "Tolvar" / "tolvar-shot-001.png";
  EXPECT_TRUE(PollUntil([&] { return std::filesystem::exists(shot); }));
  ExpectTitleTellsThenGoesBack(shot);
  const std::string errors = ErrorOutput();
  EXPECT_NE(errors.find("tolvar: screenshot " + shot.string() + " and " +
                        (shot.parent_path() / "tolvar-shot-001-1600x1200.png").string()),
            std::string::npos)
      << errors;
  EXPECT_FALSE(std::filesystem::exists(PicturesFolder()));
  LeaveWithD();
}

TEST_F(WindowMannersTest, WithNoHomeToWriteInScreenshotsGoToTheCurrentFolder)
{
  // A home that is a file: no pictures folder can be made in it.
  std::filesystem::remove_all(Home());
  WriteFileBytes(Home(), "");
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"F12"});
  const std::filesystem::path shot = Folder() / "tolvar-shot-001.png";
  EXPECT_TRUE(PollUntil([&] { return std::filesystem::exists(shot); }));
  ExpectTitleTellsThenGoesBack(std::filesystem::canonical(Folder()) / "tolvar-shot-001.png");
  LeaveWithD();
}

}  // namespace
}  // namespace tolvar::testing
