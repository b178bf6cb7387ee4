// PNG screenshots are whole or absent: a failure of any kind leaves what was there before, no
// temporary file, and one error line naming the file and the reason.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TempFolder.h"
#include "platform/app/AtomicFile.h"
#include "platform/render/PngWriter.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace engine {
namespace {

using Names = std::vector<std::string>;

std::vector<std::uint8_t> Gradient(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10),
                               static_cast<std::uint8_t>(x ^ y), 255});
  return rgba;
}

// Pixels that do not compress: a PNG of them is about as large as the pixels themselves.
std::vector<std::uint8_t> Noise(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  std::uint32_t state = 12345;
  for (auto& byte : rgba) {
    state = state * 1664525u + 1013904223u;  // a plain linear congruential step
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return rgba;
}

TEST(PngWriter, WrittenImageDecodesToThePixelsGiven) {
  TempFolder folder;
  const auto path = folder / "shot.png";
  const auto pixels = Gradient(7, 5);
  std::string error;
  ASSERT_TRUE(PngWriter::Write(path.string(), 7, 5, pixels, true, error)) << error;
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 5);
  // GL's rows come bottom first, so the file's top row is the last row given.
  EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + 7 * 4),
            std::vector<std::uint8_t>(pixels.end() - 7 * 4, pixels.end()));
  stbi_image_free(decoded);
  EXPECT_EQ(folder.Names(), Names{"shot.png"});
}

// Runs `write` with the largest file this process may write lowered to `limit` bytes, as a disk
// that fills up halfway would; SIGXFSZ is ignored so the write fails with EFBIG instead.
bool WithFileSizeLimit(rlim_t limit, const std::function<bool()>& write) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = write();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  return written;
}

TEST(PngWriter, FailuresLeaveNoFileAndNameTheReason) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "taken.png");
  std::ofstream(folder / "old.png") << "the old picture";
  const auto pixels = Noise(64, 64);  // 16 KiB that encode to more than the limit below

  struct Case {
    std::string path;
    rlim_t sizeLimit;  // RLIM_INFINITY: a disk with room
    std::string error;
  };
  const Case cases[] = {
      {(folder / "missing/shot.png").string(), RLIM_INFINITY,
       "screenshot: " + (folder / "missing/shot.png").string() +
           ": cannot create a temporary file: No such file or directory"},
      {(folder / "taken.png").string(), RLIM_INFINITY,
       "screenshot: " + (folder / "taken.png").string() + ": cannot replace the old file: Is a directory"},
      {(folder / "old.png").string(), 512,
       "screenshot: " + (folder / "old.png").string() + ": cannot write the temporary file: File too large"},
      {(folder / "new.png").string(), 512,
       "screenshot: " + (folder / "new.png").string() + ": cannot write the temporary file: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(WithFileSizeLimit(c.sizeLimit, [&] { return PngWriter::Write(c.path, 64, 64, pixels, true, error); }));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(folder.Names(), (Names{"old.png", "taken.png"}));
    EXPECT_EQ(AtomicFile::ReadAll(folder / "old.png", 1 << 20), "the old picture");
  }
}

}  // namespace
}  // namespace engine
