#pragma once
// The key-value preference store ("LevelSave", "ResourcesStartHp", ...): whole numbers, numbers
// and texts under string keys, kept in memory and written to one JSON file with Save. It owns that
// file; the composition root makes it on the data folder and calls Save on pause, focus loss and
// quit. A file it cannot read is set aside as <name>.corrupt-<n> so a later Save never destroys it;
// a file with some bad entries keeps its good ones, and a copy of it as it was is kept the same way.
// An entry of the wrong kind for the getter that reads it (a text where a whole number belongs) or
// outside the range the caller gives is treated the same way: named in one line, dropped, and the
// file as it was kept aside.

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";  // in the data folder
  static constexpr int kVersion = 1;                      // "version" of the file; others are set aside

  // Loads `file` when it exists; problems are logged as one error line and the store starts empty.
  explicit Preferences(std::filesystem::path file);

  // A getter that finds its key holding another kind of value reports it as a broken entry (see
  // above) and gives the fallback.
  int GetInt(const std::string& key, int fallback = 0) const;
  // GetInt, and a value outside low..high is a broken entry too.
  int GetCheckedInt(const std::string& key, int fallback, int low, int high) const;
  float GetFloat(const std::string& key, float fallback = 0.f) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  // NaN and infinity are refused (one error line; the old value stays) and give false.
  bool SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  bool HasKey(const std::string& key) const { return _values.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file when something changed since the last good Save; false (and one logged error
  // line) when the write failed, in which case the old file is still whole.
  bool Save();

  const std::filesystem::path& file() const { return _file; }

  using Value = std::variant<int, float, std::string>;

 private:
  void Load();
  void KeepCopy(const std::string& text, const std::vector<std::string>& problems) const;
  // The entry under `key` is broken: named, dropped, and the file as it was loaded kept aside.
  void Reject(const std::string& key, const std::string& problem) const;
  void SetAside(const std::string& problem);
  void Set(const std::string& key, Value value);

  std::filesystem::path _file;
  // Mutable: a getter drops an entry of the wrong kind, as the load drops any other broken one.
  mutable std::map<std::string, Value> _values;
  mutable bool _dirty = false;
  mutable bool _blocked = false;  // an unreadable file could not be set aside; never write over it
  mutable std::string _loadedText;  // the file as it was read, for the copy a broken entry keeps
};

}  // namespace engine
