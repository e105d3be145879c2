// Our artwork in English and in Dutch: the same file but for the
// lettering. Every region but the lettered pictures is byte for byte the
// same, the pictures differ only inside the areas their lettering is
// declared to take, and those hold every language's lettering, leaving
// the pictures' other pictures alone; every character of every text is
// one the lettering has.
#include <gtest/gtest.h>

#include <algorithm>

#include "datafile/layout.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/lettering_areas.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::testing {
namespace {

using art::Language;
using art::LetteredPicture;
using art::PixelArea;

const datatool::DataFileImage& Dutch() { return ArtworkDataFileImage(Language::Dutch); }
const datatool::DataFileImage& English() { return ArtworkDataFileImage(Language::English); }

std::uint8_t PixelAt(const Picture& picture, int x, int y) { return picture[static_cast<std::size_t>(y * 320 + x)]; }

TEST(LetteringLanguages, TheFilesHaveOneLengthAndDifferOnlyInTheLetteredPictures)
{
  const std::string& dutch = ArtworkDataFileBytes(Language::Dutch);
  const std::string& english = ArtworkDataFileBytes(Language::English);
  ASSERT_EQ(dutch.size(), 869'272u);
  ASSERT_EQ(english.size(), 869'272u);
  // The pictures' byte ranges in the file: menu, game screen, Sheet,
  // information, best scores (each after its 768-byte palette).
  const std::uint32_t pictures[] = {768, 64'768 + 768, 129'536, 200'216 + 768, 264'984 + 768};
  const auto inAPicture = [&](std::size_t offset) {
    return std::any_of(std::begin(pictures), std::end(pictures),
                       [&](std::uint32_t start) { return offset >= start && offset < start + 64'000; });
  };
  std::size_t differing = 0;
  for (std::size_t i = 0; i < dutch.size(); ++i) {
    if (dutch[i] == english[i]) continue;
    ++differing;
    ASSERT_TRUE(inAPicture(i)) << "the languages differ at offset " << i << ", outside the lettered pictures";
  }
  EXPECT_GT(differing, 1000u);
}

// A point of the picture that is no lettering: a picture of its own that
// every language keeps.
struct Point {
  int X, Y;
};

struct PictureCase {
  const char* Name;
  LetteredPicture Picture;
  std::vector<Point> NoLettering;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.Name; }

class LetteredPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Which area holds (x, y), or -1.
int AreaHolding(const std::vector<PixelArea>& areas, int x, int y)
{
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (areas[i].Holds(x, y)) return static_cast<int>(i);
  }
  return -1;
}

// Where `a` and `b` differ outside the areas (the first such place, or
// empty), counting in `changed` the differences inside each area.
std::string DifferencesOutside(const Picture& a, const Picture& b, const std::vector<PixelArea>& areas,
                               std::vector<int>& changed)
{
  changed.assign(areas.size(), 0);
  std::string outside;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (PixelAt(a, x, y) == PixelAt(b, x, y)) continue;
      const int area = AreaHolding(areas, x, y);
      if (area >= 0) {
        ++changed[static_cast<std::size_t>(area)];
      } else if (outside.empty()) {
        outside = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return outside;
}

TEST_P(LetteredPictureTest, EnglishDiffersFromDutchOnlyInsideTheLetteringAreas)
{
  const std::vector<PixelArea> areas = art::LetteringAreas(GetParam().Picture);
  std::vector<int> changed;
  EXPECT_EQ(DifferencesOutside(art::PixelsOf(Dutch(), GetParam().Picture), art::PixelsOf(English(), GetParam().Picture),
                               areas, changed),
            "")
      << "the languages differ outside every area, first at that place";
  int total = 0;
  for (const int n : changed) total += n;
  EXPECT_GT(total, 50);
}

// Drawn without any text, the picture shows what is not lettering: every
// language's lettering lies inside the areas, and each area holds some.
TEST_P(LetteredPictureTest, EveryLanguagesLetteringLiesInsideTheAreasAndEachAreaHoldsSome)
{
  const std::vector<PixelArea> areas = art::LetteringAreas(GetParam().Picture);
  ASSERT_FALSE(areas.empty());
  const Picture bare = art::DrawLetteredPicture(GetParam().Picture, art::ScreenTexts{});
  std::vector<int> used(areas.size(), 0);
  for (const Language language : art::kLanguages) {
    const Picture& lettered = art::PixelsOf(ArtworkDataFileImage(language), GetParam().Picture);
    EXPECT_TRUE(lettered == art::DrawLetteredPicture(GetParam().Picture, art::TextsIn(language)));
    std::vector<int> changed;
    EXPECT_EQ(DifferencesOutside(bare, lettered, areas, changed), "")
        << art::LanguageName(language) << " letters outside every area, first at that place";
    for (std::size_t i = 0; i < areas.size(); ++i) used[i] += changed[i];
  }
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_GT(used[i], 0) << "area " << i << " (" << areas[i].X1 << "," << areas[i].Y1 << " to " << areas[i].X2 << ","
                          << areas[i].Y2 << ") holds no lettering";
  }
}

TEST_P(LetteredPictureTest, ItsAreasLieInsideThePictureApartAndLeaveItsOtherPictures)
{
  const std::vector<PixelArea> areas = art::LetteringAreas(GetParam().Picture);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const PixelArea& a = areas[i];
    EXPECT_TRUE(a.X1 >= 0 && a.Y1 >= 0 && a.X1 <= a.X2 && a.Y1 <= a.Y2 && a.X2 < 320 && a.Y2 < 200) << i;
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      const PixelArea& b = areas[j];
      EXPECT_TRUE(a.X2 < b.X1 || b.X2 < a.X1 || a.Y2 < b.Y1 || b.Y2 < a.Y1) << i << " and " << j << " overlap";
    }
  }
  for (const Point p : GetParam().NoLettering)
    EXPECT_EQ(AreaHolding(areas, p.X, p.Y), -1) << p.X << "," << p.Y << " is no lettering";
}

const PictureCase kPictures[] = {
    // The title, the snake, the apple, the key caps S and D.
    {"Menu", LetteredPicture::Menu, {{160, 40}, {100, 84}, {282, 86}, {89, 119}, {89, 176}}},
    // The icons beside the rules, the panel's rim.
    {"Information", LetteredPicture::Information, {{34, 50}, {34, 160}, {12, 100}, {307, 37}}},
    // The trophies, the table's paper.
    {"BestScoreScreen", LetteredPicture::BestScoreScreen, {{20, 20}, {300, 20}, {100, 140}}},
    // The playfield, the panel's title and emblem, the numbers' wells.
    {"GameScreen", LetteredPicture::GameScreen, {{100, 100}, {272, 30}, {272, 61}, {100, 190}, {290, 190}}},
    // Level 1, the digit strips, the boxes' rims.
    {"Sheet", LetteredPicture::Sheet, {{100, 100}, {240, 20}, {240, 40}, {221, 0}, {0, 166}, {262, 60}}},
};

INSTANTIATE_TEST_SUITE_P(LetteringLanguages, LetteredPictureTest, ::testing::ValuesIn(kPictures), CaseName());

TEST(LetteringLanguages, TheLetteringHasEveryCharacterOfEveryText)
{
  for (const Language language : art::kLanguages) {
    const art::ScreenTexts& t = art::TextsIn(language);
    std::vector<std::string_view> texts = {
        t.InformationTitle, t.InformationBack, t.BestScoresTitle, t.NameHeading, t.ScoreHeading,
        t.SteerLabel,       t.SteerKeys,       t.PauseLabel,      t.FoodCount,   t.FoodPerLevel,
        t.GameOverBox,      t.PauseBox,        t.WinBox};
    texts.insert(texts.end(), t.MenuChoices.begin(), t.MenuChoices.end());
    texts.insert(texts.end(), t.BestScoresHelp.begin(), t.BestScoresHelp.end());
    texts.insert(texts.end(), t.NumberLabels.begin(), t.NumberLabels.end());
    for (const auto& rule : t.Rules) texts.insert(texts.end(), rule.begin(), rule.end());
    for (const std::string_view text : texts) {
      for (const char c : text) {
        if (c == '*') continue;  // the gold's marks
        EXPECT_EQ(art::FindLetteringGlyph(c).Character, c)
            << art::LanguageName(language) << " \"" << text << "\": no glyph for '" << c << "'";
      }
    }
  }
}

}  // namespace
}  // namespace tolvar::testing
