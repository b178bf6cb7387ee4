/*
 * Moves particle effects between an idle queue and a list of pending returns. A spawn takes an
 * item from the queue's front or builds one, applies a colour if given, starts it and books its
 * return. The late update later puts it back at the queue's end. While it plays, the item is only
 * in the return list, so another spawn cannot pick it.
 */
#include "game/resources/VeinDestroyEffectsPool.h"

#include "game/resources/VeinParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

VeinParticleEffect* VeinDestroyEffectsPool::CreateItem() {
  if (!effectTemplate) {
    engine::Log::Error("effects pool: has no effect template; nothing is played");
    return nullptr;
  }
  VeinParticleEffect* item = effectTemplate(scene(), &transform());
  if (!item) return nullptr;
  ++createdCount;
  item->gameObject().SetActive(true);
  return item;
}

// The item leaves the queue here, so a caller that doesn't go through Play must hand it back
// through ReturnItem. Null means no effect could be made.
VeinParticleEffect* VeinDestroyEffectsPool::GetItem() {
  if (pool.empty()) return CreateItem();
  VeinParticleEffect* item = pool.front();
  pool.pop_front();
  item->gameObject().SetActive(true);
  return item;
}

// Needs a non-null item; both spawn methods check first.
VeinParticleEffect* VeinDestroyEffectsPool::Play(VeinParticleEffect* item, glm::vec3 position) {
  item->transform().SetPosition(position);
  item->gameObject().SetActive(true);
  item->Play();
  ReturnItem(item, kReturnDelay);
  return item;
}

VeinParticleEffect* VeinDestroyEffectsPool::SpawnParticle(glm::vec3 position) {
  VeinParticleEffect* item = GetItem();
  return item ? Play(item, position) : nullptr;
}

VeinParticleEffect* VeinDestroyEffectsPool::SpawnParticle(glm::vec3 position, glm::vec4 color) {
  VeinParticleEffect* item = GetItem();
  if (!item) return nullptr;
  SetColor(item, color);
  return Play(item, position);
}

void VeinDestroyEffectsPool::SetColor(VeinParticleEffect* item, glm::vec4 color) {
  if (item) item->startColor = color;
}

void VeinDestroyEffectsPool::ReturnItem(VeinParticleEffect* item) {
  if (!item) return;
  item->gameObject().SetActive(false);
  item->startColor = VeinParticleEffect::kWhite;
  pool.push_back(item);
}

void VeinDestroyEffectsPool::ReturnItem(VeinParticleEffect* item, float delay) {
  if (!item) return;
  // Stores an absolute due time: played at 10 s with a delay of 2, it is due at 12.
  _returns.push_back(PendingReturn{item, scene().time().time() + delay});
}

void VeinDestroyEffectsPool::LateUpdate() {
  if (_returns.empty()) return;
  const double now = scene().time().time();
  std::size_t kept = 0;
  for (const PendingReturn& pending : _returns) {
    if (now >= pending.time - kDueTolerance) {
      pool.push_back(pending.item);
      pending.item->gameObject().SetActive(false);
    } else {
      // Compacts in place: kept never passes the entry being read, so nothing unread is
      // overwritten. With dues 12 and 13 at time 12, the second moves to slot 0 and the list
      // shrinks to one.
      _returns[kept++] = pending;
    }
  }
  _returns.resize(kept);
}

}  // namespace game
