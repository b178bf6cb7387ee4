#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/app/AtomicFile.h"
#include "platform/app/DataFolder.h"

namespace engine {
namespace {

// The page defines Module.looplineWriteBack (web/loopline-page.js); without it (a page of someone
// else's) writes simply stay in memory.
EM_JS(void, AskPageToWriteBack, (), {
  if (Module.looplineWriteBack) Module.looplineWriteBack();
});

}  // namespace

void WebStorage::Install() { AtomicFile::SetWriteObserver(&WebStorage::OnWritten); }

void WebStorage::RequestWriteBack() { AskPageToWriteBack(); }

void WebStorage::OnWritten(const std::filesystem::path& path) {
  // Only the data folder is kept in IndexedDB; other paths are the page's memory.
  const std::filesystem::path root(DataFolder::kWebRoot);
  if (path.lexically_normal().string().starts_with(root.string() + "/")) RequestWriteBack();
}

}  // namespace engine
