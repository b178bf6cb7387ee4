// A helper for the kill test: continues the save in the folder it is given and writes one save
// after another through the game's own FileDataHandler, the count in `money`, printing each count
// once its save has returned. The test kills it at random moments and checks what is left.

#include <unistd.h>

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "persistence/SampleRecords.h"
#include "game/persistence/FileDataHandler.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_writer FOLDER\n");
    return 2;
  }
  game::SaveShape shape;  // the 40 x 40 grid of the game
  game::FileDataHandler handler(argv[1], "data", false, shape);
  auto loaded = handler.Load();
  auto count = static_cast<long>(loaded ? loaded->money : 0.f);
  game::GameData record = FullRecord(shape.gridWidth, shape.gridHeight);
  for (;;) {
    record.money = static_cast<float>(++count);  // exact up to 2^24 saves
    if (!handler.Save(record)) return 1;
    std::string line = fmt::format("{}\n", count);
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
}
