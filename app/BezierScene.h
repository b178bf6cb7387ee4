#pragma once
// The bezier tracks scene (--scene bezier-tracks): the two older track builders side by side with
// their roads, a TileTrack on a grid in front and a Track behind it, the two part motion batches
// running a few hundred objects between rocks in the middle of each track and a cart on each road,
// and the TileTrack growing once a second (BezierSceneDriver). A look at the toolbox, not a level.

namespace engine {
class Scene;
struct Options;
}  // namespace engine

namespace app {

void BuildBezierScene(engine::Scene& scene, const engine::Options& options);

}  // namespace app
