/*
 * Swaps a wagon between its base model and special ones, turning the outgoing model off before the
 * incoming one is activated and initialised. Awake records the base model, SetLevelColor chooses
 * by level index, and only the base branch sets materials, so special models keep their own.
 */
#include "game/train/WagonVisual.h"

#include "game/train/WagonInfo.h"
#include "game/train/WagonLevelsColors.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void WagonVisual::Awake() {
  _baseInfo = wagonInfo;
  if (wagonInfo) {
    wagonInfo->gameObject().SetActive(true);
    wagonInfo->Init();
  }
}

void WagonVisual::Show(WagonInfo* info) {
  if (!info || info == wagonInfo) return;
  if (wagonInfo) wagonInfo->gameObject().SetActive(false);
  wagonInfo = info;
  wagonInfo->gameObject().SetActive(true);
  wagonInfo->Init();
}

void WagonVisual::SetLevelColor(std::int32_t levelIndex) {
  if (!_levelMaterials) return;
  const std::int32_t start = _levelMaterials->ModelsChangeStart;
  if (levelIndex >= start && start > 0) {
    if (_gradientWagons.empty()) return;
    const std::size_t count = _gradientWagons.size();
    // With a start of 12 and 3 special models, index 13 gives 13 % 12 = 1, the second model, and
    // index 16 gives 4 % 3 = 1, the same one.
    Show(_gradientWagons[static_cast<std::size_t>(levelIndex % start) % count]);
    return;
  }
  // A wagon that showed a special model and now gets a coloured level shows its base model again.
  if (!_baseInfo) _baseInfo = wagonInfo;
  Show(_baseInfo);
  const std::shared_ptr<engine::Material> material = _levelMaterials->MaterialAt(levelIndex);
  if (!material || !wagonInfo) return;
  if (wagonInfo->VisualRenderer) wagonInfo->VisualRenderer->SetMaterial(material);
  if (wagonInfo->weaponVisualRenderer) wagonInfo->weaponVisualRenderer->SetMaterial(material);
}

}  // namespace game
