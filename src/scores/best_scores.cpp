#include "scores/best_scores.h"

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
#include "scores/new_best_scores.h"
#include "scores/score_placement.h"

namespace tolvar {

namespace {

BestScoreEntry& Entry(int p) { return EntryOf(GameState.BestScores, p); }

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

// The entry is the run's own from now on: ShutDown places it into the
// table the data file then holds.
void StoreEntry(int p, const String255& name, std::uint16_t score)
{
  BestScoreEntry& entry = Entry(p);
  entry.Name = ShortString<kNameCapacity>::From(name.View());
  entry.Score = score;
  AddNewBestScore(entry);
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
  if (!BeatsTheTenth(GameState.BestScores, score)) return;
  const int p = PlaceFor(GameState.BestScores, score);
  MakeRoomAt(GameState.BestScores, p);
  StoreEntry(p, String255{}, score);
}

bool EnterBestScore()
{
  const std::uint16_t score = GameState.Score;
  if (!BeatsTheTenth(GameState.BestScores, score)) return false;

  Palette pal;
  String255 name;
  int p = 0;  // 0 until room is made
  try {
    FadePalette(GamePalette, BlackPalette, kFirstRegister, kLastRegister);
    ShowPicture(BestScorePictureOffset, pal);
    const int place = PlaceFor(GameState.BestScores, score);
    MakeRoomAt(GameState.BestScores, place);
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
