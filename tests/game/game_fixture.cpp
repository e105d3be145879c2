/*
 * Sets up a machine in a folder that holds a pattern data file, points the globals Sheet and
 * GameScreen at the fixture's own pictures, and puts the game screen and level 1 in place. A test
 * then lays or moves the snake's nodes in GameState and compares pixels read from screen memory
 * with a sprite laid over the Sheet's background. The globals outlive the fixture, so its
 * destructor resets them.
 */
#include "game/game_fixture.h"

#include <algorithm>

#include "datafile/layout.h"
#include "datafile/level_loading.h"
#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/sprites.h"
#include "game/snake.h"
#include "machine/heap.h"
#include "machine/video.h"
#include "support/pattern_data_file.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

const TempDir& Folder()
{
  // Made at the first call and kept until the program exits, so all fixtures of a run share one
  // folder.
  static const TempDir dir;
  return dir;
}

MachineConfig InFolder()
{
  MachineConfig config;
  config.CurrentDirectory = Folder().Path();
  return config;
}

}  // namespace

// The base is built before any member, so its configuration has to come from outside the object.
GameTest::GameTest() : MachineTest(InFolder()), file_(PatternDataFile())
{
  WriteFileBytes(Folder() / "TOLVAR.DAT", file_);
  std::copy_n(file_.begin() + kSheetOffset, kPictureBytes, sheet_.begin());
  std::copy_n(file_.begin() + kGameScreenRecordOffset + kPaletteBytes, kPictureBytes, gameScreen_.begin());
  Sheet = &sheet_;
  GameScreen = &gameScreen_;
  GameState = {};
  SetVideoMode(kGraphicsMode);
  std::copy(gameScreen_.begin(), gameScreen_.end(), ScreenMemory());
  LoadLevel(1);
}

GameTest::~GameTest()
{
  Sheet = nullptr;
  GameScreen = nullptr;
  GameState = {};  // its nodes lived in this machine's heap
}

void GameTest::LaySnake(const std::vector<Cell>& tailToHead)
{
  FreeSnake(GameState.Snake);
  SnakeNode* list = nullptr;
  // Built from the head backwards, each new node pointing at the one before it: {20,30}, {20,29}
  // makes the head 20,29 first and ends with the tail 20,30 in front.
  for (auto it = tailToHead.rbegin(); it != tailToHead.rend(); ++it) list = NewSnakeNode(it->Row, it->Col, list);
  GameState.Snake = list;
  GameState.SnakeLength = static_cast<std::uint16_t>(tailToHead.size());
}

void GameTest::MoveSnakeTo(const std::vector<Cell>& tailToHead)
{
  // Taken before the loop overwrites the tail node; the snake must have at least one node.
  GameState.OldTail = {GameState.Snake->Row, GameState.Snake->Col};
  SnakeNode* node = GameState.Snake;
  for (const Cell& cell : tailToHead) {
    ASSERT_NE(node, nullptr) << "more cells than nodes";
    node->Row = cell.Row;
    node->Col = cell.Col;
    node = node->Next;
  }
  ASSERT_EQ(node, nullptr) << "fewer cells than nodes";
}

std::vector<Cell> GameTest::SnakeCells() const
{
  std::vector<Cell> cells;
  for (const SnakeNode* node = GameState.Snake; node != nullptr; node = node->Next)
    cells.push_back({node->Row, node->Col});
  return cells;
}

SnakeNode* GameTest::Head() const
{
  SnakeNode* node = GameState.Snake;
  while (node != nullptr && node->Next != nullptr) node = node->Next;
  return node;
}

CellPixels GameTest::ScreenCell(Cell cell) const
{
  CellPixels pixels{};
  for (int i = 0; i < 16; ++i) pixels[i] = Pixel(CellScreenX(cell.Col) + i % 4, CellScreenY(cell.Row) + i / 4);
  return pixels;
}

CellPixels GameTest::Background(Cell cell) const
{
  CellPixels pixels{};
  // Cells count from 1 and are 4 pixels wide and high: row 20, column 27 starts at x 104, y 76 of
  // the Sheet.
  for (int i = 0; i < 16; ++i) pixels[i] = sheet_[(4 * (cell.Row - 1) + i / 4) * 320 + 4 * (cell.Col - 1) + i % 4];
  return pixels;
}

CellPixels GameTest::Over(const std::uint8_t* sprite, const CellPixels& under)
{
  CellPixels pixels = under;
  for (int i = 0; i < 16; ++i) {
    if (sprite[i] != 0) pixels[i] = sprite[i];
  }
  return pixels;
}

CellPixels GameTest::HeadOnBackground(Cell cell, std::uint8_t direction) const
{
  // Directions count from 1 and a sprite takes 16 bytes, so direction 3 starts at byte 32.
  return Over(&HeadSprites[16 * (direction - 1)], Background(cell));
}

CellPixels GameTest::BodyOnBackground(Cell cell) const { return Over(BodySprite.data(), Background(cell)); }

std::string GameTest::Screen() const
{
  // The length is given because a pixel of 0 would otherwise end the string.
  return std::string(reinterpret_cast<const char*>(ScreenMemory()), kScreenBytes);
}

std::uint8_t GameTest::Pixel(int x, int y) const { return ScreenMemory()[y * 320 + x]; }

std::vector<std::pair<int, int>> GameTest::Differences(const std::string& a, const std::string& b)
{
  std::vector<std::pair<int, int>> changed;
  for (int i = 0; i < kScreenBytes; ++i) {
    if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) changed.emplace_back(i % 320, i / 320);
  }
  return changed;
}

}  // namespace tolvar::testing
