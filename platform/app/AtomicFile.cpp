#include "platform/app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

std::string Reason() { return std::strerror(errno); }

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; without it a power cut can bring the old directory entry back.
bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

bool AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 std::string* error) {
  if (path.filename().empty()) return Fail(error, fmt::format("{}: not a file name", path.string()));
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::string pattern = (folder / path.filename()).string() + std::string(kTempMarker) + "XXXXXX";
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');

  int fd = ::mkstemp(tempName.data());
  if (fd < 0)
    return Fail(error, fmt::format("{}: cannot create a temporary file: {}", path.string(), Reason()));
  auto abandon = [&](const char* step) {
    std::string reason = Reason();
    if (fd >= 0) ::close(fd);
    ::unlink(tempName.data());
    return Fail(error, fmt::format("{}: cannot {}: {}", path.string(), step, reason));
  };
  if (!WriteFully(fd, bytes)) return abandon("write the temporary file");
  if (::fsync(fd) != 0) return abandon("flush the temporary file to disk");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("close the temporary file");
  if (::rename(tempName.data(), path.c_str()) != 0) return abandon("replace the old file");
  if (!SyncFolder(folder))
    return Fail(error, fmt::format("{}: written, but cannot flush its folder: {}", path.string(), Reason()));
  return true;
}

std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string* error) {
  // O_NONBLOCK so that opening a FIFO with no writer returns at once; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Fail(error, Reason());
    return std::nullopt;
  }
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    ::close(fd);
    Fail(error, std::move(why));
    return std::nullopt;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(Reason());
  if (S_ISDIR(info.st_mode)) return refuse("it is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return refuse("it is not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
    return refuse(fmt::format("it is {} bytes, more than the {} allowed", info.st_size, maxBytes));

  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];  // one read call per 16 KiB; saves and scripts are a few KiB
  while (true) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(Reason());
    if (got == 0) break;
    if (content.size() + static_cast<std::size_t>(got) > maxBytes)  // it grew while being read
      return refuse(fmt::format("it is more than the {} bytes allowed", maxBytes));
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace engine
