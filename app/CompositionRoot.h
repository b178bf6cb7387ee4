#pragma once
// The composition root: builds each scene of the game from its parts. The engine calls the builder
// it returns at start-up and again for every scene load, with the scene's index. It also runs the
// content checks of the command line and of the start.

#include "platform/app/CommandLine.h"
#include "platform/core/Scene.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options);

// --check-content: runs every registered content loader against the assets folder, which logs one
// line per fault, and loads the font LOOPLINE_FONT names, if it names one; then "content: ok" when
// there was no fault. True when there was none.
bool CheckContent();

// Before the game starts: runs the loaders of content nothing can stand in for, and loads the font
// LOOPLINE_FONT names, and logs only the faults that leave the game unable to run. True when there
// was none.
bool CheckRequiredContent();

}  // namespace app
