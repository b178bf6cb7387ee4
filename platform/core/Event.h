#pragma once
// Multicast callback lists. Subscribing returns a handle; unsubscribing is safe at any time, also
// from inside a callback of the same event while it is being raised (the entry is only marked
// during dispatch and swept afterwards). Callbacks added during dispatch run from the next raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Subscription {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Subscription Subscribe(Callback callback) {
    Subscription handle{++_nextId};
    _entries.push_back(Entry{handle.id, std::move(callback)});
    return handle;
  }

  void Unsubscribe(Subscription& handle) {
    for (auto& entry : _entries) {
      if (entry.id == handle.id) {
        entry.id = 0;
        _dirty = true;
      }
    }
    handle = {};
    Sweep();
  }

  void Raise(Args... args) {
    ++_depth;
    const std::size_t count = _entries.size();  // subscribers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (_entries[i].id == 0) continue;
      Callback callback = _entries[i].callback;  // the entry may move if a callback subscribes
      callback(args...);
    }
    --_depth;
    Sweep();
  }

  void Clear() {
    for (auto& entry : _entries) entry.id = 0;
    _dirty = true;
    Sweep();
  }

  std::size_t Count() const {
    return std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.id != 0; });
  }

 private:
  struct Entry {
    std::uint64_t id;
    Callback callback;
  };

  void Sweep() {
    if (_depth > 0 || !_dirty) return;
    std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
    _dirty = false;
  }

  std::vector<Entry> _entries;
  std::uint64_t _nextId = 0;
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace engine
