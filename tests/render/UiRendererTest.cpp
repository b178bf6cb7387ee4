/*
 * Checks the interface's vertex building and the PNG writer without opening a window. A draw list
 * goes through UiRenderer::BuildVertices, which gives six vertices per visible quad or glyph in
 * list order, so the tests find an item by its offset in steps of six. The writer is checked
 * through the file it leaves and through its error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "support/OutputFolder.h"

namespace engine {
namespace {

TEST(UiRenderer, TurnsQuadsSpritesAndTextIntoTrianglesInOrder) {
  UiDrawList list;
  UiQuad panel;
  panel.min = {10, 20};
  panel.max = {110, 70};
  panel.cornerRadius = 12.f;
  list.Add(panel);
  UiQuad bar = panel;
  bar.fill = FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  list.Add(bar);
  UiQuad coin = panel;
  coin.sprite = "coin";
  list.Add(coin);
  UiQuad empty = panel;
  empty.max = empty.min;  // nothing to draw
  list.Add(empty);
  UiText label;
  label.min = {0, 0};
  label.max = {200, 40};
  label.text = "等级 3";
  list.Add(label);

  std::string error;
  const Font* font = Font::Default(error);
  // Without a font the atlas is null and the label is expected to add no vertices; the quads are
  // still checked.
  std::unique_ptr<GlyphAtlas> atlas = font ? std::make_unique<GlyphAtlas>(*font) : nullptr;
  std::vector<UiVertex> vertices;
  UiRenderer::BuildVertices(list, atlas.get(), vertices);
  // The zero-size quad and the space in the label add nothing, so 6 × (3 + 3) = 36 vertices are
  // expected with a font and 18 without.
  const std::size_t quads = 3, glyphs = font ? 3 : 0;
  ASSERT_EQ(vertices.size(), 6 * (quads + glyphs));
  EXPECT_EQ(vertices[0].position, glm::vec2(10, 20));
  EXPECT_EQ(vertices[0].size, glm::vec2(100, 50));
  // Plain kind, no fill, fill amount 1, corner radius 12.
  EXPECT_EQ(vertices[0].params, glm::vec4(0, 0, 1, 12));
  EXPECT_EQ(vertices[6].params.y, static_cast<float>(FillMethod::Horizontal));
  EXPECT_EQ(vertices[6].params.z, 0.25f);
  EXPECT_EQ(vertices[12].params.x, UiRenderer::kFirstSpriteKind + UiRenderer::SpriteIndex("coin"));
  if (font) {
    EXPECT_EQ(vertices[18].params.x, UiRenderer::kGlyphKind);
  }
}

TEST(UiRenderer, UnknownSpriteIsReportedOnceAndDrawnPlain) {
  LogCapture log;
  UiDrawList list;
  UiQuad quad;
  quad.max = {10, 10};
  quad.sprite = "no-such-sprite";
  list.Add(quad);
  list.Add(quad);
  std::vector<UiVertex> vertices;
  UiRenderer::BuildVertices(list, nullptr, vertices);
  ASSERT_EQ(vertices.size(), 12u);
  EXPECT_EQ(vertices[0].params.x, 0.f);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("no-such-sprite"), std::string::npos);
}

TEST(PngWriter, WritesAPngAndNamesTheFileOnFailure) {
  const std::filesystem::path path = test_support::ScratchFolder() / "loopline_png_test.png";
  // 48 bytes, exactly 4 × 3 RGBA pixels; the last check claims 5 × 3, which would need 60.
  std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
  std::string error;
  ASSERT_TRUE(PngWriter::Write(path.string(), 4, 3, pixels, true, error)) << error;
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  // A PNG starts with a non-text byte, so the letters sit at offsets 1 to 3.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::filesystem::remove(path);

  EXPECT_FALSE(PngWriter::Write("/no/such/folder/shot.png", 4, 3, pixels, false, error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(PngWriter::Write("x.png", 5, 3, pixels, false, error));  // wrong size
}

}  // namespace
}  // namespace engine
