/*
 * Turns the sound catalogue's JSON into a SoundCatalogue that is usable even when the file is
 * damaged. Load and Parse differ only in where the text comes from; both hand a ContentReader to
 * Read, which fills the catalogue and collects the faults at the end. Numbers that are absent or
 * refused keep the defaults of their struct, while an entry without a usable file name is dropped.
 * Check, registered during static initialisation, loads the same way and then decodes the listed
 * files.
 */
#include "platform/audio/SoundCatalogue.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/OggClip.h"
#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr double kMaxCooldown = 10.0;    // seconds; longer reads as a sound that never comes back
constexpr double kMaxVariation = 12.0;   // semitones: an octave either way
constexpr int kMaxPriority = 100;
constexpr double kMaxFade = 10.0;        // seconds of a cross-fade or a duck

bool IsOggName(std::string_view value) {
  // A plain file name in assets/audio: no folders, no way out of it.
  if (value.size() < 5 || value.size() > 64 || value.substr(value.size() - 4) != ".ogg") return false;
  // With no slash or backslash among these characters the name cannot reach another folder:
  // "win-2.ogg" passes, "../win.ogg" and "Win.ogg" do not.
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  }) && value.front() != '.';
}

// Accepts any string, so the reader only refuses other JSON types; ReadFile tests the name itself
// and can then report the caller's consequence.
constexpr ContentReader::StringRule kAnyText{"a text", [](std::string_view) { return true; }};

// The entry's "file": a plain .ogg name in assets/audio. Without one the entry is left out, in
// one line that says so.
bool ReadFile(ContentReader& reader, const std::string& entry, std::string& file, const char* consequence) {
  const std::string at = entry + "/file";
  if (!reader.Find(at)) {
    reader.Refuse(entry, "needs a \"file\"", consequence);
    return false;
  }
  std::string read;
  if (!reader.Read(at, read, kAnyText)) return false;
  if (!IsOggName(read)) {
    reader.Refuse(at, "must be a file name in assets/audio ending in .ogg (a-z, 0-9, '_', '-')", consequence);
    return false;
  }
  // Written only once the name has passed, so a refused entry leaves the caller's string as it
  // was.
  file = read;
  return true;
}

// The content check: the catalogue as the game reads it, and then every file it lists must be there
// and decode, so a shipped build never plays a hole.
std::vector<ContentFault> Check(const std::filesystem::path& file) {
  std::vector<ContentFault> faults;
  // Must come before the file checks: Load replaces the contents of faults, and checkFile appends
  // to them.
  const SoundCatalogue catalogue = SoundCatalogue::Load(file, &faults);
  const std::filesystem::path folder = file.parent_path();
  auto checkFile = [&](const std::string& name, const std::string& listed, const char* kind) {
    std::string reason;
    // Decodes the file for its result alone; the clip is thrown away and only a failure is kept.
    if (OggClip::Load(folder / listed, reason)) return;
    ContentFault fault;
    fault.file = file.string();
    fault.pointer = fmt::format("/{}/{}/file", kind, name);
    fault.line = fmt::format("{}: {}: {}", fault.file, fault.pointer, reason);
    Log::Error(fault.line);
    faults.push_back(std::move(fault));
  };
  for (const SoundEntry& sound : catalogue.sounds) checkFile(sound.name, sound.file, "sounds");
  for (const MusicEntry& track : catalogue.music) checkFile(track.name, track.file, "music");
  return faults;
}

// Initialising this constant is what registers Check, so no call from elsewhere in the code here
// is needed.
const bool kRegistered = ContentRegistry::Add({SoundCatalogue::kFile, &Check, false});

SoundCatalogue Read(ContentReader& reader, std::vector<ContentFault>* faults) {
  (void)kRegistered;
  SoundCatalogue catalogue;
  // At least one voice is required, since the audio service makes one source for each.
  reader.Read("/voices", catalogue.voices, 1, SoundCatalogue::kMaxVoices);
  reader.Read("/crossFade", catalogue.crossFade, 0.0, kMaxFade);
  reader.Read("/duckLevel", catalogue.duckLevel, 0.0, 1.0);
  // The minimum is above zero because the audio service divides by this value. crossFade may be 0,
  // which that service handles apart.
  reader.Read("/duckFade", catalogue.duckFade, 0.01, kMaxFade);

  // A file without "sounds" is accepted and gives an empty list with no fault; only a value of
  // another type is refused below.
  if (const nlohmann::json* sounds = reader.Find("/sounds"); sounds && sounds->is_object()) {
    for (const auto& [name, entry] : sounds->items()) {
      const std::string at = "/sounds/" + name;
      SoundEntry sound;
      sound.name = name;
      // An entry that is not an object also stops here, because no "file" can be found under it.
      if (!ReadFile(reader, at, sound.file, "that sound stays silent")) continue;
      reader.Read(at + "/volume", sound.volume, 0.0, 1.0);
      reader.Read(at + "/priority", sound.priority, 0, kMaxPriority);
      reader.Read(at + "/cooldown", sound.cooldown, 0.0, kMaxCooldown);
      reader.Read(at + "/pitchVariation", sound.pitchVariation, 0.0, kMaxVariation);
      reader.Read(at + "/maxVoices", sound.maxVoices, 0, SoundCatalogue::kMaxVoices);
      reader.Read(at + "/ducksMusic", sound.ducksMusic);
      catalogue.sounds.push_back(std::move(sound));
    }
  } else if (sounds) {
    reader.Refuse("/sounds", "must be an object of sounds by name", "the game stays silent");
  }

  if (const nlohmann::json* music = reader.Find("/music"); music && music->is_object()) {
    for (const auto& [name, entry] : music->items()) {
      const std::string at = "/music/" + name;
      MusicEntry track;
      track.name = name;
      if (!ReadFile(reader, at, track.file, "that track stays silent")) continue;
      reader.Read(at + "/volume", track.volume, 0.0, 1.0);
      catalogue.music.push_back(std::move(track));
    }
  } else if (music) {
    reader.Refuse("/music", "must be an object of tracks by name", "there is no music");
  }

  // Finish comes after the last read, since it reports entries that no read has asked for.
  std::vector<ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return catalogue;
}

}  // namespace

// The match is exact, case included. The result points into the sounds vector, so it holds only
// while that vector is unchanged; null means the name is not listed.
const SoundEntry* SoundCatalogue::FindSound(std::string_view name) const {
  for (const SoundEntry& sound : sounds)
    if (sound.name == name) return &sound;
  return nullptr;
}

const MusicEntry* SoundCatalogue::FindMusic(std::string_view name) const {
  for (const MusicEntry& track : music)
    if (track.name == name) return &track;
  return nullptr;
}

SoundCatalogue SoundCatalogue::Load(const std::filesystem::path& path, std::vector<ContentFault>* faults) {
  // If the file cannot be read or its version is wrong, the reader holds no document, and Read
  // then returns the default settings with no sounds or music.
  ContentReader reader = ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

SoundCatalogue SoundCatalogue::Parse(std::string_view text, const std::string& fileName,
                                     std::vector<ContentFault>* faults) {
  ContentReader reader =
      ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

}  // namespace engine
