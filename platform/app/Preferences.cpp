#include "platform/app/Preferences.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/app/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kMaxCorruptCopies = 1000;  // a folder with this many broken copies has a bigger problem

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) { Load(); }

void Preferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) return;  // first run
  std::string reason;
  auto text = AtomicFile::ReadAll(_file, AtomicFile::kPreferencesLimit, &reason);
  if (!text) return SetAside(fmt::format("cannot read it: {}", reason));

  Json root;
  try {
    root = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    return SetAside(fmt::format("not valid JSON at byte {}", e.byte));
  }
  if (!root.is_object()) return SetAside("not a JSON object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return SetAside("no whole-number \"version\"");
  if (*version != kVersion)
    return SetAside(fmt::format("version {} (this build reads {})", version->dump(), kVersion));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return SetAside("no \"values\" object");

  std::map<std::string, Value> loaded;
  for (auto entry = values->begin(); entry != values->end(); ++entry) {
    const Json& value = entry.value();
    if (value.is_number_integer()) {
      constexpr int kLow = std::numeric_limits<int>::min();
      constexpr int kHigh = std::numeric_limits<int>::max();
      bool fits = value.is_number_unsigned()
                      ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHigh)
                      : value.get<std::int64_t>() >= kLow && value.get<std::int64_t>() <= kHigh;
      if (!fits) return SetAside(fmt::format("entry '{}' is too large for a whole number", entry.key()));
      loaded.emplace(entry.key(), value.get<int>());
    } else if (value.is_number_float()) {
      loaded.emplace(entry.key(), value.get<float>());
    } else if (value.is_string()) {
      loaded.emplace(entry.key(), value.get<std::string>());
    } else {
      return SetAside(fmt::format("entry '{}' is not a whole number, a number or a text", entry.key()));
    }
  }
  _values = std::move(loaded);
}

void Preferences::SetAside(const std::string& problem) {
  std::error_code ec;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path copy = _file;
    copy += fmt::format(".corrupt-{}", n);
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    std::filesystem::rename(_file, copy, ec);
    if (ec) break;
    Log::Errorf("{}: {}; kept it as {} and started with no preferences", _file.string(), problem,
                copy.filename().string());
    return;
  }
  _blocked = true;
  Log::Errorf("{}: {}; it could not be set aside ({}), so it stays as it is and preferences are not saved",
              _file.string(), problem, ec ? ec.message() : "too many copies already");
}

int Preferences::GetInt(const std::string& key, int fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<int>(&found->second)) return *value;
  return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<float>(&found->second)) return *value;
  if (auto* value = std::get_if<int>(&found->second)) return static_cast<float>(*value);
  return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  if (auto* value = std::get_if<std::string>(&found->second)) return *value;
  return fallback;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Preferences::Set(const std::string& key, Value value) {
  auto found = _values.find(key);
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
  if (!_dirty) return true;
  if (_blocked) {
    Log::Errorf("{}: preferences not saved, the unreadable file there was not set aside", _file.string());
    return false;
  }
  Json values = Json::object();
  for (const auto& [key, value] : _values) std::visit([&](const auto& v) { values[key] = v; }, value);
  Json root = {{"version", kVersion}, {"values", std::move(values)}};
  std::string error;  // invalid UTF-8 in a text is written as U+FFFD rather than failing the save
  if (!AtomicFile::WriteAtomically(_file, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                   &error)) {
    Log::Errorf("preferences not saved: {}", error);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace engine
