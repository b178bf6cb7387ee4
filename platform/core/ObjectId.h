#pragma once
// The id of a scene object: unique within a run, never reused, so a stale id finds nothing.
// Hold one for an object that may go away and look the object up with Scene::Find.

#include <cstdint>

namespace engine {

struct ObjectId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ObjectId&) const = default;
};

}  // namespace engine
