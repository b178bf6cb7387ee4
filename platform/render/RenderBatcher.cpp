#include "platform/render/RenderBatcher.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace engine {

void RenderBatcher::Clear() {
  _groupOf.clear();
  _groups.clear();
  _submitted.clear();
  _batches.clear();
}

void RenderBatcher::Add(const Mesh* mesh, const Material* material, const InstanceData& instance) {
  const Key key{mesh, material};
  auto it = _groupOf.find(key);
  if (it == _groupOf.end()) {
    it = _groupOf.emplace(key, _groups.size()).first;
    DrawBatch group;
    group.mesh = mesh;
    group.material = material;
    group.transparent = material && material->color().a < 1.f;
    _groups.push_back(group);
  }
  ++_groups[it->second].count;
  _submitted.push_back(Submitted{it->second, instance});
}

void RenderBatcher::Build() {
  _order.resize(_groups.size());
  for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
  std::stable_sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) {
    const DrawBatch& x = _groups[a];
    const DrawBatch& y = _groups[b];
    if (x.transparent != y.transparent) return !x.transparent;
    static const std::string kNoShader;
    const std::string& sx = x.material ? x.material->shader() : kNoShader;
    const std::string& sy = y.material ? y.material->shader() : kNoShader;
    return sx < sy;
  });
  // Each group's slice starts where the previous one ends; then every instance is dropped in place.
  _batches.clear();
  _cursor.assign(_groups.size(), 0);
  std::size_t next = 0;
  for (std::size_t g : _order) {
    DrawBatch batch = _groups[g];
    batch.first = next;
    _cursor[g] = next;
    next += batch.count;
    _batches.push_back(batch);
  }
  _sorted.resize(_submitted.size());
  for (const Submitted& s : _submitted) _sorted[_cursor[s.group]++] = s.data;
}

}  // namespace engine
