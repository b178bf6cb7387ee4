/*
 * Hangs page-wide gesture listeners that wake the OpenAL contexts which are not running.
 */
#include "platform/web/WebAudioUnlock.h"

#include <emscripten.h>

namespace engine {
namespace {

EM_JS(void, ListenForTheFirstTap, (), {
  var resume = function() {
    if (typeof AL === 'undefined' || !AL.contexts) return;  // no OpenAL context yet
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state !== 'running') context.audioCtx.resume();
    }
  };
  ['pointerup', 'touchend', 'mouseup', 'keydown'].forEach(function(type) {
    // Listening in the capture phase gets the event before an element inside the page can stop it.
    document.addEventListener(type, resume, true);
  });
});

}  // namespace

void WebAudioUnlock::Install() { ListenForTheFirstTap(); }

}  // namespace engine
