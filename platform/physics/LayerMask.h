#pragma once
// Physics layers: every collider sits on one layer, 0 to 31, and every query takes a mask whose
// bit n admits layer n. LayerMask(2, 5) builds the mask of layers 2 and 5.

#include <cstdint>

namespace engine {

constexpr int kLayerCount = 32;                 // one bit of a 32-bit mask per layer
constexpr std::uint32_t kAllLayers = ~0u;       // a query that sees every layer
constexpr std::uint32_t kNoLayers = 0u;         // a query that sees nothing

// The mask of the given layers; layers outside 0..31 add nothing.
template <class... Layers>
constexpr std::uint32_t LayerMask(Layers... layers) {
  return (0u | ... | (layers >= 0 && layers < kLayerCount ? 1u << layers : 0u));
}

}  // namespace engine
