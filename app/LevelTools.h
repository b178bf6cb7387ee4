#pragma once
// The level designer's command-line tools beside the editor: the number lists for the tables
// (`--numbers`), the colour list and the layout import of a field picture (`--import-image`), and
// the check, before a run, that the level it names (or a Level1 saved in the data folder) can be
// opened or played. main() calls them; each prints its result or one line per fault and returns
// the exit status.

#include "platform/app/CommandLine.h"

namespace app {

// --numbers: prints the doubles, floats and whole numbers of StringNumbersToArray. Status 0.
int RunNumbers(const engine::Options& options);

// --import-image FILE --colors: prints the picture's colours, one JSON [r, g, b] a line, as a JSON
// list. --import-image FILE --map COLOURS.json --level-name NAME: builds a layout of the grid's
// size whose cell (x, y) takes its id from pixel (x, y) (the bottom row is y = 0), at level 0,
// checks it against the content and saves it in the data folder. Status 0, or 1 (a file that
// cannot be read or does not fit; nothing written) or 2 (a bad level name).
int RunImageImport(const engine::Options& options);

// Before the engine starts: the level name of --editor or --level must be a plain name, the
// editor's layout must be readable if it exists, and the game's layout must load with the content
// (the data folder's before the shipped one; without --level only a Level1 saved there is checked
// here, the shipped one is checked with the content). 0 when fine, else the exit status, with the
// lines logged.
int CheckLevelChoice(const engine::Options& options);

}  // namespace app
