#pragma once
// The kinds of upgrade the menu sells, in menu order, and the names each goes by: its entry under
// /buttons in config/upgrades.json (also the built-in player's word for it) and its `upgrade`
// analytics payload. The menu's buttons, the save record's levels (one per kind, in this order)
// and the payloads all follow this table; a new kind is a row here, its buy action and its content.

#include <array>

namespace game {

class UpgradeKinds {
 public:
  enum Kind : int { kWagon, kMerge, kSpeed, kCapacity, kCount };  // menu order

  struct Names {
    const char* content;    // the entry under /buttons, and the log's word
    const char* analytics;  // the `upgrade` payload's value
  };

  static constexpr std::array<Names, kCount> kNames{{
      {"wagon", "wagon_buy"},
      {"merge", "wagons_merge"},
      {"speed", "speed_upgrade"},
      {"capacity", "capacity_upgrade"},
  }};

  // The kind's names; empty texts for a number that is no kind.
  static constexpr Names Of(int kind) {
    return kind >= 0 && kind < kCount ? kNames[static_cast<std::size_t>(kind)] : Names{"", ""};
  }
};

}  // namespace game
