/*
 * Turns a loose stream of instances into sorted batches with a counting sort. Add() finds or
 * creates the group of a pair and counts the instance, Build() orders the groups and gives each a
 * slice of one array, and Clear() starts the next round while keeping the groups. Build() appends
 * to the batch list that only Clear() empties, so it must run once per Clear().
 */
#include "platform/render/RenderBatcher.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace engine {

void RenderBatcher::Clear() {
  for (std::size_t g = 0; g < _groups.size(); ++g) {
    Group& group = _groups[g];
    if (!group.live) continue;
    // A count still above zero means the pair was used since the previous Clear(), so its idle
    // time starts over.
    if (group.batch.count > 0) {
      group.batch.count = 0;
      group.idleFrames = 0;
    } else if (++group.idleFrames > kForgetAfterFrames) {
      // The mesh or material may be gone, and a new one may reuse its address: forget the pair.
      _groupOf.erase(Key{group.batch.mesh, group.batch.material});
      group = Group{};
      _freeGroups.push_back(g);
    }
  }
  _submitted.clear();
  _batches.clear();
}

void RenderBatcher::Add(const Mesh* mesh, const Material* material, const InstanceData& instance) {
  const Key key{mesh, material};
  auto it = _groupOf.find(key);
  if (it == _groupOf.end()) {
    std::size_t slot = _groups.size();
    if (!_freeGroups.empty()) {
      slot = _freeGroups.back();
      _freeGroups.pop_back();
    } else {
      _groups.emplace_back();
    }
    it = _groupOf.emplace(key, slot).first;
    Group& group = _groups[slot];
    group.batch.mesh = mesh;
    group.batch.material = material;
    // A pair that was forgotten and comes back gets a new number, and so sorts after the pairs
    // that stayed.
    group.firstSeen = _nextSeen++;
    group.live = true;
  }
  ++_groups[it->second].batch.count;
  _submitted.push_back(Submitted{it->second, instance});
}

int RenderBatcher::Rank(const DrawBatch& batch) {
  if (batch.transparent) return 2;
  return batch.material && batch.material->shader() == "ground" ? 1 : 0;
}

void RenderBatcher::Build() {
  _order.clear();
  for (std::size_t g = 0; g < _groups.size(); ++g) {
    DrawBatch& batch = _groups[g].batch;
    if (batch.count == 0) continue;
    batch.transparent = batch.material && batch.material->color().a < 1.f;  // the colour may have changed
    _order.push_back(g);
  }
  static const std::string kNoShader;
  std::sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
    const DrawBatch& x = _groups[a].batch;
    const DrawBatch& y = _groups[b].batch;
    const int rx = Rank(x), ry = Rank(y);
    if (rx != ry) return rx < ry;
    const std::string& sx = x.material ? x.material->shader() : kNoShader;
    const std::string& sy = y.material ? y.material->shader() : kNoShader;
    if (sx != sy) return sx < sy;
    // No two live groups share this number, so the comparison never ends in a tie and the order is
    // repeatable.
    return _groups[a].firstSeen < _groups[b].firstSeen;
  });
  // Each group's slice starts where the previous one ends; then every instance is dropped in place.
  _cursor.resize(_groups.size());
  std::size_t next = 0;
  for (std::size_t g : _order) {
    DrawBatch batch = _groups[g].batch;
    batch.first = next;
    _cursor[g] = next;
    next += batch.count;
    _batches.push_back(batch);
  }
  _sorted.resize(_submitted.size());
  // With 3 instances in the first group and 2 in the second, the cursors start at 0 and 3. Each
  // write moves its group's cursor on, which keeps the submission order inside a slice.
  for (const Submitted& s : _submitted) _sorted[_cursor[s.group]++] = s.data;
}

}  // namespace engine
