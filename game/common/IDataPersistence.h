#pragma once
// Every savable component implements this: the persistence manager hands it the scene's one
// GameData record to read from after loading and to write into before saving.

namespace game {

struct GameData;

class IDataPersistence {
 public:
  virtual ~IDataPersistence() = default;
  virtual void LoadData(GameData& data) = 0;
  virtual void SaveData(GameData& data) = 0;
};

}  // namespace game
