#pragma once
// Sends the `progress` analytics snapshot every few seconds of play: the money, the second
// currency, the hold's fill and capacity, and each wagon's level. It is what a designer reading the
// event log needs between the purchases and sales: how the means grew over the level. It only
// reads the train and its inventory and hold; it changes nothing in the game.

#include "platform/core/Component.h"

namespace game {

class Train;

class ProgressReporter : public engine::Component {
 public:
  static constexpr float kIntervalSeconds = 10.f;  // of game time between two snapshots

  Train* train = nullptr;  // the player's train, with its inventory and hold

  // Sends one snapshot now.
  void Report();

 protected:
  void Update() override;

 private:
  float _sinceReport = 0.f;
};

}  // namespace game
