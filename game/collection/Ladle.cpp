#include "game/collection/Ladle.h"

#include <algorithm>

#include "game/collection/ResourceCollectable.h"
#include "game/collection/ResourceCollectablesPool.h"
#include "game/common/Ease.h"
#include "game/persistence/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

void Ladle::Start() { CalculateSizeOffset(); }

void Ladle::Update() { StepFlights(scene().time().deltaTime()); }

engine::Transform& Ladle::PartsParent() { return _resourcesParent ? *_resourcesParent : transform(); }

void Ladle::CalculateSizeOffset() {
  const float o = _offset;
  _centerOffset = glm::vec3(o / 2.f - o * static_cast<float>(_width) / 2.f, 0.f,
                            o / 2.f - o * static_cast<float>(_lenght) / 2.f);
}

glm::vec3 Ladle::GetLocalPointFor(std::int32_t index) const {
  // Computed from the settings every time, so a slot never lags behind a changed setting.
  const std::int32_t w = std::max(_width, 1);
  const std::int32_t l = std::max(_lenght, 1);
  const float o = _offset;
  const glm::vec3 c(o / 2.f - o * static_cast<float>(w) / 2.f, 0.f, o / 2.f - o * static_cast<float>(l) / 2.f);
  const std::int32_t k = std::max(index, 0);
  return {o * static_cast<float>(k % w) + c.x, o * static_cast<float>(k / (w * l)),
          o * static_cast<float>((k / w) % l) + c.z};
}

void Ladle::TakeResource(ResourceCollectable* resource) {
  if (!resource) return;
  if (resource->collider) resource->collider->SetEnabled(false);  // in the hold: the pick-up box must not take it again
  engine::Transform& parent = PartsParent();
  engine::Transform& part = resource->transform();
  if (isSelling) {
    // A part picked up at the station drops straight into its slot; any part still flying lands
    // first, so the landed parts stay the front of the list that the station takes from.
    LandAll();
    const glm::vec3 slot = GetLocalPointFor(static_cast<std::int32_t>(_resourcesInLadle.size()));
    part.SetLocalScale(part.localScale() * _resourcesScaleMultiplier);
    part.SetParent(&parent, true);
    part.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    part.SetLocalPosition(slot);
    _resourcesInLadle.push_back(resource);
    _flights.push_back(Flight{slot, slot, 2.f});
    CountResource(*resource, false);
    return;
  }

  part.SetLocalScale(part.localScale() * _resourcesScaleMultiplier);
  _resourcesInLadle.push_back(resource);
  const glm::vec3 slot = GetLocalPointFor(static_cast<std::int32_t>(_resourcesInLadle.size()) - 1);
  part.SetParent(&parent, true);
  part.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  const glm::vec3 start = part.localPosition();
  // The flight's first step happens now, as a routine's would: the part stands at its start and the
  // progress takes this step's time.
  const float step = _takeTime > 0.f ? scene().time().deltaTime() / _takeTime : 2.f;
  _flights.push_back(Flight{start, slot, step});
}

void Ladle::StepFlights(float dt) {
  const float advance = _takeTime > 0.f ? dt / _takeTime : 2.f;
  // Parts land in list order: a part never counts before the one ahead of it, so the landed parts
  // are always the first activeResourcesAmount entries.
  bool blocked = false;
  for (std::size_t i = static_cast<std::size_t>(_activeResourcesAmount); i < _resourcesInLadle.size(); ++i) {
    Flight& flight = _flights[i];
    engine::Transform& part = _resourcesInLadle[i]->transform();
    if (!blocked && (flight.progress > 1.f || isSelling)) {
      part.SetLocalPosition(flight.slot);
      CountResource(*_resourcesInLadle[i], true);
      continue;
    }
    blocked = true;
    const float c = std::clamp(flight.progress, 0.f, 1.f);
    const float jump = _yJump * std::clamp(Ease::JumpLinear(flight.progress), 0.f, 1.f);
    part.SetLocalPosition(flight.start + (flight.slot - flight.start) * c + glm::vec3(0.f, jump, 0.f));
    flight.progress += advance;
  }
}

void Ladle::LandAll() {
  for (std::size_t i = static_cast<std::size_t>(_activeResourcesAmount); i < _resourcesInLadle.size(); ++i) {
    _resourcesInLadle[i]->transform().SetLocalPosition(_flights[i].slot);
    CountResource(*_resourcesInLadle[i], true);
  }
}

void Ladle::CountResource(ResourceCollectable& resource, bool refresh) {
  _activeResourcesAmount += 1;
  _currentValue += resource.value;
  if (refresh) RefreshValue();
}

void Ladle::MinusCountResource(const ResourceCollectable& resource) {
  _activeResourcesAmount -= 1;
  _hidedAmount = 0;
  _currentValue -= resource.value;
  RefreshValue();
}

void Ladle::RefreshValue() { OnCapacityChange.Raise(CurrentCount()); }

ResourceCollectable* Ladle::RemoveAt(std::size_t index) {
  ResourceCollectable* resource = _resourcesInLadle[index];
  _resourcesInLadle.erase(_resourcesInLadle.begin() + static_cast<std::ptrdiff_t>(index));
  _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(index));
  MinusCountResource(*resource);
  RefreshValue();
  return resource;
}

ResourceCollectable* Ladle::GetResource() {
  if (_activeResourcesAmount <= 0) return nullptr;
  return RemoveAt(static_cast<std::size_t>(_activeResourcesAmount) - 1);
}

ResourceCollectable* Ladle::GetFirstResource() {
  if (_activeResourcesAmount <= 0) return nullptr;
  return RemoveAt(0);
}

void Ladle::AddValueToFirstResource(float value) {
  if (_resourcesInLadle.empty()) return;
  _resourcesInLadle.front()->AddValue(value);
  // A part still in flight brings its whole value when it lands; counting the addition now as well
  // would count it twice.
  if (_activeResourcesAmount > 0) _currentValue += value;
  RefreshValue();
}

void Ladle::ReBuildResourcesInLadle() {
  for (std::size_t i = 0; i < _resourcesInLadle.size(); ++i) {
    const glm::vec3 slot = GetLocalPointFor(static_cast<std::int32_t>(i));
    _flights[i].slot = slot;  // a part still flying goes to its new place, not to one taken by another
    _resourcesInLadle[i]->transform().SetLocalPosition(slot);
  }
}

void Ladle::SetMaxCapacity(std::int32_t maxCapacity) {
  maxCount = maxCapacity;
  OnMaxCapacityChange.Raise(maxCapacity);
}

void Ladle::SetMaxCapacity(std::int32_t maxCapacity, std::int32_t /*level*/) { SetMaxCapacity(maxCapacity); }

void Ladle::LoadData(GameData& data) {
  if (!_pool && !data.inventoryParts.empty()) {
    engine::Log::Error("ladle: no parts pool to restore the hold from; its saved parts are kept for the next save");
    _unrestored = data.inventoryParts;
    return;
  }
  for (const ResourcePartInInventory& saved : data.inventoryParts) {
    ResourceCollectable* part = _pool->GetItem();
    if (!part) {
      _unrestored.push_back(saved);
      continue;
    }
    part->SetType(saved.type, saved.levelType, saved.price);
    part->SetDefaultScale();
    TakeResource(part);
  }
}

void Ladle::SaveData(GameData& data) {
  data.inventoryParts.clear();
  data.inventoryParts.reserve(_resourcesInLadle.size() + _unrestored.size());
  for (const ResourceCollectable* part : _resourcesInLadle)
    data.inventoryParts.push_back(ResourcePartInInventory{part->type, part->typeLevel, part->value});
  data.inventoryParts.insert(data.inventoryParts.end(), _unrestored.begin(), _unrestored.end());
}

}  // namespace game
