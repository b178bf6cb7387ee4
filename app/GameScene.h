#pragma once
// The game's scene, built subsystem by subsystem as they arrive: the playfield (grid, track, floor,
// road), the resource field (the veins of the first level's layout, their parts and effect pools
// and the spawner that fills the grid and grows the track), the camera and the sun, advertisements
// and haptics, and a debug panel whose button grows the whole track by one ring.

namespace engine {
class Scene;
struct Options;
}  // namespace engine

namespace app {

void BuildGameScene(engine::Scene& scene, const engine::Options& options);

}  // namespace app
