/*
 * Checks the target path and the pixel count, encodes the picture into a string with stb, then
 * hands that string to AtomicFile in one piece. The checks come first, so a bad path or size costs
 * no encoding. Each failure fills `error` and returns false before anything is written.
 */
#include "platform/render/PngWriter.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"

// The implementation stays private to this file so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {
namespace {

// Called by stb with successive pieces of the encoded PNG; `context` is the std::string that Write
// passed in, and the pieces are joined in it.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string PngWriter::TargetProblem(const std::string& path) {
  struct stat target {};
  if (::lstat(path.c_str(), &target) == 0) {  // lstat: a symbolic link is looked at, not followed
    if (S_ISREG(target.st_mode)) return {};
    if (S_ISDIR(target.st_mode)) return "it is a folder";
    if (S_ISLNK(target.st_mode)) return "it is a symbolic link";
    if (S_ISFIFO(target.st_mode)) return "it is a FIFO";
    if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode)) return "it is a device";
    if (S_ISSOCK(target.st_mode)) return "it is a socket";
    return "it is not a regular file";
  }
  // ENOENT means nothing is there yet, which suits a new file. Other errors, such as a folder that
  // may not be searched, are returned in the system's words.
  if (errno != ENOENT && errno != ENOTDIR) return std::strerror(errno);  // ENOTDIR: the folder checks below say which
  std::error_code ec;
  const std::filesystem::path file(path);
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!std::filesystem::exists(folder, ec)) return fmt::format("the folder {} does not exist", folder.string());
  if (!std::filesystem::is_directory(folder, ec)) return fmt::format("{} is not a folder", folder.string());
  return {};
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomRowFirst, std::string& error) {
  const std::string shown = Printable::Of(path, Printable::kPathBytes);
  if (std::string problem = TargetProblem(path); !problem.empty()) {
    error = fmt::format("screenshot: {}: {}", shown, Printable::Of(problem, Printable::kPathBytes));
    return false;
  }
  // Widened before multiplying, so a large picture does not overflow int; a 2×3 picture needs 24
  // bytes. A negative size gives a meaningless product, but the sign tests below reject it first.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (width <= 0 || height <= 0 || rgba.size() != expected) {
    error = fmt::format("screenshot: {}: bad image size {}x{}", shown, width, height);
    return false;
  }
  const int stride = width * 4;
  const std::uint8_t* first = rgba.data();
  int rowStep = stride;
  if (bottomRowFirst) {  // write from the last row upward
    // With 2×3 pixels the stride is 8: start at byte 16, then step back to 8 and 0.
    first = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    rowStep = -stride;
  }
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, first, rowStep)) {
    error = fmt::format("screenshot: {}: the image could not be encoded", shown);
    return false;
  }
  std::string reason;
  if (!AtomicFile::WriteAtomically(path, png, &reason)) {
    error = "screenshot: " + Printable::Of(reason, Printable::kPathBytes);
    return false;
  }
  return true;
}

}  // namespace engine
