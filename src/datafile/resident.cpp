/*
 * Holds the storage, zeroed before the program runs; clearing it drops the three picture pointers
 * without freeing their blocks, so free those first.
 */
#include "datafile/resident.h"

namespace tolvar {

constinit Palette MenuPalette{};
constinit Palette GamePalette{};
constinit FontData Font{};

constinit Picture* MenuPicture = nullptr;
constinit Picture* GameScreen = nullptr;
constinit Picture* Sheet = nullptr;

void ClearResidentData()
{
  MenuPalette = {};
  GamePalette = {};
  Font = {};
  MenuPicture = nullptr;
  GameScreen = nullptr;
  Sheet = nullptr;
}

}  // namespace tolvar
