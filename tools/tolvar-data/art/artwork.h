// Our own artwork: every region of the data file that `tolvar-data make`
// writes, its lettering in one language.
#pragma once

#include <memory>
#include <vector>

#include "machine/video.h"
#include "tolvar-data/art/canvas.h"
#include "tolvar-data/art/language.h"
#include "tolvar-data/art/lettering_areas.h"
#include "tolvar-data/art/screen_texts.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::art {

using datatool::Background;
using datatool::DataFileImage;
using datatool::LevelRecord;
using datatool::PictureRecord;

// The pictures with lettering are drawn with the texts of one language
// (TextsIn), laid out alike for every language's.
PictureRecord MakeMenuPicture(const ScreenTexts& texts);
PictureRecord MakeInformationPicture(const ScreenTexts& texts);
PictureRecord MakeBestScorePicture(const ScreenTexts& texts);
// Level n, 1..15: its palette and playfield background.
LevelRecord MakeLevel(int levelNumber);
// The frame and panel around the playfield, with level 1 in it.
PictureRecord MakeGameScreen(const LevelRecord& firstLevel, const ScreenTexts& texts);
// Level 1's background, the digit images and the three boxes; the
// game-over box with the Enter key beside its text, unless asked for as
// our artwork had it before (without).
Picture MakeSheet(const LevelRecord& firstLevel, const ScreenTexts& texts, bool enterKey = true);
BestScoreTable MakeStartingBestScores();

std::unique_ptr<DataFileImage> MakeArtwork(Language language);

// Where each picture above letters its texts, in every language: outside
// these areas it is the same whatever its texts.
std::vector<PixelArea> MenuLetteringAreas();
std::vector<PixelArea> InformationLetteringAreas();
std::vector<PixelArea> BestScoreLetteringAreas();
std::vector<PixelArea> GameScreenLetteringAreas();
std::vector<PixelArea> SheetLetteringAreas();

// A 320 × 200 canvas as a picture.
Picture ToPicture(const Canvas& canvas);

}  // namespace tolvar::art
