/*
 * Loads a regular file's bytes after checking its size, so an oversized file is refused before any
 * of it is read.
 */
#include "platform/audio/OggFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/audio/OggClip.h"

namespace engine::OggFile {

bool ReadBytes(const std::filesystem::path& file, std::string& bytes, std::string& reason) {
  std::error_code ec;
  // A folder, or a path that cannot be examined, gives the same reason.
  if (!std::filesystem::is_regular_file(file, ec)) {
    reason = "there is no such file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A file of exactly 4194304 bytes still passes.
  if (ec || size > OggClip::kMaxFileBytes) {
    reason = ec ? "its size cannot be read" : "it is larger than 4 MB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    reason = "it cannot be read";
    return false;
  }
  return true;
}

}  // namespace engine::OggFile
