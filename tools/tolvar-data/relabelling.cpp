#include "tolvar-data/relabelling.h"

#include "tolvar-data/art/screen_texts.h"

namespace tolvar::datatool {

namespace {

using art::LetteredPicture;
using art::PixelArea;

std::uint8_t& At(Picture& picture, int x, int y) { return picture[static_cast<std::size_t>(y * kScreenWidth + x)]; }
std::uint8_t At(const Picture& picture, int x, int y)
{
  return picture[static_cast<std::size_t>(y * kScreenWidth + x)];
}

bool SameInAreas(const Picture& a, const Picture& b, const std::vector<PixelArea>& areas)
{
  for (const PixelArea& area : areas) {
    for (int y = area.Y1; y <= area.Y2; ++y) {
      for (int x = area.X1; x <= area.X2; ++x) {
        if (At(a, x, y) != At(b, x, y)) return false;
      }
    }
  }
  return true;
}

void CopyAreas(Picture& to, const Picture& from, const std::vector<PixelArea>& areas)
{
  for (const PixelArea& area : areas) {
    for (int y = area.Y1; y <= area.Y2; ++y) {
      for (int x = area.X1; x <= area.X2; ++x) At(to, x, y) = At(from, x, y);
    }
  }
}

}  // namespace

std::vector<PictureRelabelled> RelabelImage(DataFileImage& image, art::Language language)
{
  std::vector<PictureRelabelled> outcomes;
  for (const LetteredPicture picture : art::kLetteredPictures) {
    const std::vector<PixelArea> areas = art::LetteringAreas(picture);
    Picture& pixels = art::PixelsOf(image, picture);
    const Picture wanted = art::DrawLetteredPicture(picture, art::TextsIn(language));
    RelabelOutcome outcome = RelabelOutcome::NotOurs;
    if (SameInAreas(pixels, wanted, areas)) {
      outcome = RelabelOutcome::AlreadyInLanguage;
    } else {
      for (const art::Language other : art::kLanguages) {
        if (other == language || !SameInAreas(pixels, art::DrawLetteredPicture(picture, art::TextsIn(other)), areas))
          continue;
        CopyAreas(pixels, wanted, areas);
        outcome = RelabelOutcome::Relabelled;
        break;
      }
    }
    outcomes.push_back({picture, outcome});
  }
  return outcomes;
}

}  // namespace tolvar::datatool
