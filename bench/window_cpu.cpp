// window_cpu: the CPU that the tolvar window costs under Xvfb, as CPU
// seconds ÷ wall seconds of its process, while the menu waits and during a
// game; with SDL's software renderer (the target: under 0.01 and 0.05) and
// with the renderer SDL picks by default, whose name it prints.
#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/bench_x.h"

namespace {

using namespace tolvar::bench;

constexpr double kMenuTarget = 0.01;
constexpr double kGameTarget = 0.05;
// The menu has faded in by then.
constexpr auto kMenuShown = std::chrono::milliseconds(3000);
constexpr auto kMenuMeasured = std::chrono::milliseconds(5000);
// S: the menu fades out and the game in (0.91 s each); the snake then
// runs left for 26 steps (3.4 s) into the edge.
constexpr auto kGameShown = std::chrono::milliseconds(2100);
constexpr auto kGameMeasured = std::chrono::milliseconds(2800);

double Ratio(pid_t pid, std::chrono::milliseconds span)
{
  const double cpu0 = CpuSeconds(pid);
  const double wall0 = WallSeconds();
  std::this_thread::sleep_for(span);
  return (CpuSeconds(pid) - cpu0) / (WallSeconds() - wall0);
}

std::string DefaultRenderer()
{
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("none: ") + SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_RendererInfo info{};
  std::string name = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  return name;
}

void Measure(const std::string& renderer, const std::string& label)
{
  const std::filesystem::path folder = FolderWithDataFile();
  const pid_t tolvar = Start({TOLVAR_PATH}, folder, {{"SDL_RENDER_DRIVER", renderer}, {"TOLVAR_NO_MESSAGE_BOX", "1"}});
  std::this_thread::sleep_for(kMenuShown);
  const double menu = Ratio(tolvar, kMenuMeasured);
  if (Xdotool({"search", "--sync", "--name", "^Tolvar$", "windowfocus", "--sync", "key", "s"}) != 0) {
    Fail("xdotool could not press S");
  }
  std::this_thread::sleep_for(kGameShown);
  const double game = Ratio(tolvar, kGameMeasured);
  kill(tolvar, SIGTERM);
  const int status = WaitFor(tolvar);
  std::filesystem::remove_all(folder);
  std::printf("%-24s menu %.4f (target < %.2f, %s)   game %.4f (target < %.2f, %s)   exit %d\n", label.c_str(), menu,
              kMenuTarget, menu < kMenuTarget ? "met" : "MISSED", game, kGameTarget,
              game < kGameTarget ? "met" : "MISSED", status);
}

}  // namespace

int main()
{
  OwnDisplay display;
  std::printf("CPU seconds / wall seconds of tolvar under Xvfb (%s)\n", display.Name().c_str());
  const std::string chosen = DefaultRenderer();
  std::printf("SDL's own choice of renderer here: %s\n", chosen.c_str());
  Measure("software", "software renderer");
  if (chosen != "software") Measure(chosen, chosen + " renderer");
  // tolvar takes the software renderer where OpenGL would be drawn on the CPU.
  Measure("", "tolvar's choice");
  return 0;
}
