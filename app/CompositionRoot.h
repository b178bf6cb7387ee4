#pragma once
// The composition root: builds each scene of the game from its parts. The engine calls the builder
// it returns at start-up and again for every scene load, with the scene's index.

#include "platform/app/CommandLine.h"
#include "platform/core/Scene.h"

namespace app {

engine::Scene::Builder CompositionRoot(const engine::Options& options);

// Loads and checks every content file without starting the game; logs one line per problem.
bool CheckContent();

}  // namespace app
