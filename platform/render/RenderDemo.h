#pragma once
// A small scene that shows what the renderer does: a lawn on bare earth, about thirty shaded
// low-poly blocks casting shadows, a camera looking down at 55 degrees, the sun, a burst of chips
// every second and a world label. The app's demo scene and the render benchmark build it.

namespace engine {

class Scene;

void BuildRenderDemo(Scene& scene);

}  // namespace engine
