// A helper for the kill test: continues the save in the folder it is given and writes one save
// after another through the game's own FileDataHandler, the count in `money`, printing each count
// once its save is on disk. With "background" the writes go through a BackgroundWriter, as in the
// game: the record is serialised here and written on the writer's thread, and the count is printed
// once the writer is idle again. The test kills it at random moments and checks what is left.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "game/persistence/FileDataHandler.h"
#include "persistence/SampleRecords.h"
#include "platform/app/BackgroundWriter.h"

namespace {

bool Print(long count) {
  std::string line = fmt::format("{}\n", count);
  return ::write(STDOUT_FILENO, line.data(), line.size()) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool background = argc == 3 && std::strcmp(argv[2], "background") == 0;
  if (argc != 2 && !background) {
    std::fprintf(stderr, "usage: save_writer FOLDER [background]\n");
    return 2;
  }
  game::SaveShape shape;  // the 40 x 40 grid of the game
  game::FileDataHandler handler(argv[1], "data", false, shape);
  engine::BackgroundWriter writer;
  if (background) handler.SetWriter(&writer);
  auto loaded = handler.Load();
  auto count = static_cast<long>(loaded ? loaded->money : 0.f);
  game::GameData record = FullRecord(shape.gridWidth, shape.gridHeight);
  for (;;) {
    record.money = static_cast<float>(++count);  // exact up to 2^24 saves
    if (!handler.Save(record)) return 1;
    writer.WaitIdle();  // at once without the writer
    if (!Print(count)) return 1;
  }
}
