/*
 * Walks each active canvas tree depth first, resolving rectangles from parent to child and
 * collecting pointer targets on the way; a drawing pass also emits quads and text runs. Pointer
 * input is then matched against those targets from last to first, so what is drawn on top wins.
 * The pressed button and the dragged slider are remembered between frames as ids and looked up
 * again at each use, so their objects may vanish in between.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

template <class T>
T* Active(const GameObject& object) {
  T* component = object.GetComponent<T>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : _scene(scene) {
  // The callback holds this, so the system has to stay at one address.
  _scene.input().SetOverInterfaceTest([this](glm::vec2 point) { return IsOverInterface(point); });
}

void UiSystem::Register(Canvas* canvas) {
  // A canvas listed twice would be walked and drawn twice.
  if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(_canvases, canvas); }

// ---- Passes ------------------------------------------------------------------------------------

void UiSystem::HandleInput() {
  // A press, a release or a slider's drag is routed through a fresh layout. Any other frame reuses
  // the last pass when the structure and the window are unchanged: the last frame's draw list laid
  // everything out after the late updates, and the game moves nothing in the interface between.
  const Input& input = _scene.input();
  if (input.pointerDown() || input.pointerUp() || (input.pointerHeld() && static_cast<bool>(_draggedSlider)))
    Layout();
  else
    LayOutIfChanged();
  const glm::vec2 point = input.pointerPosition();
  // Press runs before Release so that a tap with both edges in one frame still clicks.
  if (input.pointerDown()) Press(point);
  if (input.pointerHeld()) Drag(point);
  if (input.pointerUp()) Release(point);
}

void UiSystem::BuildDrawList() { Pass(true); }

void UiSystem::Layout() { Pass(false); }

void UiSystem::LayOutIfChanged() {
  if (!_laidOut || _laidOutVersion != _scene.structureVersion() || _laidOutWindow != _windowSize) Layout();
}

GameObject* UiSystem::HitTest(glm::vec2 windowPoint) {
  LayOutIfChanged();
  const Target* target = Topmost(windowPoint);
  return target ? _scene.Find(target->object) : nullptr;
}

bool UiSystem::IsOverInterface(glm::vec2 windowPoint) {
  LayOutIfChanged();
  return Topmost(windowPoint) != nullptr;
}

void UiSystem::Pass(bool draw) {
  _drawing = draw;
  // Recorded before the walk, so a structure change made during it leaves the versions different
  // and the next query lays out again.
  _laidOut = true;
  _laidOutVersion = _scene.structureVersion();
  _laidOutWindow = _windowSize;
  // A layout-only pass leaves the last draw list untouched, but the targets are rebuilt by both
  // kinds.
  if (draw) _drawList.Clear();
  _targets.clear();
  // By sortOrder, keeping the registration order among equals. An insertion sort in place: the
  // list is a handful of canvases, already in order nearly always, and std::stable_sort would take
  // a buffer from the heap on every pass.
  for (std::size_t i = 1; i < _canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && _canvases[j - 1]->sortOrder > _canvases[j]->sortOrder; --j)
      std::swap(_canvases[j - 1], _canvases[j]);
  for (Canvas* canvas : _canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    Context root;
    root.rect = UiRect{{0.f, 0.f}, _windowSize};
    root.scaleFactor = canvas->ScaleFactor(_windowSize);
    Walk(canvas->gameObject(), root, true);
  }
}

// The context is passed down by copy, so changes made for one subtree never reach its siblings. An
// object without an enabled RectTransform takes its parent's rectangle and hands it on to its
// children.
void UiSystem::Walk(GameObject& object, const Context& parent, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && Active<Canvas>(object)) return;  // a nested canvas is a layer of its own

  Context here = parent;
  UiRect windowRect{parent.offset + parent.scale * parent.rect.min,
                    parent.offset + parent.scale * parent.rect.max};
  if (RectTransform* rect = object.GetComponent<RectTransform>(); rect && rect->enabled()) {
    const UiRect layout = isRoot ? parent.rect : rect->LayoutRect(parent.rect, parent.scaleFactor);
    const glm::vec2 size = layout.size();
    // Layout y runs downward but pivot y upward, hence the subtraction from max.y: for y from 100
    // to 200 and a pivot of 0.25 the result is 175.
    const glm::vec2 pivot(layout.min.x + rect->pivot.x * size.x, layout.max.y - rect->pivot.y * size.y);
    // The object's own scale (and turn, for drawing) happen about its pivot; the canvas root is the
    // window itself.
    const glm::vec3 localScale = isRoot ? glm::vec3(1.f) : object.transform().localScale();
    const glm::vec2 own(localScale.x, localScale.y);
    here.rect = layout;
    // Chosen so that the pivot maps to the same window point with or without the object's own
    // scale. With parent offset 0 and scale 1, pivot 100 and own scale 2, the offset is -100: 100
    // stays at 100 and 150 goes to 200.
    here.offset = parent.offset + parent.scale * pivot * (1.f - own);
    here.scale = parent.scale * own;
    if (!isRoot) here.rotation += object.transform().localEulerAngles().z;
    const glm::vec2 a = here.offset + here.scale * layout.min;
    const glm::vec2 b = here.offset + here.scale * layout.max;
    // A negative scale swaps the corners, and Contains needs min below max.
    windowRect = UiRect{glm::min(a, b), glm::max(a, b)};

    rect->_parentLayout = parent.rect;
    rect->_parentOffset = parent.offset;
    rect->_parentScale = parent.scale;
    rect->_scaleFactor = parent.scaleFactor;
    rect->_rect = windowRect;
    rect->_pivotPosition = parent.offset + parent.scale * pivot;
    rect->_laidOut = true;
  }

  if (const CanvasGroup* group = Active<CanvasGroup>(object)) {
    here.alpha *= group->alpha;
    here.interactable = here.interactable && group->interactable;
    // Uses the alpha just multiplied, so a group faded to 0 lets the pointer through for its whole
    // subtree.
    here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts && here.alpha > 0.f;
  }
  // Comes after the canvas group, so a group on the same object counts for the handler, while one
  // further down does not. A button or slider becomes the handler even when its own interactable
  // is off; Press then swallows the press instead of passing it to an outer handler.
  if (Active<Button>(object) || Active<Slider>(object)) {
    here.handler = object.id();
    here.handlerInteractable = here.interactable;
  }

  bool catchesPointer = false;
  // The smaller axis keeps corners from outgrowing a squashed quad: scale (2, 1) with factor 0.5
  // gives 0.5, so a radius of 10 becomes 5 pixels.
  const float pixelScale = std::min(std::abs(here.scale.x), std::abs(here.scale.y)) * here.scaleFactor;
  if (const Image* image = Active<Image>(object)) {
    catchesPointer = image->raycastTarget;
    const float alpha = image->color.a * here.alpha;
    if (_drawing && alpha > 0.f) {
      UiQuad& quad = _drawList.AddQuad();  // filled in place: its sprite name keeps last frame's room
      quad.min = windowRect.min;
      quad.max = windowRect.max;
      quad.color = glm::vec4(glm::vec3(image->color), alpha);
      quad.sprite = image->sprite;
      quad.fill = image->fillMethod;
      quad.fillAmount = std::clamp(image->fillAmount, 0.f, 1.f);
      quad.cornerRadius = image->cornerRadius * pixelScale;
      quad.rotation = here.rotation;
    }
  }
  if (const Text* text = Active<Text>(object)) {
    catchesPointer = catchesPointer || text->raycastTarget;
    const float alpha = text->color.a * here.alpha;
    if (_drawing && alpha > 0.f && !text->text.empty()) {
      UiText& run = _drawList.AddText();  // the same for the text
      run.min = windowRect.min;
      run.max = windowRect.max;
      run.text = text->text;
      // Only the vertical scale counts, as the size is a line height: 48 at factor 0.5 and scale
      // 1.5 gives 36 pixels.
      run.size = text->fontSize * here.scaleFactor * std::abs(here.scale.y);
      run.color = glm::vec4(glm::vec3(text->color), alpha);
      run.align = text->align;
    }
  }
  // Added before the children, which therefore lie in front. A graphic with no button or slider
  // above it is added too, and so covers whatever is behind it.
  if (catchesPointer && here.blocksRaycasts)
    _targets.push_back(Target{windowRect, here.handler, object.id(), here.handlerInteractable});

  // Has to precede the children's walk, which reads the RectTransforms it rewrites. The division
  // turns window pixels into reference pixels: 540 at factor 0.5 is 1080.
  if (LayoutGroup* group = Active<LayoutGroup>(object)) group->Arrange(here.rect.size() / here.scaleFactor);
  const std::vector<Transform*>& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), here, false);
}

// ---- Pointer routing ---------------------------------------------------------------------------

const UiSystem::Target* UiSystem::Topmost(glm::vec2 windowPoint) const {
  // The result points into _targets and holds only until the next pass.
  for (auto it = _targets.rbegin(); it != _targets.rend(); ++it)
    if (it->rect.Contains(windowPoint)) return &*it;
  return nullptr;
}

void UiSystem::Press(glm::vec2 windowPoint) {
  // A press whose release never arrived (focus lost, say) ends without a click.
  if (GameObject* stale = _scene.Find(_pressedButton))
    if (Button* button = stale->GetComponent<Button>()) button->SetPressed(false);
  _pressedButton = {};
  _draggedSlider = {};

  const Target* target = Topmost(windowPoint);
  if (!target || !target->handlerInteractable) return;
  GameObject* handler = _scene.Find(target->handler);
  if (!handler) return;
  // An object with both components acts as a button.
  if (Button* button = Active<Button>(*handler)) {
    if (!button->interactable) return;
    _pressedButton = handler->id();
    button->SetPressed(true);
  } else if (Slider* slider = Active<Slider>(*handler)) {
    if (!slider->interactable) return;
    _draggedSlider = handler->id();
    slider->DragTo(windowPoint);
  }
}

// The targets are not consulted, so a drag goes on outside the slider's rectangle. Once the slider
// is gone, disabled or not interactable the drag ends, and only a new press starts another.
void UiSystem::Drag(glm::vec2 windowPoint) {
  GameObject* handler = _scene.Find(_draggedSlider);
  Slider* slider = handler ? Active<Slider>(*handler) : nullptr;
  if (!slider || !slider->interactable) {
    _draggedSlider = {};
    return;
  }
  slider->DragTo(windowPoint);
}

void UiSystem::Release(glm::vec2 windowPoint) {
  _draggedSlider = {};
  const ObjectId pressed = _pressedButton;
  _pressedButton = {};
  GameObject* handler = _scene.Find(pressed);
  // Looked up without the active check, so a button disabled while held still loses its pressed
  // state.
  Button* button = handler ? handler->GetComponent<Button>() : nullptr;
  if (!button) return;
  button->SetPressed(false);
  const Target* target = Topmost(windowPoint);
  // Compares handlers rather than graphics, so a press on a button's image and a release on its
  // label still click. Click comes last, when no press is on record any more.
  if (target && target->handler == pressed && target->handlerInteractable) button->Click();
}

}  // namespace engine
