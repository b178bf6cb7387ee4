#pragma once
// A first-in first-out list kept in one vector used as a ring: the idle lists of the object pools,
// which hand out the object given back first. Taking from the front and adding at the back allocate
// nothing once it has grown; it grows (doubling) only when it is full. A std::deque used this way
// takes and frees a block every few dozen items, which in a pool cycled many times a second is a
// steady trickle of allocations.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingQueue {
 public:
  bool empty() const { return _count == 0; }
  std::size_t size() const { return _count; }
  // The oldest item and the newest; the queue must not be empty.
  const T& front() const { return _ring[_head]; }
  const T& back() const { return (*this)[_count - 1]; }
  // The i-th oldest item, i < size().
  const T& operator[](std::size_t i) const { return _ring[(_head + i) % _ring.size()]; }

  void push_back(T item) {
    if (_count == _ring.size()) {
      // Full: unroll the ring into a vector twice the size, oldest first.
      std::vector<T> grown(std::max<std::size_t>(kFirstCapacity, _ring.size() * 2));
      for (std::size_t i = 0; i < _count; ++i) grown[i] = std::move(_ring[(_head + i) % _ring.size()]);
      _ring = std::move(grown);
      _head = 0;
    }
    _ring[(_head + _count) % _ring.size()] = std::move(item);
    ++_count;
  }

  // Drops the oldest item; nothing happens when the queue is empty.
  void pop_front() {
    if (_count == 0) return;
    _ring[_head] = T{};
    _head = (_head + 1) % _ring.size();
    --_count;
  }

 private:
  static constexpr std::size_t kFirstCapacity = 16;  // a pool's first growth: a handful of objects

  std::vector<T> _ring;
  std::size_t _head = 0;  // where the oldest item is
  std::size_t _count = 0;
};

}  // namespace engine
