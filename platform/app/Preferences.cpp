/*
 * Holds typed values in memory, reads them from a JSON file on construction and writes them back
 * only in Save. Load sends a file it cannot use to SetAside, which renames it, and a file with
 * some bad entries to KeepCopy, which writes a copy beside it. Getters find wrong kinds or ranges
 * later and go through Reject, which also ends in KeepCopy while the loaded text is still held.
 * Two flags tie this together: changes set _dirty, and a failure to preserve the old file sets
 * _blocked, which stops Save for the rest of the object's life.
 */
#include "platform/app/Preferences.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/app/AtomicFile.h"
#include "platform/app/Printable.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kMaxCorruptCopies = 1000;  // a folder with this many broken copies has a bigger problem

// One write may take only part of the bytes, so the rest is offered again, and a call interrupted
// by a signal is repeated. On false, errno still tells the caller why.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// One entry of "values", or nothing with what is wrong with it in `problem`.
std::optional<Preferences::Value> ReadEntry(const Json& value, std::string& problem) {
  if (value.is_number_integer()) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    // The JSON library stores non-negative whole numbers as unsigned and negative ones as signed,
    // so each is compared in its own type. 2147483648 is one too large and is refused, while
    // -2147483648 still fits.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHigh)
                    : value.get<std::int64_t>() >= kLow && value.get<std::int64_t>() <= kHigh;
    if (!fits) {
      problem = "is too large for a whole number";
      return std::nullopt;
    }
    return value.get<int>();
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {  // would load as infinity
      problem = "is too large for a number";
      return std::nullopt;
    }
    return static_cast<float>(number);
  }
  if (value.is_string()) return value.get<std::string>();
  problem = "is not a whole number, a number or a text";
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

void Preferences::Load() {
  std::error_code ec;
  // The link itself is examined, not its target, so a link that points nowhere counts as a file
  // that cannot be read, not as a first run.
  if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) return;  // first run
  std::string reason;
  auto text = AtomicFile::ReadAll(_file, AtomicFile::kPreferencesLimit, &reason);
  if (!text) return SetAside(fmt::format("cannot read it: {}", reason));
  // The parser takes a NUL byte for the end of the text, so "{...}\0junk" would read as whole.
  if (auto nul = text->find('\0'); nul != std::string::npos)
    return SetAside(fmt::format("not valid JSON: a NUL byte at byte {}", nul));
  // Kept after loading because a getter may find a broken entry much later, and Reject then needs
  // the file as it was.
  _loadedText = *text;

  Json root;
  try {
    root = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    return SetAside(fmt::format("not valid JSON at byte {}", e.byte));
  } catch (const Json::out_of_range&) {  // the parser refuses a number past the range of a double
    return SetAside("a number in it is too large to read");
  }
  if (!root.is_object()) return SetAside("not a JSON object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return SetAside("no whole-number \"version\"");
  if (*version != kVersion)
    return SetAside(fmt::format("version {} (this build reads {})", version->dump(), kVersion));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return SetAside("no \"values\" object");

  // Entry by entry: a bad one is skipped and named, the good ones load.
  std::map<std::string, Value> loaded;
  std::vector<std::string> problems;
  for (auto entry = values->begin(); entry != values->end(); ++entry) {
    std::string problem;
    auto value = ReadEntry(entry.value(), problem);
    if (value)
      loaded.emplace(entry.key(), std::move(*value));
    else
      problems.push_back(fmt::format("entry '{}' {}", Printable::Of(entry.key()), problem));
  }
  // Reached only when the file as a whole is usable; the earlier returns leave the store empty.
  _values = std::move(loaded);
  if (!problems.empty()) KeepCopy(*text, problems);
}

void Preferences::KeepCopy(const std::string& text, const std::vector<std::string>& problems) const {
  // The next save writes the good entries only, so the file as it was is kept beside it first.
  const std::string where = Printable::Of(_file.string(), Printable::kPathBytes);
  std::string failure = "too many copies already";
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path copy = _file;
    copy += fmt::format(".corrupt-{}", n);
    // O_EXCL makes the check for a free name and the creation one step, so an older copy is not
    // overwritten. With .corrupt-1 and .corrupt-2 present, the third try succeeds.
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    bool written = fd >= 0 && WriteAll(fd, text);
    failure = std::strerror(errno);
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) {
      // A partial copy is removed, so it cannot pass for the whole file or use up a number.
      if (fd >= 0) ::unlink(copy.c_str());
      break;
    }
    for (const auto& problem : problems)
      Log::Errorf("{}: {}; skipped it, and kept the file as it was as {}", where, problem,
                  copy.filename().string());
    _dirty = true;  // rewrite it clean, so the next start does not make another copy
    return;
  }
  // Without a copy, the next Save would destroy the bad entries for good, so saving is turned off.
  // The good entries stay readable in memory.
  _blocked = true;
  for (const auto& problem : problems)
    Log::Errorf(
        "{}: {}; skipped it, but the file could not be copied aside ({}), so preferences are not saved",
        where, problem, failure);
}

void Preferences::SetAside(const std::string& problem) {
  std::error_code ec;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path copy = _file;
    copy += fmt::format(".corrupt-{}", n);
    // The name is checked first because rename would replace an existing copy without an error.
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    std::filesystem::rename(_file, copy, ec);
    if (ec) break;
    Log::Errorf("{}: {}; kept it as {} and started with no preferences",
                Printable::Of(_file.string(), Printable::kPathBytes), problem, copy.filename().string());
    return;
  }
  _blocked = true;
  Log::Errorf("{}: {}; it could not be set aside ({}), so it stays as it is and preferences are not saved",
              Printable::Of(_file.string(), Printable::kPathBytes), problem,
              ec ? ec.message() : "too many copies already");
}

namespace {

std::string Describe(const Preferences::Value& value) {
  if (auto* number = std::get_if<int>(&value)) return fmt::format("{}", *number);
  if (auto* number = std::get_if<float>(&value)) return fmt::format("{}", *number);
  return fmt::format("the text \"{}\"", Printable::Of(std::get<std::string>(value)));
}

}  // namespace

// Callers build the problem text before calling, since the erase ends the life of the value it
// describes. The store is marked changed so that the next Save writes the file without this entry.
void Preferences::Reject(const std::string& key, const std::string& problem) const {
  _values.erase(key);
  if (_loadedText.empty()) {  // not from the file: nothing to keep aside
    Log::Errorf("{}: entry '{}' {}; skipped it", Printable::Of(_file.string(), Printable::kPathBytes),
                Printable::Of(key), problem);
  } else {
    KeepCopy(_loadedText, {fmt::format("entry '{}' {}", Printable::Of(key), problem)});
    _loadedText.clear();  // one copy of the file as it was is enough
  }
  _dirty = true;
}

// A missing key gives the fallback without a message. A stored 3.0 is a float and counts as the
// wrong kind; it is not converted.
int Preferences::GetInt(const std::string& key, int fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<int>(&found->second)) return *value;
  Reject(key, fmt::format("is {}, not a whole number", Describe(found->second)));
  return fallback;
}

int Preferences::GetCheckedInt(const std::string& key, int fallback, int low, int high) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  auto* value = std::get_if<int>(&found->second);
  if (!value) {
    Reject(key, fmt::format("is {}, not a whole number", Describe(found->second)));
    return fallback;
  }
  // Both bounds are allowed. With 0 to 5, a stored 6 is dropped and the fallback returned, not
  // clamped to 5; the fallback itself is not checked.
  if (*value < low || *value > high) {
    Reject(key, fmt::format("is {}, outside {} to {}", *value, low, high));
    return fallback;
  }
  return *value;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<float>(&found->second)) return *value;
  // A number written as 3 in the file loads as a whole number, so it is accepted here. Beyond
  // 16777216 a float cannot hold each whole number, so 16777217 comes back as 16777216.
  if (auto* value = std::get_if<int>(&found->second)) return static_cast<float>(*value);
  Reject(key, fmt::format("is {}, not a number", Describe(found->second)));
  return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<std::string>(&found->second)) return *value;
  Reject(key, fmt::format("is {}, not a text", Describe(found->second)));
  return fallback;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
bool Preferences::SetFloat(const std::string& key, float value) {
  if (std::isfinite(value)) {
    Set(key, value);
    return true;
  }
  // JSON has no NaN or infinity; the value would be written as null and lose the whole entry.
  auto found = _values.find(key);
  if (found == _values.end())
    Log::Errorf("preferences: '{}' cannot be {}; left it unset", Printable::Of(key), value);
  else if (auto* old = std::get_if<float>(&found->second))
    Log::Errorf("preferences: '{}' cannot be {}; kept {}", Printable::Of(key), value, *old);
  else
    Log::Errorf("preferences: '{}' cannot be {}; kept its old value", Printable::Of(key), value);
  return false;
}
void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Preferences::Set(const std::string& key, Value value) {
  auto found = _values.find(key);
  // The comparison covers kind as well as value: replacing the whole number 3 with the float 3.0
  // is a change, while setting the same value again causes no write.
  if (found != _values.end() && found->second == value) return;
  _values[key] = std::move(value);
  _dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) _dirty = true;
}

void Preferences::DeleteAll() {
  if (_values.empty()) return;
  _values.clear();
  _dirty = true;
}

bool Preferences::Save() {
  // With nothing to write this is a success, even when saving is blocked.
  if (!_dirty) return true;
  if (_blocked) {
    Log::Errorf("{}: preferences not saved, the unreadable file there was not set aside", _file.string());
    return false;
  }
  Json values = Json::object();
  for (const auto& entry : _values) {  // no structured binding: clang 14 cannot capture one
    const std::string& key = entry.first;
    // Each value is written in its own kind, so it loads back as that kind. A float widens to a
    // double and narrows back to the same float: 0.1f is written as 0.10000000149011612.
    std::visit([&](const auto& v) { values[key] = v; }, entry.second);
  }
  Json root = {{"version", kVersion}, {"values", std::move(values)}};
  std::string error;  // invalid UTF-8 in a text is written as U+FFFD rather than failing the save
  if (!AtomicFile::WriteAtomically(_file, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                   &error)) {
    Log::Errorf("preferences not saved: {}", error);
    return false;
  }
  // Cleared only after a good write, so a failed save is tried again at the next call.
  _dirty = false;
  return true;
}

}  // namespace engine
