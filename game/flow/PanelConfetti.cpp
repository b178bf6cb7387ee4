/*
 * Throws a burst of chips and moves them by simple physics until one shared clock runs out. Play
 * gives each piece a random start and switches its image on; Update then moves, turns and fades
 * the pieces, and switches them off once `_age` reaches `kLifetime`. Motion lives in `_pieces`
 * while the images are looked up by id, so one that no longer exists is passed over.
 */
#include "game/flow/PanelConfetti.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace game {

namespace {

// A party's colours: gold, coral, sky blue, lime, violet and white.
constexpr std::array<glm::vec4, 6> kColours{
    glm::vec4(1.f, 0.80f, 0.20f, 1.f),  glm::vec4(1.f, 0.38f, 0.45f, 1.f), glm::vec4(0.30f, 0.72f, 1.f, 1.f),
    glm::vec4(0.55f, 0.92f, 0.30f, 1.f), glm::vec4(0.72f, 0.48f, 1.f, 1.f), glm::vec4(1.f, 1.f, 1.f, 1.f)};
// Divided by `kSwayRate` this gives the swing: 90 / 5 = 18 pixels to either side.
constexpr float kSwayAmplitude = 90.f;  // reference pixels per second of sideways drift
constexpr float kSwayRate = 5.f;        // radians per second
constexpr float kDrag = 0.6f;           // share of the sideways speed lost per second: paper slows

}  // namespace

void PanelConfetti::Build() {
  engine::Scene& s = scene();
  engine::Random& random = s.random();
  for (int i = 0; i < kPieces; ++i) {
    // Mostly paper strips, some stars and diamonds.
    const int kind = i % 5;
    // Of every five pieces three are strips, one is a star and one a diamond: 42, 14 and 14 of the
    // 70.
    const char* sprite = kind == 3 ? "star" : kind == 4 ? "diamond" : "";
    const glm::vec2 size = kind < 3 ? glm::vec2(random.Range(16.f, 24.f), random.Range(30.f, 44.f))
                                    : glm::vec2(random.Range(40.f, 56.f));
    engine::Image* image = engine::UiFactory::CreateImage(s, transform(), "Confetti", kColours[i % kColours.size()], sprite);
    // A chip must not catch a click meant for the panel under it.
    image->raycastTarget = false;
    engine::UiFactory::RectOf(*image).Place({0.5f, 1.f}, {0.f, 0.f}, size);
    engine::UiFactory::RectOf(*image).pivot = {0.5f, 0.5f};
    _pieces.push_back(Piece{image->gameObject().id()});
  }
}

void PanelConfetti::Play() {
  if (_pieces.empty()) Build();
  engine::Random& random = scene().random();
  for (Piece& piece : _pieces) {
    piece.position = {random.Range(-80.f, 80.f), kBurstY};
    const float angle = random.Range(-1.2f, 1.2f);  // radians off straight up
    // Straight up, 1150 climbs 1150 x 1150 / (2 x 1500), about 441 pixels, past the 330 to the top
    // edge; 500 climbs about 83.
    const float speed = random.Range(500.f, 1150.f);  // the fastest reach the top of the screen
    piece.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
    piece.angle = random.Range(0.f, 360.f);
    piece.spin = random.Range(-540.f, 540.f);
    piece.swayPhase = random.Range(0.f, 6.2831853f);
    if (engine::GameObject* object = scene().Find(piece.id)) object->SetActive(true);
  }
  _age = 0.f;
  _playing = true;
}

void PanelConfetti::Update() {
  if (!_playing) return;
  const float dt = scene().time().deltaTime();
  _age += dt;
  // Holds at 1 until 0.8 s are left, then falls evenly: 0.5 at 2.8 s, 0 at 3.2 s.
  const float fade = std::clamp((kLifetime - _age) / (kLifetime * 0.25f), 0.f, 1.f);
  for (Piece& piece : _pieces) {
    piece.velocity.y -= kGravity * dt;
    // The floor of 0 keeps a very long frame from reversing the drift; at 1/60 s the factor is
    // 0.99.
    piece.velocity.x *= std::max(0.f, 1.f - kDrag * dt);
    const float sway = std::sin(piece.swayPhase + _age * kSwayRate) * kSwayAmplitude;
    // Sway moves the position only, so it neither builds up in the velocity nor is damped by the
    // drag.
    piece.position += (piece.velocity + glm::vec2(sway, 0.f)) * dt;
    piece.angle += piece.spin * dt;
    engine::GameObject* object = scene().Find(piece.id);
    if (!object) continue;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->anchoredPosition = piece.position;
    object->transform().SetLocalEulerAngles(glm::vec3(0.f, 0.f, piece.angle));
    if (auto* image = object->GetComponent<engine::Image>()) image->color.a = fade;
  }
  if (_age < kLifetime) return;
  _playing = false;
  for (const Piece& piece : _pieces)
    if (engine::GameObject* object = scene().Find(piece.id)) object->SetActive(false);
}

}  // namespace game
