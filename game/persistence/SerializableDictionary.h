#pragma once
// A dictionary that also keeps its pairs as two parallel lists, `keys` and `values`, for writers
// that cannot store a dictionary: OnBeforeSerialize fills the lists from the dictionary, and
// OnAfterDeserialize rebuilds the dictionary from them. Nothing in the save uses it yet.

#include <cstddef>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace game {

template <class Key, class Value>
class SerializableDictionary {
 public:
  std::map<Key, Value> dictionary;  // enumerated in key order
  std::vector<Key> keys;
  std::vector<Value> values;

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : dictionary) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Lists of different lengths are reported, and the pairs they share are kept; the longer list's
  // surplus entries have no partner and are dropped.
  void OnAfterDeserialize() {
    dictionary.clear();
    if (keys.size() != values.size())
      engine::Log::Errorf(
          "Tried to deserialize a SerializableDictionary, but the amount of keys ({}) does not match the "
          "number of values ({}) which indicates that something went wrong",
          keys.size(), values.size());
    std::size_t pairs = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < pairs; ++i) dictionary.insert_or_assign(keys[i], values[i]);
  }
};

}  // namespace game
