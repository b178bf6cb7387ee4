#pragma once
// A checked pointer between spline components: a SplineLink<T> reads null once its target has been
// destroyed, instead of dangling. The target carries a SplineLinkAnchor member (named _anchor, and
// befriends SplineLink<T>); the anchor clears every link to it when it goes, and a link removes
// itself from its anchor when it goes or is re-pointed. Neither is copyable: both live inside
// components, which never move.

#include <algorithm>
#include <vector>

namespace engine {

class SplineLinkAnchor;

class SplineLinkBase {
 public:
  SplineLinkBase() = default;
  ~SplineLinkBase() { Attach(nullptr); }
  SplineLinkBase(const SplineLinkBase&) = delete;
  SplineLinkBase& operator=(const SplineLinkBase&) = delete;

 protected:
  inline void Attach(SplineLinkAnchor* anchor);
  SplineLinkAnchor* _anchor = nullptr;

 private:
  friend class SplineLinkAnchor;
};

class SplineLinkAnchor {
 public:
  SplineLinkAnchor() = default;
  ~SplineLinkAnchor() {
    for (SplineLinkBase* link : _links) link->_anchor = nullptr;
  }
  SplineLinkAnchor(const SplineLinkAnchor&) = delete;
  SplineLinkAnchor& operator=(const SplineLinkAnchor&) = delete;

 private:
  friend class SplineLinkBase;
  std::vector<SplineLinkBase*> _links;
};

inline void SplineLinkBase::Attach(SplineLinkAnchor* anchor) {
  if (anchor == _anchor) return;
  if (_anchor) std::erase(_anchor->_links, this);
  _anchor = anchor;
  if (_anchor) _anchor->_links.push_back(this);
}

template <class T>
class SplineLink : public SplineLinkBase {
 public:
  T* get() const { return _anchor ? _target : nullptr; }
  void Set(T* target) {
    Attach(target ? &target->_anchor : nullptr);
    _target = target;
  }

 private:
  T* _target = nullptr;
};

}  // namespace engine
