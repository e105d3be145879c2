/*
 * Derives a damaged data file, a random key script and a run seed from one number, then runs a
 * given program on them and judges the outcome. MakeFuzzCase seeds one generator and passes it by
 * reference through the helpers, so the number and order of draws decide what each seed gives.
 * RunFuzzCase starts from an emptied folder, writes the case there and reads the error output and
 * the data file back after the run. Its checks go from the bluntest failure to the subtlest, and
 * the first that applies gives the verdict.
 */
#include "support/data_file_fuzz.h"

#include <array>
#include <chrono>
#include <random>
#include <set>
#include <vector>

#include "datafile/layout.h"
#include "machine/dos_errors.h"
#include "support/artwork_data_file.h"
#include "support/run_program.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

using Random = std::mt19937_64;

// Long enough for any script below and the game it leaves running.
constexpr int kMachineLimitMs = 30 * 60 * 1000;

// A number in 0..n-1; n must be above 0, since 0 would divide by zero and a negative n would
// convert to a huge divisor. The plain remainder gives the same numbers with every standard
// library, which a std distribution does not promise.
int Below(Random& random, int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
bool OneIn(Random& random, int n) { return Below(random, n) == 0; }

struct Region {
  std::uint32_t Offset;
  std::uint32_t Bytes;
};

// The regions a mutation aims at: palettes, pictures, the Sheet, the font,
// the table (name lengths above all) and the levels.
std::vector<Region> Regions()
{
  // A mutation writes at Offset + i without a bounds check, so each region must lie wholly inside
  // the file. The last two entries each cover a whole picture record rather than splitting off its
  // palette.
  std::vector<Region> regions = {
      {kMenuPictureRecordOffset, kPaletteBytes},
      {kMenuPictureRecordOffset + kPaletteBytes, kPictureBytes},
      {kGameScreenRecordOffset, kPaletteBytes},
      {kGameScreenRecordOffset + kPaletteBytes, kPictureBytes},
      {kSheetOffset, kPictureBytes},
      {kFontOffset, kFontBytes},
      {BestScoreTableOffset, kBestScoreTableBytes},
      {InformationPictureOffset, kPictureRecordBytes},
      {BestScorePictureOffset, kPictureRecordBytes},
  };
  for (int level = 1; level <= kLevelCount; ++level) {
    regions.push_back({LevelRecordOffset(level), kPaletteBytes});
    regions.push_back({LevelRecordOffset(level) + kPaletteBytes, kPlayfieldBytes});
  }
  return regions;
}

std::string MutatedDataFile(Random& random)
{
  // Mutations start from a well-formed file, so that in most cases much of the content still makes
  // sense to the program.
  std::string file = ArtworkDataFileBytes();
  const auto randomByte = [&random] { return static_cast<char>(Below(random, 256)); };
  // One case in four is all noise, one has noisy regions and two have scattered bytes.
  switch (Below(random, 4)) {
    case 0:  // noise throughout
      for (char& byte : file) byte = randomByte();
      // Returns at once: the name lengths and palettes are noise already, so the targeted changes
      // below are skipped.
      return file;
    case 1: {  // whole regions of noise
      const std::vector<Region> regions = Regions();
      // One to six regions, drawn independently, so the same one can come up twice.
      for (int n = 1 + Below(random, 6); n > 0; --n) {
        const Region region = regions[static_cast<std::size_t>(Below(random, static_cast<int>(regions.size())))];
        for (std::uint32_t i = 0; i < region.Bytes; ++i) file[region.Offset + i] = randomByte();
      }
      break;
    }
    default: {  // scattered bytes
      // Up to 1,999 single bytes anywhere in the file; with n = 0 only the targeted changes below
      // apply.
      for (int n = Below(random, 2000); n > 0; --n) {
        file[static_cast<std::size_t>(Below(random, static_cast<int>(DataFileSize)))] = randomByte();
      }
      break;
    }
  }
  // Name lengths of up to 255 and palette values of up to 255.
  BestScoreTable table = BestScoresOf(file);
  for (BestScoreEntry& entry : table) {
    // About half the entries get a length from 0 to 255, whatever the name field can hold; the
    // others keep theirs.
    if (OneIn(random, 2)) entry.Name.Length = static_cast<std::uint8_t>(randomByte());
  }
  PutBestScores(file, table);
  // Up to 63 palette bytes, half of them on average in the menu picture's palette and the rest in
  // that of a random level.
  for (int n = Below(random, 64); n > 0; --n) {
    const std::uint32_t palette =
        OneIn(random, 2) ? kMenuPictureRecordOffset : LevelRecordOffset(1 + Below(random, kLevelCount));
    file[palette + static_cast<std::uint32_t>(Below(random, static_cast<int>(kPaletteBytes)))] = randomByte();
  }
  return file;
}

std::string Wait(Random& random)
{
  // One wait in three is under 200 ms, so keys also arrive close together; the others run up to
  // 2,999 ms.
  const int ms = OneIn(random, 3) ? Below(random, 200) : Below(random, 3000);
  if (OneIn(random, 4)) return "wait " + std::to_string(ms) + "." + std::to_string(Below(random, 1000)) + "\n";
  return "wait " + std::to_string(ms) + "\n";
}

std::string RandomKeys(Random& random)
{
  static constexpr std::array<const char*, 24> kKeys = {
      "s",    "S",     "b",     "B",         "c",      "C",     "d",         "x",  "p",    "P",      "Up", "Down",
      "Left", "Right", "Enter", "Backspace", "Escape", "Space", "CtrlBreak", "F1", "Home", "Delete", "a",  "Z"};
  std::string line = "key";
  // Three lines in four carry a single key, the others one to six on the same line.
  for (int n = 1 + (OneIn(random, 4) ? Below(random, 6) : 0); n > 0; --n) {
    switch (Below(random, 8)) {
      // Raw codes and scans run from 1 to 255, so 0 is not drawn; six draws in eight take a named
      // key instead.
      case 0: line += " code:" + std::to_string(1 + Below(random, 255)); break;
      case 1: line += " scan:" + std::to_string(1 + Below(random, 255)); break;
      default: line += std::string(" ") + kKeys[static_cast<std::size_t>(Below(random, kKeys.size()))]; break;
    }
  }
  return line + "\n";
}

std::string Steering(Random& random)
{
  static constexpr std::array<const char*, 4> kArrows = {"Up", "Down", "Left", "Right"};
  std::string lines;
  for (int n = 1 + Below(random, 12); n > 0; --n) {
    // Each turn waits 50 to 949 ms before its arrow key, so a steering run of 12 turns lasts at
    // most about 11 seconds of script time.
    lines += "wait " + std::to_string(50 + Below(random, 900)) + "\n";
    lines += std::string("key ") + kArrows[static_cast<std::size_t>(Below(random, 4))] + "\n";
  }
  return lines;
}

std::string Name(Random& random)
{
  // Code page 437 letters too, and more than the 25 a name holds.
  static constexpr std::array<const char*, 8> kPieces = {
      "Jan", "Zo\xC3\xAB", "Ren\xC3\xA9", "x", "  ", "\xC3\x85ngstr\xC3\xB6m", "0123456789", "ABCDEFGHIJKLM"};
  std::string text;
  // One to four pieces, repeats allowed: two of the 13-letter piece already make 26 characters,
  // and four make 52.
  for (int n = 1 + Below(random, 4); n > 0; --n) text += kPieces[static_cast<std::size_t>(Below(random, 8))];
  return "type " + text + "\n";
}

std::string RandomScript(Random& random)
{
  std::string script;
  // 5 to 44 actions. Of the ten draws below two are waits and three are random keys; the other
  // kinds get one each.
  const int actions = 5 + Below(random, 40);
  for (int i = 0; i < actions; ++i) {
    switch (Below(random, 10)) {
      case 0:
      case 1: script += Wait(random); break;
      case 2: script += "key s\n" + Steering(random); break;  // a game, steered
      case 3: script += Steering(random); break;
      case 4: script += "await\n"; break;
      case 5: script += Name(random); break;
      case 6: script += "wait " + std::to_string(Below(random, 500)) + "\nkey p\n"; break;  // a pause
      default: script += RandomKeys(random); break;
    }
  }
  // It ends with a quit at a random moment, a D, or by itself.
  switch (Below(random, 3)) {
    case 0: script += Wait(random) + "quit\n"; break;
    case 1: script += Wait(random) + "key d\n"; break;
    // With no quit added, only the keys above or the --max-ms limit may end the run, so long runs
    // are covered too.
    default: break;
  }
  return script;
}

bool StatusOfTheMachine(int status)
{
  // Built once, on the first call. A status missing from this set fails the case, so a new runtime
  // error of the machine has to be added here.
  static const std::set<int> kStatuses = {0,
                                          kDosFileNotFound,
                                          kDosPathNotFound,
                                          kDosTooManyOpenFiles,
                                          kDosAccessDenied,
                                          kDosInvalidHandle,
                                          kDosWriteFault,
                                          kDiskReadError,
                                          kDiskWriteError,
                                          kDiskWriteProtected,
                                          kDiskGeneralFailure};
  return kStatuses.contains(status);
}

}  // namespace

FuzzCase MakeFuzzCase(std::uint64_t seed)
{
  // The product wraps modulo 2^64, and as the multiplier is odd, different seeds stay different;
  // seed 0 gives 1.
  Random random(seed * 0x9E3779B97F4A7C15ULL + 1);
  FuzzCase fuzz;
  // All three draw from the same generator in this order. One draw more or less in MutatedDataFile
  // also changes the script and the run's seed, so a seed noted earlier would no longer give its
  // old case.
  fuzz.DataFile = MutatedDataFile(random);
  fuzz.Script = RandomScript(random);
  fuzz.Seed = random();
  return fuzz;
}

FuzzVerdict RunFuzzCase(const std::filesystem::path& runner, const FuzzCase& fuzz, const std::filesystem::path& folder,
                        int wallLimitSeconds)
{
  // A folder that does not exist yet is no error, and other removal errors are dropped;
  // create_directories still throws when the folder cannot be made.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  WriteFileBytes(folder / "TOLVAR.DAT", fuzz.DataFile);
  WriteFileBytes(folder / "script.txt", fuzz.Script);

  FuzzVerdict verdict;
  // The script is named without a folder because the program runs inside `folder`.
  const ChildEnd end = RunProgram({.Arguments = {runner.string(), "--seed", std::to_string(fuzz.Seed), "--script",
                                                 "script.txt", "--max-ms", std::to_string(kMachineLimitMs)},
                                   .Folder = folder,
                                   .Output = folder / "console.txt",
                                   .Errors = folder / "errors.txt"},
                                  std::chrono::seconds(wallLimitSeconds));
  verdict.WallSeconds = static_cast<double>(end.EndNs - end.StartNs) / 1e9;
  const bool ended = !end.TimedOut;

  const std::string errors = ReadFileBytes(folder / "errors.txt");
  const std::string after = ReadFileBytes(folder / "TOLVAR.DAT");
  // The time limit is checked before the signal because ChildProcess::Wait ends a late program
  // with SIGKILL, which sets both; the other order would report a timeout as signal 9. In both
  // branches Status stays -1.
  if (!ended) {
    verdict.Why = "still running after " + std::to_string(wallLimitSeconds) + " s";
  } else if (end.Signal != 0) {
    // Error output is searched before the status is judged, since the undefined-behaviour
    // sanitizer by default reports and lets the program go on, possibly to status 0.
    verdict.Why = "ended by signal " + std::to_string(end.Signal);
  } else if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error:") != std::string::npos) {
    verdict.Status = end.Status;
    verdict.Why = "a sanitizer report: " + errors.substr(0, 2000);
  } else if (!StatusOfTheMachine(end.Status)) {
    verdict.Status = end.Status;
    // The message keeps only the start of the error output, 500 characters here and 2,000 for a
    // sanitizer report.
    verdict.Why = "status " + std::to_string(verdict.Status) + ": " + errors.substr(0, 500);
  } else if (after.size() != fuzz.DataFile.size() ||
             after.compare(0, BestScoreTableOffset, fuzz.DataFile, 0, BestScoreTableOffset) != 0 ||
             after.compare(InformationPictureOffset, std::string::npos, fuzz.DataFile, InformationPictureOffset) != 0) {
    verdict.Status = end.Status;
    verdict.Why = "a byte outside the best-score table changed";
  } else {
    verdict.Status = end.Status;
    verdict.Passed = true;
  }
  return verdict;
}

}  // namespace tolvar::testing
