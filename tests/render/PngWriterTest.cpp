// PNG screenshots are whole or absent: a failure of any kind leaves what was there before, no
// temporary file, and one error line naming the file and the reason.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
       "screenshot: " + (folder / "missing/shot.png").string() + ": the folder " + (folder / "missing").string() +
           " does not exist"},
      {(folder / "taken.png").string(), RLIM_INFINITY,
       "screenshot: " + (folder / "taken.png").string() + ": it is a folder"},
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

TEST(PngWriter, OnlyARegularFileOrANewOneIsWritten) {
  // Anything else at the path stays exactly as it was: a folder, a link (wherever it points), a
  // FIFO, a device, a socket.
  TempFolder folder;
  std::ofstream(folder / "picture.png") << "the linked picture";
  std::filesystem::create_symlink(folder / "picture.png", folder / "link.png");
  std::filesystem::create_symlink(folder / "nowhere.png", folder / "dangling.png");
  std::filesystem::create_directory(folder / "folder.png");
  ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder / "socket.png").string();
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  const Names before = folder.Names();

  struct Case {
    std::string path;
    std::string problem;  // empty: written
  };
  const Case cases[] = {
      {(folder / "link.png").string(), "it is a symbolic link"},
      {(folder / "dangling.png").string(), "it is a symbolic link"},
      {(folder / "folder.png").string(), "it is a folder"},
      {(folder / "fifo.png").string(), "it is a FIFO"},
      {(folder / "socket.png").string(), "it is a socket"},
      {"/dev/null", "it is a device"},
      {(folder / "picture.png").string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PngWriter::TargetProblem(c.path), c.problem);
    std::string error;
    const bool written = PngWriter::Write(c.path, 7, 5, Gradient(7, 5), true, error);
    EXPECT_EQ(written, c.problem.empty());
    EXPECT_EQ(error, c.problem.empty() ? "" : "screenshot: " + c.path + ": " + c.problem);
    if (!written) {
      EXPECT_EQ(folder.Names(), before);
      EXPECT_EQ(AtomicFile::ReadAll(folder / "picture.png", 1 << 20), "the linked picture");
    }
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.png"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.png"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(PngWriter::TargetProblem((folder / "new.png").string()), "") << "a new file is fine";
  EXPECT_EQ(PngWriter::TargetProblem((folder / "picture.png/x.png").string()),
            (folder / "picture.png").string() + " is not a folder");
  ::close(listener);
}

}  // namespace
}  // namespace engine
