#pragma once
// A small demonstration scene that shows the engine at work until the game's own scene exists:
// routines, tweens and events on a few blocks, a lit and shadowed field, and an interface panel.

#include "platform/app/CommandLine.h"
#include "platform/core/Scene.h"

namespace app {

void BuildDemoScene(engine::Scene& scene, const engine::Options& options);

}  // namespace app
