// Our artwork's lettering put into a data file in another language: each
// picture that holds our lettering, in any language (also as our artwork
// drew it before: the game-over box without its Enter key), gets the
// lettering areas of ours in the language asked for; every other byte stays as it
// is: the best-score table, the palettes, the levels, the font, and the
// pixels around the lettering, which a modder may have changed. A picture
// whose lettering areas hold none of ours (a modder's own) is kept whole.
#pragma once

#include <vector>

#include "tolvar-data/art/language.h"
#include "tolvar-data/art/lettering_areas.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::datatool {

enum class RelabelOutcome {
  AlreadyInLanguage,  // it held our lettering in that language
  Relabelled,         // it held ours in another, and now that one
  NotOurs,            // its lettering areas hold none of ours: kept
};

struct PictureRelabelled {
  art::LetteredPicture Picture;
  RelabelOutcome Outcome;
};

// What happened to each of the lettered pictures, in kLetteredPictures'
// order.
std::vector<PictureRelabelled> RelabelImage(DataFileImage& image, art::Language language);

}  // namespace tolvar::datatool
