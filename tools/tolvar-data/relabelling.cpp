/*
 * Compares and replaces lettering pixel by pixel: for each lettered picture the wanted version is
 * drawn afresh and held against the image, inside the lettering areas only. A match leaves the
 * picture alone; a match with another language's drawing, or an earlier one, has those areas
 * copied over. The image is changed in place, and the returned outcomes tell the caller whether it
 * needs writing back.
 */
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

// Both corners of an area belong to it, hence <= in both loops. One differing pixel is enough to
// say no.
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

// Whether the picture's areas hold our lettering in some language, as our
// artwork draws it now or drew it before.
bool HoldsOurLettering(const Picture& pixels, LetteredPicture picture, const std::vector<PixelArea>& areas)
{
  for (const art::Language language : art::kLanguages) {
    const art::ScreenTexts& texts = art::TextsIn(language);
    if (SameInAreas(pixels, art::DrawLetteredPicture(picture, texts), areas)) return true;
    for (const Picture& earlier : art::EarlierLetteredPictures(picture, texts)) {
      if (SameInAreas(pixels, earlier, areas)) return true;
    }
  }
  return false;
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
    // An earlier drawing in the wanted language itself that differs from `wanted` fails here, is
    // found by HoldsOurLettering and so counts as Relabelled.
    if (SameInAreas(pixels, wanted, areas)) {
      outcome = RelabelOutcome::AlreadyInLanguage;
    } else if (HoldsOurLettering(pixels, picture, areas)) {
      CopyAreas(pixels, wanted, areas);
      outcome = RelabelOutcome::Relabelled;
    }
    outcomes.push_back({picture, outcome});
  }
  return outcomes;
}

}  // namespace tolvar::datatool
