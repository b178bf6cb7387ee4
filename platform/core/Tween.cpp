/*
 * Computes ease curves and runs every tween from one vector of items. A starter appends an item
 * through Add and hands back a builder, whose setters look the item up again by id. Once a frame
 * Advance takes each live item through its delay, the capture of its start value, the eased step
 * written by Apply and, at the end, its completion callback. Cancelling and finishing just mark an
 * item dead; Sweep removes the marked ones when Advance is done, so positions hold while callbacks
 * run.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/GameObject.h"

namespace engine {

float EvaluateEase(EaseType ease, float t) {
  const float c = std::clamp(t, 0.f, 1.f);
  constexpr float kBack = 1.70158f;          // the usual overshoot of the back curves (about 10 %)
  constexpr float kBackInOut = kBack * 1.525f;
  switch (ease) {
    case EaseType::Linear: return c;
    case EaseType::InCubic: return c * c * c;
    // u runs from -1 to 0, so the cubic flattens out at the end: c = 0.5 gives 1 - 0.125 = 0.875.
    case EaseType::OutCubic: { const float u = c - 1.f; return 1.f + u * u * u; }
    case EaseType::InOutCubic: {
      // x runs from 0 to 2, one unit for each half; at x = 1 both formulas give 0.5, so the halves
      // join without a jump.
      const float x = 2.f * c;
      if (x < 1.f) return 0.5f * x * x * x;
      const float u = x - 2.f;
      return 0.5f * (u * u * u + 2.f);
    }
    // Passes 1 before settling: c = 0.5 gives about 1.088. InBack mirrors it and dips to about
    // -0.088 there, so callers must accept results outside [0, 1].
    case EaseType::OutBack: { const float u = c - 1.f; return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u; }
    case EaseType::InBack: return (kBack + 1.f) * c * c * c - kBack * c * c;
    case EaseType::InOutBack: {
      const float x = 2.f * c;
      if (x < 1.f) return 0.5f * (x * x * ((kBackInOut + 1.f) * x - kBackInOut));
      const float u = x - 2.f;
      return 0.5f * (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f);
    }
    case EaseType::Spring: {
      // A damped wobble around the target that lands exactly on 1.
      const float pi = std::numbers::pi_v<float>;
      // At c = 1 the pow term is 0 and the last factor is 1. The clamp above matters here, since a
      // negative base with a fractional exponent would give NaN.
      return (std::sin(c * pi * (0.2f + 2.5f * c * c * c)) * std::pow(1.f - c, 2.2f) + c) * (1.f + 1.2f * (1.f - c));
    }
  }
  return c;
}

TweenBuilder& TweenBuilder::SetEase(EaseType ease) {
  // Find returns null once the tween has finished or been cancelled, so a late setting does
  // nothing; the other setters work the same way.
  if (auto* item = _manager.Find(_id)) item->ease = ease;
  return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  if (auto* item = _manager.Find(_id)) item->delay = seconds;
  return *this;
}

TweenBuilder& TweenBuilder::SetLoopPingPong(int loops) {
  // In an item, 0 loops means a plain one-way tween, so a request for 0 is stored as one trip
  // there and back.
  if (auto* item = _manager.Find(_id)) item->loops = loops == 0 ? 1 : loops;
  return *this;
}

TweenBuilder& TweenBuilder::SetOnComplete(std::function<void()> onComplete) {
  if (auto* item = _manager.Find(_id)) item->onComplete = std::move(onComplete);
  return *this;
}

TweenBuilder& TweenBuilder::SetIgnoreTimeScale(bool ignore) {
  if (auto* item = _manager.Find(_id)) item->ignoreTimeScale = ignore;
  return *this;
}

TweenBuilder& TweenBuilder::SetFrom(glm::vec3 from) {
  if (auto* item = _manager.Find(_id)) {
    item->from = from;
    item->fromSet = true;
  }
  return *this;
}

TweenManager::TweenManager() { _items.reserve(256); }

TweenBuilder TweenManager::Add(Kind kind, GameObject* target, glm::vec3 to, float duration) {
  Item item;
  // Ids start at 1, so the default id 0 matches no tween.
  item.id = ++_nextId;
  item.kind = kind;
  item.target = target;
  item.to = to;
  // A negative duration becomes 0, which Advance treats as already complete.
  item.duration = std::max(duration, 0.f);
  _items.push_back(std::move(item));
  return TweenBuilder(*this, _nextId);
}

TweenBuilder TweenManager::Scale(GameObject& target, glm::vec3 to, float duration) {
  return Add(Kind::Scale, &target, to, duration);
}
TweenBuilder TweenManager::Move(GameObject& target, glm::vec3 to, float duration) {
  return Add(Kind::Move, &target, to, duration);
}
TweenBuilder TweenManager::MoveLocal(GameObject& target, glm::vec3 to, float duration) {
  return Add(Kind::MoveLocal, &target, to, duration);
}
TweenBuilder TweenManager::Rotate(GameObject& target, glm::vec3 eulerTo, float duration) {
  return Add(Kind::Rotate, &target, eulerTo, duration);
}
TweenBuilder TweenManager::Alpha(GameObject& target, float to, float duration) {
  return Add(Kind::Alpha, &target, glm::vec3(to), duration);
}
TweenBuilder TweenManager::Value(GameObject* target, float from, float to, float duration,
                                 std::function<void(float)> onUpdate) {
  TweenBuilder builder = Add(Kind::Value, target, glm::vec3(to), duration);
  Item* item = Find(builder.id());
  item->onUpdate = std::move(onUpdate);
  item->from = glm::vec3(from);
  // Besides fixing the start value, this keeps Advance from calling Current, which dereferences
  // the target, and here the target may be null.
  item->fromSet = true;
  return builder;
}

// The items stay in the order they were added, which is the order of their ids, so a search by
// halves finds one without a map that would allocate a node for every tween started.
const TweenManager::Item* TweenManager::Find(TweenId id) const {
  auto it = std::lower_bound(_items.begin(), _items.end(), id,
                             [](const Item& item, TweenId wanted) { return item.id < wanted; });
  // Dead items stay in the vector until the sweep, so they have to be filtered out here.
  return it == _items.end() || it->id != id || it->dead ? nullptr : &*it;
}

TweenManager::Item* TweenManager::Find(TweenId id) { return const_cast<Item*>(std::as_const(*this).Find(id)); }

bool TweenManager::IsActive(TweenId id) const { return Find(id) != nullptr; }

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](const Item& item) { return !item.dead; }));
}

void TweenManager::Cancel(TweenId id) {
  if (Item* item = Find(id)) {
    // The item is not erased, because Advance may be walking the vector; its onComplete is not
    // called either.
    item->dead = true;
    _needsSweep = true;
  }
}

void TweenManager::CancelAll(const GameObject& target) {
  for (Item& item : _items) {
    if (item.target == &target && !item.dead) {
      item.dead = true;
      _needsSweep = true;
    }
  }
}

glm::vec3 TweenManager::Current(const Item& item) const {
  Transform& t = item.target->transform();
  switch (item.kind) {
    case Kind::Scale: return t.localScale();
    case Kind::Move: return t.position();
    case Kind::MoveLocal: return t.localPosition();
    case Kind::Rotate: return t.localEulerAngles();
    case Kind::Alpha: {
      // The first component that can fade supplies the start value, whereas Apply writes to all of
      // them; with none, the start is 1.
      for (const auto& c : item.target->components())
        if (auto* a = dynamic_cast<const IAlphaTarget*>(c.get())) return glm::vec3(a->GetAlpha());
      return glm::vec3(1.f);
    }
    case Kind::Value: break;
  }
  return item.from;
}

void TweenManager::Apply(std::size_t index, glm::vec3 value) {
  Item& item = _items[index];
  switch (item.kind) {
    case Kind::Scale: item.target->transform().SetLocalScale(value); break;
    case Kind::Move: item.target->transform().SetPosition(value); break;
    case Kind::MoveLocal: item.target->transform().SetLocalPosition(value); break;
    case Kind::Rotate: item.target->transform().SetLocalEulerAngles(value); break;
    case Kind::Alpha: {
      GameObject* target = item.target;
      for (const auto& c : target->components())
        if (auto* a = dynamic_cast<IAlphaTarget*>(c.get())) a->SetAlpha(value.x);
      break;
    }
    case Kind::Value: {
      // The callback runs from a local, so it is not moved while executing if a tween it starts
      // makes the vector grow. It is put back by index because `item` may dangle by then.
      auto onUpdate = std::move(item.onUpdate);  // moving a std::function does not allocate
      if (onUpdate) onUpdate(value.x);
      _items[index].onUpdate = std::move(onUpdate);
      break;
    }
  }
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
  const std::size_t count = _items.size();  // tweens started by callbacks begin next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (_items[i].dead) continue;
    float dt = _items[i].ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    {
      Item& item = _items[i];
      // With 0.05 s of delay left and a 0.08 s frame, the delay falls to -0.03 and the tween gets
      // the remaining 0.03 s at once.
      if (item.delay > 0.f) {
        item.delay -= dt;
        if (item.delay > 0.f) continue;
        dt = -item.delay;  // the part of this frame after the delay ran out
        item.delay = 0.f;
      }
      if (!item.started) {
        item.started = true;
        // Read when the delay is over, not when the tween was created, so it starts from wherever
        // the object is by then.
        if (!item.fromSet) item.from = Current(item);
      }
      item.elapsed += dt;
    }
    bool finished = false;
    for (;;) {
      Item& item = _items[i];
      const float progress = item.duration > 0.f ? item.elapsed / item.duration : 1.f;
      // A backward leg retraces the forward curve: progress 0.25 evaluates it at 0.75.
      const float eased = EvaluateEase(item.ease, item.backward ? 1.f - std::min(progress, 1.f) : std::min(progress, 1.f));
      // The blend works on each component separately and is not limited to the range between the
      // ends, so a back curve can carry the value past them.
      const glm::vec3 value = item.from + (item.to - item.from) * eased;
      if (progress < 1.f) {
        Apply(i, value);
        break;
      }
      if (item.loops == 0) {  // a plain tween ends on its target
        Apply(i, item.to);
        finished = true;
        break;
      }
      // Ping-pong: turn around, keep the time left over.
      item.elapsed -= item.duration;
      // A loop is counted off at the end of its backward leg; a negative count is left alone and
      // goes on until cancelled. With duration 1, elapsed 2.3 and 2 loops, two turns leave 0.3 of
      // a forward leg and 1 loop, and the value is applied just once.
      if (item.backward) {
        if (item.loops > 0 && --item.loops == 0) {
          Apply(i, item.from);
          finished = true;
          break;
        }
      }
      item.backward = !item.backward;
      // Each frame then plays one leg: a single loop shows `to` in the first frame, and `from` in
      // the next, where it ends.
      if (item.duration <= 0.f) {  // a zero-length ping-pong would spin here
        Apply(i, item.backward ? item.to : item.from);
        break;
      }
    }
    // onUpdate may have cancelled the tween during Apply, and then onComplete must not run.
    // Marking it dead before the call means the callback already sees it as inactive.
    if (finished && !_items[i].dead) {
      _items[i].dead = true;
      _needsSweep = true;
      auto onComplete = std::move(_items[i].onComplete);
      if (onComplete) onComplete();  // may add tweens: do not hold a reference across this
    }
  }
  Sweep();
}

// Closes the gaps in place and keeps the survivors in order, which the search in Find depends on:
// with B dead in A B C, C moves to slot 1 and the size becomes 2.
void TweenManager::Sweep() {
  if (!_needsSweep) return;
  std::size_t write = 0;
  for (std::size_t read = 0; read < _items.size(); ++read) {
    if (_items[read].dead) continue;
    // The test avoids moving an item onto itself while no dead one has been passed yet.
    if (write != read) _items[write] = std::move(_items[read]);
    ++write;
  }
  _items.resize(write);
  _needsSweep = false;
}

}  // namespace engine
