#include "platform/app/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

std::string Reason() { return std::strerror(errno); }

std::atomic<AtomicFile::WriteObserver> gWriteObserver{nullptr};

constexpr int kNameAttempts = 100;  // as mkstemp: a name taken a hundred times over means a broken folder

// Six characters of the alphabet mkstemp uses, so temporaries keep the one naming they always had.
std::string RandomSuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, AtomicFile::kSuffixAlphabet.size() - 1);
  std::string suffix(AtomicFile::kSuffixLength, '?');
  for (char& c : suffix) c = AtomicFile::kSuffixAlphabet[pick(generator)];
  return suffix;
}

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
  const std::string prefix = (folder / path.filename()).string() + std::string(kTempMarker);

  // Not mkstemp: it makes the file 0600 whatever the umask. open() with 0666 gives the mode any
  // new file of the user gets; a file that is already there keeps its own.
  std::string tempName;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    tempName = prefix + RandomSuffix();
    fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return Fail(error, fmt::format("{}: cannot create a temporary file: {}", path.string(), Reason()));
  // Held until the rename is done, so that RemoveStaleTemporaries of another run leaves it alone.
  int lock = ::dup(fd);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  auto abandon = [&](const char* step) {
    std::string reason = Reason();
    if (fd >= 0) ::close(fd);
    ::unlink(tempName.c_str());
    if (lock >= 0) ::close(lock);
    return Fail(error, fmt::format("{}: cannot {}: {}", path.string(), step, reason));
  };
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    return abandon("keep the mode of the old file");
  if (!WriteFully(fd, bytes)) return abandon("write the temporary file");
  if (::fsync(fd) != 0) return abandon("flush the temporary file to disk");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("close the temporary file");
  if (::rename(tempName.c_str(), path.c_str()) != 0) return abandon("replace the old file");
  if (lock >= 0) ::close(lock);
  if (WriteObserver observer = gWriteObserver.load()) observer(path);  // the new content is in place
  if (!SyncFolder(folder))
    return Fail(error, fmt::format("{}: written, but cannot flush its folder: {}", path.string(), Reason()));
  return true;
}

void AtomicFile::SetWriteObserver(WriteObserver observer) { gWriteObserver = observer; }

bool AtomicFile::IsTemporaryName(std::string_view name) {
  auto marker = name.rfind(kTempMarker);
  if (marker == std::string_view::npos || marker == 0) return false;
  std::string_view suffix = name.substr(marker + kTempMarker.size());
  if (suffix.size() != kSuffixLength) return false;
  for (char c : suffix)
    if (kSuffixAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view target) {
  int removed = 0;
  std::error_code ec;
  const std::string prefix = std::string(target) + std::string(kTempMarker);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    const std::string name = file.filename().string();
    if (!IsTemporaryName(name)) continue;
    if (!target.empty() && (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0))
      continue;
    // Only regular files, never through a link; and only when no live save holds the lock.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                 ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(file.c_str(), &named) == 0 &&
                 named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    if (stale && ::unlink(file.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string* error, bool* unreadable) {
  if (unreadable) *unreadable = false;
  // O_NONBLOCK so that opening a FIFO with no writer returns at once; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (unreadable) *unreadable = true;
    Fail(error, Reason());
    return std::nullopt;
  }
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    ::close(fd);
    Fail(error, std::move(why));
    return std::nullopt;
  };
  auto systemRefused = [&]() -> std::optional<std::string> {
    if (unreadable) *unreadable = true;
    return refuse(Reason());
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return systemRefused();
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
    if (got < 0) return systemRefused();
    if (got == 0) break;
    if (content.size() + static_cast<std::size_t>(got) > maxBytes)  // it grew while being read
      return refuse(fmt::format("it is more than the {} bytes allowed", maxBytes));
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace engine
