/*
 * The browser's callbacks, registered by Open, only append WindowEvents to the canvas's queue;
 * PollEvents later hands them to the frame loop's handler, so that handler never runs inside an
 * input callback. Each callback finds its WebCanvas through the user pointer, so the object has to
 * stay at one address from Open until its destructor. Touch and mouse both become a single pointer
 * in CSS pixels measured from the canvas. The size comes from no callback: PollEvents measures it
 * on every call and reports a change ahead of the queue.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/render/Gl.h"

namespace engine {
namespace {

// The browser's key names ("ArrowLeft", " ", "Enter") as SDL names them on the desktop, lower case
// without spaces ("left", "space", "return"), so input scripts and bindings read the same.
std::string KeyName(const char* key, const char* code) {
  std::string name = key;
  // Has to come before the erase below, which would leave the space key with an empty name.
  if (name == " ") return "space";
  if (name == "Enter") return "return";
  if (name.starts_with("Arrow")) name = name.substr(5);
  // The letter comes from the key's code, so "KeyA" gives "a" whether Shift is held or not, and a
  // press and release with Shift let go in between carry the same name.
  if (name.size() == 1 && std::string_view(code).starts_with("Key")) name = std::string(1, code[3]);  // shifted letters
  std::erase(name, ' ');
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

WindowEvent Pointer(WindowEvent::Type type, glm::vec2 position) {
  WindowEvent event;
  event.type = type;
  event.position = position;
  return event;
}

}  // namespace

// Static members because the HTML5 API takes plain function pointers. EM_TRUE as a result tells
// the browser to skip its default action for the event, EM_FALSE lets it go ahead.
struct CanvasCallbacks {
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(user);
    int& primary = canvas._primaryTouch;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = e->touches[i];
      // The list also holds fingers that are down but did not cause this event.
      if (!touch.isChanged) continue;
      const glm::vec2 position(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && primary < 0) {
        primary = touch.identifier;  // the first finger down is the pointer until it lifts
        canvas._queue.push_back(Pointer(WindowEvent::Type::PointerDown, position));
      } else if (touch.identifier == primary) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          canvas._queue.push_back(Pointer(WindowEvent::Type::PointerMove, position));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
          // A cancelled touch ends the press too; otherwise the pointer would stay down with no
          // finger on it.
          canvas._queue.push_back(Pointer(WindowEvent::Type::PointerUp, position));
          primary = -1;
        }
      }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events on the canvas
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(user);
    // Moves are exempt since `button` says nothing about them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;  // the left button only
    const glm::vec2 position(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        canvas._mouseDown = true;
        canvas._lastPointer = position;
        canvas._queue.push_back(Pointer(WindowEvent::Type::PointerDown, position));
        break;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        canvas._lastPointer = position;
        canvas._queue.push_back(Pointer(WindowEvent::Type::PointerMove, position));
        break;
      default: break;
    }
    return EM_TRUE;
  }

  // Registered on the window, so a button released past the canvas's edge still ends the press.
  static EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    WebCanvas& canvas = *static_cast<WebCanvas*>(user);
    // A release counts only after a press that began on the canvas, so a click elsewhere on the
    // page queues no stray PointerUp.
    if (e->button != 0 || !canvas._mouseDown) return EM_FALSE;
    canvas._mouseDown = false;
    // The listener is on the window, so this event's target coordinates are not measured from the
    // canvas; the last position seen there stands in.
    canvas._queue.push_back(Pointer(WindowEvent::Type::PointerUp, canvas._lastPointer));
    return EM_FALSE;
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // A held key gives one KeyDown; its repeats are swallowed here, default action included.
    if (e->repeat) return EM_TRUE;
    WindowEvent event;
    event.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
    event.key = KeyName(e->key, e->code);
    // Worked out before the event, and its key with it, is moved into the queue.
    const bool scrolls = event.key == "space" || event.key == "up" || event.key == "down";
    static_cast<WebCanvas*>(user)->_queue.push_back(std::move(event));
    return scrolls ? EM_TRUE : EM_FALSE;  // keep the browser's own shortcuts working
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    WindowEvent event;
    event.type = type == EMSCRIPTEN_EVENT_BLUR ? WindowEvent::Type::FocusLost : WindowEvent::Type::FocusGained;
    static_cast<WebCanvas*>(user)->_queue.push_back(event);
    return EM_FALSE;
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    WindowEvent event;
    event.type = e->hidden ? WindowEvent::Type::Background : WindowEvent::Type::Foreground;
    static_cast<WebCanvas*>(user)->_queue.push_back(event);
    return EM_FALSE;
  }
};

WebCanvas::~WebCanvas() {
  // Without a context Open registered nothing. Otherwise the listeners go first, as they hold
  // `this`; the call removes every HTML5 listener of the module, not just this canvas's.
  if (_context <= 0) return;
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(_context);
}

bool WebCanvas::Open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;  // WebGL 2: OpenGL ES 3.0, what the renderer is written against
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;  // the renderer resolves its own multisampled target
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
  if (context <= 0) {
    error = "window: this browser cannot make a WebGL 2 context";
    return false;
  }
  _context = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  // Sets the size before Open returns, so callers can read it without a poll.
  UpdateSize();

  emscripten_set_touchstart_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnTouch);
  emscripten_set_touchmove_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnTouch);
  emscripten_set_touchend_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnTouch);
  emscripten_set_touchcancel_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnTouch);
  emscripten_set_mousedown_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnMouse);
  emscripten_set_mousemove_callback(kSelector, this, EM_TRUE, CanvasCallbacks::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, CanvasCallbacks::OnMouseUp);
  // Keys are taken from the window because a canvas gets none unless it has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, CanvasCallbacks::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, CanvasCallbacks::OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, CanvasCallbacks::OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, CanvasCallbacks::OnFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, CanvasCallbacks::OnVisibility);
  return true;
}

// At a ratio of 3, a 390x844 canvas gets a 1170x2532 drawing buffer. A change of the ratio alone
// also returns true, with `_size` unchanged.
bool WebCanvas::UpdateSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  // At least 1 each way, so a canvas collapsed to nothing still has a valid size.
  const glm::ivec2 size(std::max(1L, std::lround(cssWidth)), std::max(1L, std::lround(cssHeight)));
  const glm::ivec2 drawable(std::max(1L, std::lround(cssWidth * ratio)), std::max(1L, std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
  // leaves early.
  if (size == _size && drawable == _drawable) return false;
  _size = size;
  _drawable = drawable;
  emscripten_set_canvas_element_size(kSelector, drawable.x, drawable.y);
  return true;
}

void WebCanvas::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
  if (UpdateSize()) {
    WindowEvent resized;
    resized.type = WindowEvent::Type::Resized;
    resized.position = glm::vec2(_size);
    if (handler) handler(resized);
  }
  std::vector<WindowEvent> events;
  // Swapped out before the loop, so an event queued while a handler runs waits for the next poll
  // and cannot invalidate the iteration.
  events.swap(_queue);
  for (const WindowEvent& event : events)
    if (handler) handler(event);
}

bool WebCanvas::hidden() const {
  EmscriptenVisibilityChangeEvent status{};
  // A failed query counts as visible.
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

}  // namespace engine
