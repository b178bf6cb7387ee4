// libFuzzer target for the HUD's icons (config/hud.json): the bytes go through InventoryIcons::Parse,
// which must never crash and must hand back an icon for every resource type that the renderer can
// draw (known sprites, colours and insets in range) with fault lines that are one line each.
// Seeds: fuzz/corpus/hud/.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/collection/InventoryIcons.h"
#include "platform/core/Log.h"
#include "platform/render/UiRenderer.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool InRange(float value) { return value >= 0.f && value <= 1.f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ContentFault> faults;
  const game::InventoryIcons icons = game::InventoryIcons::Parse(text, "hud.json", &faults);
  for (const game::InventoryIcons::Icon& icon : icons.images) {
    Require(engine::UiRenderer::SpriteIndex(icon.sprite) >= 0);
    Require(engine::UiRenderer::SpriteIndex(icon.back) >= 0);
    for (int c = 0; c < 4; ++c) Require(InRange(icon.color[c]) && InRange(icon.backColor[c]));
    Require(icon.inset >= 0.f && icon.inset <= 0.4f);
  }
  for (const engine::ContentFault& fault : faults) {
    Require(fault.line.rfind("hud.json", 0) == 0);
    for (char c : fault.line) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  return 0;
}
