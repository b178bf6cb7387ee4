#include "game/playfield/PlayfieldSettings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace game {

namespace {

using nlohmann::json;

// Each reader leaves `value` alone and logs when the entry is there but unusable.
void Read(const json& doc, const std::string& source, const char* key, float& value, float min) {
  if (!doc.contains(key)) return;
  const json& entry = doc[key];
  if (!entry.is_number() || entry.get<float>() < min) {
    engine::Log::Errorf("{}: entry \"{}\" must be a number of at least {}; keeping {}", source, key, min, value);
    return;
  }
  value = entry.get<float>();
}

void Read(const json& doc, const std::string& source, const char* key, int& value, int min) {
  if (!doc.contains(key)) return;
  const json& entry = doc[key];
  if (!entry.is_number_integer() || entry.get<int>() < min) {
    engine::Log::Errorf("{}: entry \"{}\" must be a whole number of at least {}; keeping {}", source, key, min, value);
    return;
  }
  value = entry.get<int>();
}

void Read(const json& doc, const std::string& source, const char* key, bool& value) {
  if (!doc.contains(key)) return;
  if (!doc[key].is_boolean()) {
    engine::Log::Errorf("{}: entry \"{}\" must be true or false; keeping {}", source, key, value);
    return;
  }
  value = doc[key].get<bool>();
}

void Read(const json& doc, const std::string& source, const char* key, glm::ivec2& value, int min) {
  if (!doc.contains(key)) return;
  const json& entry = doc[key];
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number_integer() ||
      entry[0].get<int>() < min || entry[1].get<int>() < min) {
    engine::Log::Errorf("{}: entry \"{}\" must be two whole numbers of at least {}; keeping [{}, {}]", source, key,
                        min, value.x, value.y);
    return;
  }
  value = glm::ivec2(entry[0].get<int>(), entry[1].get<int>());
}

void Read(const json& doc, const std::string& source, const char* key, glm::vec2& value) {
  if (!doc.contains(key)) return;
  const json& entry = doc[key];
  if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) {
    engine::Log::Errorf("{}: entry \"{}\" must be two numbers; keeping [{}, {}]", source, key, value.x, value.y);
    return;
  }
  value = glm::vec2(entry[0].get<float>(), entry[1].get<float>());
}

}  // namespace

PlayfieldSettings PlayfieldSettings::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    engine::Log::Errorf("{}: cannot be read; the playfield uses its defaults", path);
    return PlayfieldSettings{};
  }
  json document = json::parse(file, nullptr, false);
  if (document.is_discarded()) {
    engine::Log::Errorf("{}: is not valid JSON; the playfield uses its defaults", path);
    return PlayfieldSettings{};
  }
  return FromJson(document, path);
}

PlayfieldSettings PlayfieldSettings::FromJson(const json& document, const std::string& source) {
  PlayfieldSettings settings;
  if (!document.is_object()) {
    engine::Log::Errorf("{}: must hold one JSON object; the playfield uses its defaults", source);
    return settings;
  }
  if (!document.contains("version") || document["version"] != kVersion) {
    engine::Log::Errorf("{}: entry \"version\" must be {}; the playfield uses its defaults", source, kVersion);
    return settings;
  }
  Read(document, source, "gridWidth", settings.gridWidth, 3);  // a track needs a cell inside the border
  Read(document, source, "gridHeight", settings.gridHeight, 3);
  Read(document, source, "tileSize", settings.tileSize, 0.01f);
  Read(document, source, "startWidth", settings.startWidth, 1);
  Read(document, source, "startHeight", settings.startHeight, 1);
  Read(document, source, "offsetToResources", settings.offsetToResources);
  Read(document, source, "edgeRound", settings.edgeRound, 0);
  Read(document, source, "sizeChangeTime", settings.sizeChangeTime, 0.f);
  Read(document, source, "waitToStretch", settings.waitToStretch, 0.f);
  Read(document, source, "floorChangeTime", settings.floorChangeTime, 0.f);
  Read(document, source, "floorOffset", settings.floorOffset, 0.f);
  Read(document, source, "roadWidth", settings.roadWidth, 0.01f);
  Read(document, source, "kerbWidth", settings.kerbWidth, 0.f);
  Read(document, source, "roadHeight", settings.roadHeight, 0.f);
  Read(document, source, "roadSpacing", settings.roadSpacing, 0.05f);
  Read(document, source, "debugLines", settings.debugLines);
  for (const auto& [key, value] : document.items()) {
    static const char* kKnown[] = {"version", "gridWidth", "gridHeight", "tileSize", "startWidth", "startHeight",
                                   "offsetToResources", "edgeRound", "sizeChangeTime", "waitToStretch",
                                   "floorChangeTime", "floorOffset", "roadWidth", "kerbWidth", "roadHeight",
                                   "roadSpacing", "debugLines"};
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
      engine::Log::Errorf("{}: unknown entry \"{}\" is ignored", source, key);
  }
  return settings;
}

}  // namespace game
