#include "platform/content/ContentRegistry.h"

#include <algorithm>

namespace engine {
namespace {

// A function-local list: loaders add themselves during static initialisation, in any order of
// translation units, and the list exists before the first of them.
std::vector<ContentRegistry::Loader>& List() {
  static std::vector<ContentRegistry::Loader> loaders;
  return loaders;
}

}  // namespace

bool ContentRegistry::Add(Loader loader) {
  List().push_back(std::move(loader));
  return true;
}

std::vector<ContentRegistry::Loader> ContentRegistry::Loaders() {
  std::vector<Loader> loaders = List();
  std::stable_sort(loaders.begin(), loaders.end(), [](const Loader& a, const Loader& b) { return a.file < b.file; });
  return loaders;
}

std::vector<ContentFault> ContentRegistry::CheckAll(const std::vector<Loader>& loaders,
                                                    const std::filesystem::path& root, bool requiredOnly) {
  std::vector<ContentFault> faults;
  for (const Loader& loader : loaders) {
    if (requiredOnly && !loader.required) continue;
    std::vector<ContentFault> found = loader.check(root / loader.file);
    faults.insert(faults.end(), found.begin(), found.end());
  }
  return faults;
}

}  // namespace engine
