#pragma once
// Records for the save tests: a new game's record and one with every member away from its default,
// so a member the writer or the reader forgets shows up as a difference.

#include "game/persistence/GameData.h"

inline game::GameData FullRecord(int width = 40, int height = 40) {
  game::GameData d(width, height);
  d._saveVersion = "0.211";
  d.restartLevel = true;
  d.expands = 7;
  d.level = 3;
  d.isTutorialCompleted = true;
  d.money = 1234.5f;
  d.gold = 0.1f;
  d.maxSpeed = 9.25f;
  d.cameraData = {{1.f, 12.5f, -8.f}, 0.3f};
  d.upgradesLevels = {2, 5, 1, 9};
  d.wagonsLevels = {3, 2, 2, 1};
  d.playerPercentOnRoad = 0.123456789012345;
  d.road = game::RoadSize({6, 7}, {8, 5});
  d.sides[1].parts.push_back({{0.5f, 0.f, -2.25f}, game::ResourceType::Ore, 2, 15.f});
  d.sides[3].parts.push_back({{-1.f, 0.1f, 3.f}, game::ResourceType::SpecialGold, 1, 0.7f});
  d.inventoryParts.push_back({game::ResourceType::Wood, 3, 4.5f});
  d.inventoryParts.push_back({game::ResourceType::Rock, 1, 1.f / 3.f});
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      auto& cell = d.resourcesLines[x].resources[y];
      cell.active = (x + y) % 3 != 0;
      cell.type = (x * 7 + y) % 5;
      cell.level = (x + 2 * y) % 4;
      cell.durability = 10.f + static_cast<float>(x) / 7.f;
      cell.absorbedDamage = static_cast<float>(y) * 0.3f;
      cell.partsDropped = x % 6;
      cell.partsToDrop = 6;
    }
  d.stations = {{"building", 1, 0}, {"speed", 3, 112}};
  d.layout = "Level1 0123456789abcdef";
  return d;
}
