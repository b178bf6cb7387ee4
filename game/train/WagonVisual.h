#pragma once
// Shows a wagon's level. Levels below ModelsChangeStart paint the base model's body and tool in the
// level colour; from there on one of a cycle of special models is shown in place of the base model.
// The wagon calls SetLevelColor on each level change and then takes wagonInfo's tool as its
// weapon's visual.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class WagonInfo;
class WagonLevelsColors;

class WagonVisual : public engine::Component {
 public:
  const WagonLevelsColors* _levelMaterials = nullptr;
  std::vector<WagonInfo*> _gradientWagons;  // the special models, shown one at a time
  WagonInfo* wagonInfo = nullptr;           // the model shown now; the base model at creation
  // Our renderers carry one material each, so the level material takes the whole painted renderer
  // of the body and of the tool; the slot numbers are kept for content that splits them.
  std::int32_t _wagonMaterialIndex = 4;
  std::int32_t _weaponMaterialIndex = 0;

  // Shows level index `levelIndex` (= level − 1). A level below ModelsChangeStart on a wagon that
  // shows a special model brings its base model back first (a pooled wagon handed out again).
  void SetLevelColor(std::int32_t levelIndex);
  WagonInfo* baseInfo() const { return _baseInfo; }

 protected:
  void Awake() override;

 private:
  void Show(WagonInfo* info);
  WagonInfo* _baseInfo = nullptr;
};

}  // namespace game
