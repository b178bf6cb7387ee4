#pragma once
// What the growing road tells the rest of the game: its size after every growth, the start of each
// new circle, and the count of growths in this level. The camera, the advertisements and the
// props listen here, so they need the road's events and not its class; TeckTrack is the road.

#include <cstdint>

#include "game/common/TrackSize.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class TrackGrowth : public engine::Component {
 public:
  std::int32_t expands = 0;  // side growths since the level began; saved

  engine::Event<const TrackSize&> OnSizeChange;  // the new size, after every growth
  engine::Event<int> OnNextCircleStart;          // the new circle number
};

}  // namespace game
