// Our own artwork: every region of the data file that `tolvar-data make`
// writes.
#pragma once

#include <memory>

#include "machine/video.h"
#include "tolvar-data/art/canvas.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::art {

using datatool::Background;
using datatool::DataFileImage;
using datatool::LevelRecord;
using datatool::PictureRecord;

PictureRecord MakeMenuPicture();
PictureRecord MakeInformationPicture();
PictureRecord MakeBestScorePicture();
// Level n, 1..15: its palette and playfield background.
LevelRecord MakeLevel(int levelNumber);
// The frame and panel around the playfield, with level 1 in it.
PictureRecord MakeGameScreen(const LevelRecord& firstLevel);
// Level 1's background, the digit images and the three boxes.
Picture MakeSheet(const LevelRecord& firstLevel);
BestScoreTable MakeStartingBestScores();

std::unique_ptr<DataFileImage> MakeArtwork();

// A 320 × 200 canvas as a picture.
Picture ToPicture(const Canvas& canvas);

}  // namespace tolvar::art
