#pragma once
// Tweens: scale, alpha, position, rotation or any float animated toward a target over a duration,
// with named ease curves, a delay, ping-pong loops and a completion callback. The scene advances
// them once per frame after the routines. Every tween has an id; all tweens of an object can be
// cancelled at once (destroying the object does that too).
//
//   scene.tweens().Scale(object, glm::vec3(1), 0.5f).SetEase(EaseType::OutBack).SetOnComplete(done);

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class GameObject;

enum class EaseType { Linear, InCubic, OutCubic, InOutCubic, OutBack, InBack, InOutBack, Spring };

// The curve value at progress t (clamped to [0, 1]); 0 at 0 and 1 at 1 for every curve.
float EvaluateEase(EaseType ease, float t);

// Implemented by components whose object can fade (canvas groups, images, texts).
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

using TweenId = std::uint64_t;

class TweenManager;

// Returned by the starters for chaining settings; holds only the id, so it may outlive the tween.
class TweenBuilder {
 public:
  TweenBuilder(TweenManager& manager, TweenId id) : _manager(manager), _id(id) {}
  TweenBuilder& SetEase(EaseType ease);
  TweenBuilder& SetDelay(float seconds);
  // Forward and back counts as one loop; loops < 0 ping-pongs until cancelled.
  TweenBuilder& SetLoopPingPong(int loops);
  TweenBuilder& SetOnComplete(std::function<void()> onComplete);
  TweenBuilder& SetIgnoreTimeScale(bool ignore = true);
  TweenBuilder& SetFrom(glm::vec3 from);  // start from this value instead of the current one
  TweenId id() const { return _id; }

 private:
  TweenManager& _manager;
  TweenId _id;
};

class TweenManager {
 public:
  TweenManager();

  TweenBuilder Scale(GameObject& target, glm::vec3 to, float duration);
  TweenBuilder Move(GameObject& target, glm::vec3 to, float duration);       // world position
  TweenBuilder MoveLocal(GameObject& target, glm::vec3 to, float duration);  // local position
  TweenBuilder Rotate(GameObject& target, glm::vec3 eulerTo, float duration);  // local Euler angles
  TweenBuilder Alpha(GameObject& target, float to, float duration);  // the object's IAlphaTarget
  // A plain float; `target` (may be null) is the object that cancels it.
  TweenBuilder Value(GameObject* target, float from, float to, float duration, std::function<void(float)> onUpdate);

  void Cancel(TweenId id);
  void CancelAll(const GameObject& target);
  bool IsActive(TweenId id) const;
  std::size_t ActiveCount() const;

  // Called by the frame loop.
  void Advance(float deltaTime, float unscaledDeltaTime);

 private:
  friend class TweenBuilder;
  enum class Kind : std::uint8_t { Scale, Move, MoveLocal, Rotate, Alpha, Value };
  struct Item {
    // What Advance reads for every tween comes first, within one cache line; the callbacks after.
    GameObject* target = nullptr;
    glm::vec3 from{0.f}, to{0.f};
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;
    int loops = 0;  // ping-pong loops left; < 0 for ever
    EaseType ease = EaseType::Linear;
    Kind kind = Kind::Value;
    bool fromSet = false;
    bool started = false;
    bool backward = false;
    bool ignoreTimeScale = false;
    bool dead = false;
    TweenId id = 0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };

  TweenBuilder Add(Kind kind, GameObject* target, glm::vec3 to, float duration);
  Item* Find(TweenId id);  // live items only
  const Item* Find(TweenId id) const;
  glm::vec3 Current(const Item& item) const;
  // Callbacks run from here may add tweens, which can move the items: address the item by index.
  void Apply(std::size_t index, glm::vec3 value);
  void Sweep();  // drops dead items; only between frames, so indices stay valid during Advance

  std::vector<Item> _items;  // in the order of their ids
  TweenId _nextId = 0;
  bool _needsSweep = false;  // cancelled or finished items wait for the sweep after Advance
};

}  // namespace engine
