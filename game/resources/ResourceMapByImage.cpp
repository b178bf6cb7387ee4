#include "game/resources/ResourceMapByImage.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"

// The decoder's functions stay private to this file, so another user of stb_image cannot clash.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"  // the decoder's parts this file does not call
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace game {

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 20;  // a 4096 x 4096 PNG of noise is about this large
constexpr float kChannelMax = 255.f;              // 8-bit channels as 0 to 1
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Whether `bytes` start as a PNG: the signature, then the header chunk, whose first fields are the
// width and the height. Read here because the decoder refuses a picture too large to decode
// without saying how large it claims to be.
bool PngHeader(std::string_view bytes, std::uint32_t& width, std::uint32_t& height) {
  constexpr std::size_t kHeaderEnd = 24;  // signature 8, chunk length 4, "IHDR" 4, width 4, height 4
  if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR") return false;
  width = ReadU32(bytes, 16);
  height = ReadU32(bytes, 20);
  return true;
}
}  // namespace

bool ResourceMapByImage::LoadMap(const std::filesystem::path& file, std::string* error) {
  int width = 0, height = 0;
  std::vector<glm::vec4> colours;
  if (!ReadPng(file, width, height, colours, error)) return false;
  SetMap(width, height, std::move(colours));
  return true;
}

bool ResourceMapByImage::ReadPng(const std::filesystem::path& file, int& width, int& height,
                                 std::vector<glm::vec4>& colours, std::string* error) {
  std::string readError;
  const std::optional<std::string> bytes = engine::AtomicFile::ReadAll(file, kMaxFileBytes, &readError);
  auto fail = [&](std::string problem) {
    if (error) *error = fmt::format("{}: {}", engine::Printable::Of(file.string(), engine::Printable::kPathBytes), problem);
    return false;
  };
  if (!bytes) return fail("cannot be read: " + readError);
  std::uint32_t declaredWidth = 0, declaredHeight = 0;
  if (!PngHeader(*bytes, declaredWidth, declaredHeight)) return fail("is not a PNG image");
  if (declaredWidth > kMaxSide || declaredHeight > kMaxSide)
    return fail(fmt::format("is too large: at most {} pixels a side, not {} x {}", kMaxSide, declaredWidth,
                            declaredHeight));
  if (declaredWidth < 1 || declaredHeight < 1)
    return fail(fmt::format("has no pixels ({} x {})", declaredWidth, declaredHeight));
  int channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
  const int size = static_cast<int>(bytes->size());
  if (!stbi_info_from_memory(data, size, &width, &height, &channels))
    return fail(fmt::format("cannot be decoded: {}", stbi_failure_reason()));
  stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
  if (!pixels) return fail(fmt::format("cannot be decoded: {}", stbi_failure_reason()));
  colours.assign(static_cast<std::size_t>(width) * height, glm::vec4(0.f));
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;  // the file's first row is the picture's top
    for (int x = 0; x < width; ++x) {
      const stbi_uc* p = pixels + (static_cast<std::size_t>(row) * width + x) * 4;
      colours[static_cast<std::size_t>(y) * width + x] =
          glm::vec4(p[0] / kChannelMax, p[1] / kChannelMax, p[2] / kChannelMax, p[3] / kChannelMax);
    }
  }
  stbi_image_free(pixels);
  return true;
}

void ResourceMapByImage::SetMap(int width, int height, std::vector<glm::vec4> pixels) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
  _width = width;
  _height = height;
  _pixels = std::move(pixels);
}

glm::vec4 ResourceMapByImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0.f);
  return _pixels[static_cast<std::size_t>(y) * _width + x];
}

int ResourceMapByImage::GetID(int x, int y) const {
  const glm::vec4 pixel = Pixel(x, y);
  // The first match wins, not the nearest, so the order of the list matters. With a tolerance of
  // 0.5, a pixel of red 0.5 takes a first colour of red 0.2 (difference 0.3) even if the second
  // matches exactly.
  for (std::size_t i = 0; i < resourcesColor.size(); ++i) {
    const glm::vec4& c = resourcesColor[i];
    const float distance = std::fabs(pixel.r - c.r) + std::fabs(pixel.g - c.g) + std::fabs(pixel.b - c.b);
    if (distance <= _smoothness) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace game
