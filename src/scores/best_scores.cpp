#include "scores/best_scores.h"

#include <algorithm>

#include "datafile/layout.h"
#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/fades.h"
#include "display/text_entry.h"
#include "frame/picture_screens.h"
#include "game/game_state.h"
#include "machine/console.h"
#include "machine/format_number.h"
#include "machine/keyboard.h"
#include "scores/best_score_rows.h"

namespace tolvar {

namespace {

BestScoreEntry& Entry(int p) { return GameState.BestScores[static_cast<std::size_t>(p - 1)]; }

void DrawScore(int p, std::uint16_t score, std::uint8_t ink)
{
  DrawText(kBestScoreScoreX, BestScoreRowY(p), FormatNumber(score, kBestScoreDigits).View(), ink, kBestScorePaper);
}

// A name from the data file may claim more than 25 characters; only 25
// are ever drawn.
void DrawEntry(int p)
{
  DrawText(kBestScoreNameX, BestScoreRowY(p), Entry(p).Name.View(), kBestScoreInk, kBestScorePaper);
  DrawScore(p, Entry(p).Score, kBestScoreInk);
}

// Below every entry whose score is greater than or equal to it.
int PlaceFor(std::uint16_t score)
{
  int p = kBestScoreEntries;
  while (p > 1 && Entry(p - 1).Score < score) --p;
  return p;
}

// Entries p..9 move down one place; the old tenth is lost.
void MakeRoomAt(int p)
{
  for (int i = kBestScoreEntries; i > p; --i) Entry(i) = Entry(i - 1);
}

void StoreEntry(int p, const String255& name, std::uint16_t score)
{
  BestScoreEntry& entry = Entry(p);
  entry.Name = ShortString<kNameCapacity>::From(name.View());
  entry.Score = score;
}

}  // namespace

void ShowBestScores()
{
  Palette pal;
  ShowPicture(BestScorePictureOffset, pal);
  for (int p = 1; p <= kBestScoreEntries; ++p) DrawEntry(p);
  AwaitKeyAndFadeOut(pal);
}

void KeepBestScoreAtQuit()
{
  const std::uint16_t score = GameState.Score;
  if (score <= Entry(kBestScoreEntries).Score) return;
  const int p = PlaceFor(score);
  MakeRoomAt(p);
  StoreEntry(p, String255{}, score);
}

bool EnterBestScore()
{
  const std::uint16_t score = GameState.Score;
  if (score <= Entry(kBestScoreEntries).Score) return false;

  Palette pal;
  String255 name;
  int p = 0;  // 0 until room is made
  try {
    FadePalette(GamePalette, BlackPalette, kFirstRegister, kLastRegister);
    ShowPicture(BestScorePictureOffset, pal);
    const int place = PlaceFor(score);
    MakeRoomAt(place);
    p = place;
    for (int i = 1; i <= kBestScoreEntries; ++i) {
      if (i == p) {
        DrawScore(p, score, kNewBestScoreInk);  // the name's place stays as the picture shows it
      } else {
        DrawEntry(i);
      }
    }
    while (KeyWaiting()) ReadKeyCode();
    EditText(kBestScoreNameX, BestScoreRowY(p), name, kNameCapacity, kNewBestScoreInk, kBestScorePaper);
  } catch (const QuitRequested&) {
    // The run is ending: keep the score with the name typed so far, so
    // the table written at shutdown has no half-made or doubled entry.
    if (p == 0) {
      KeepBestScoreAtQuit();
    } else {
      StoreEntry(p, name, score);
    }
    throw;
  }
  StoreEntry(p, name, score);
  AwaitKeyAndFadeOut(pal);
  return true;
}

}  // namespace tolvar
