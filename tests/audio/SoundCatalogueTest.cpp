// The sound catalogue and the shipped sound set: every sound the game plays is listed, decodes and
// is short; the set is small; a broken catalogue or sound file is one line naming it and silence
// for that sound, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/AssetsCopy.h"
#include "platform/audio/OggClip.h"
#include "platform/audio/OggStream.h"
#include "platform/audio/SoundCatalogue.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using content_test::AssetsCopy;
using content_test::FaultLines;
using content_test::ShippedAssets;

// The sounds the game asks for by name (game/services/GameAudio.cpp) and docs/audio.md lists.
const char* const kGameSounds[] = {"strike_wood", "strike_stone", "strike_ore",    "strike_gold",    "vein_destroyed",
                                   "pickup",      "hold_full",    "sale_small",    "sale_medium",    "sale_large",
                                   "purchase",    "merge",        "wagon_join",    "track_expand",   "countdown_tick",
                                   "countdown_last", "win_jingle", "button",       "button_disabled"};

// The fixed name list drives the loop, not the catalogue's own entries, so a name dropped from the
// catalogue fails here under its own trace. Each listed sound is then decoded in full from the
// shipped assets folder, to prove the file behind the entry and not only the entry.
TEST(SoundSet, EverySoundTheGamePlaysIsListedDecodesAndTheSetIsSmall) {
  LogCapture log;
  std::vector<ContentFault> faults;
  const SoundCatalogue catalogue = SoundCatalogue::Load(ShippedAssets() / SoundCatalogue::kFile, &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front().line);
  const std::filesystem::path folder = ShippedAssets() / "audio";
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    const SoundEntry* listed = catalogue.FindSound(name);
    // An assertion and not an expectation, because the entry is dereferenced below; the first
    // unlisted name therefore ends the whole test, and the later names go unchecked.
    ASSERT_NE(listed, nullptr);
    std::string reason;
    const std::optional<OggClip> clip = OggClip::Load(folder / listed->file, reason);
    ASSERT_TRUE(clip) << reason;
    EXPECT_EQ(clip->channels, 1);
    // The lower bound catches a clip that decodes without complaint but holds next to nothing.
    EXPECT_GT(clip->seconds(), 0.03);
    EXPECT_LT(clip->seconds(), 3.0) << "a sound, not a track";
  }
  for (const char* track : {"play", "menu"}) {
    SCOPED_TRACE(track);
    const MusicEntry* listed = catalogue.FindMusic(track);
    ASSERT_NE(listed, nullptr);
    std::string reason;
    // The tracks are only opened here, not read through; reading past a track's end is the next
    // test's work.
    EXPECT_NE(OggStream::Open(folder / listed->file, reason), nullptr) << reason;
  }
  std::uintmax_t bytes = 0;
  // The sum runs over what lies in the folder, not over what the catalogue lists, so a file left
  // behind after its entry was removed still counts towards the limit.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) bytes += entry.file_size();
  EXPECT_LT(bytes, 1500u * 1000u) << "the whole set stays under 1.5 MB";
}

TEST(SoundSet, AMusicStreamLoopsWithoutEnding) {
  std::string reason;
  // The file is named directly and not looked up in the catalogue, so renaming the track means
  // changing this line as well.
  std::unique_ptr<OggStream> stream = OggStream::Open(ShippedAssets() / "audio" / "music_play.ogg", reason);
  ASSERT_NE(stream, nullptr) << reason;
  // The loop is about 17 s: reading 40 s of it goes round twice and never comes up short.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(stream->rate()) * stream->channels());
  // Each turn asks for one second. The buffer holds rate times channels samples while Read is
  // asked for rate, so its count is in frames across the channels. With a loop of about 17 s the
  // end is crossed near 17 s and 34 s, and a stream that stopped there would return a short count.
  for (int second = 0; second < 40; ++second) ASSERT_EQ(stream->Read(samples.data(), stream->rate()), stream->rate());
}

// The same damaged file goes through the clip loader, the stream opener and the content check, and
// the reason has to read the same from all three.
TEST(SoundSet, AMissingOrBrokenFileIsNamedInOneLine) {
  AssetsCopy copy;
  struct Case {
    const char* name;
    const char* contents;  // what stands in assets/audio/strike_wood.ogg
    const char* reason;
  };
  const Case cases[] = {
      {"missing", AssetsCopy::kMissing, "there is no such file"},
      {"a folder", AssetsCopy::kFolder, "there is no such file"},
      {"not Ogg", "RIFF....WAVEfmt ", "it is not an Ogg Vorbis file, or its headers are damaged"},
      {"empty", "", "it is not an Ogg Vorbis file, or its headers are damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One copy of the assets serves the whole table, so each turn lays its state over whatever the
    // turn before left at that path.
    copy.Replace("audio/strike_wood.ogg", c.contents);
    std::string reason;
    EXPECT_FALSE(OggClip::Load(copy.root() / "audio" / "strike_wood.ogg", reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(OggStream::Open(copy.root() / "audio" / "strike_wood.ogg", reason), nullptr);
    EXPECT_EQ(reason, c.reason);

    // --check-content names the catalogue entry whose file is broken.
    LogCapture log;
    std::vector<ContentFault> faults;
    // The loader is picked by its file name, as the registry holds one per content file. Were the
    // catalogue not registered, faults would stay empty and the size check below would fail.
    for (const ContentRegistry::Loader& loader : ContentRegistry::Loaders())
      if (loader.file == SoundCatalogue::kFile) faults = loader.check(copy.root() / loader.file);
    ASSERT_EQ(faults.size(), 1u);
    // The line leads to the catalogue entry, not to the sound file: the path of sounds.json in the
    // copy, then the entry's place in the JSON, then the reason.
    EXPECT_EQ(faults[0].line, copy.File("audio/sounds.json") + ": /sounds/strike_wood/file: " + c.reason);
  }
}

TEST(SoundCatalogue, BadEntriesAreNamedAndLeftOutOrKeepTheirDefaults) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
    int sounds;  // kept
  };
  // An entry whose file can't be used is dropped, so nothing of "hit" is kept in the first two
  // cases. A bad volume costs only the volume: 3 falls back to 1 and the sound stays, hence the
  // count of 1.
  const Case cases[] = {
      {"a path out of the folder",
       R"({"version": 1, "sounds": {"hit": {"file": "../hit.ogg"}}})",
       {"sounds.json: /sounds/hit/file: must be a file name in assets/audio ending in .ogg (a-z, 0-9, '_', '-'); "
        "that sound stays silent"},
       0},
      {"no file at all",
       R"({"version": 1, "sounds": {"hit": {"volume": 0.5}}, "music": {"play": {}}})",
       {"sounds.json: /sounds/hit: needs a \"file\"; that sound stays silent",
        "sounds.json: /music/play: needs a \"file\"; that track stays silent"},
       0},
      {"a volume past full",
       R"({"version": 1, "sounds": {"hit": {"file": "hit.ogg", "volume": 3}}})",
       {"sounds.json: /sounds/hit/volume: must be a number from 0 to 1; using the default 1"},
       1},
      {"a cap past the device's",
       R"({"version": 1, "voices": 500, "sounds": {}})",
       {"sounds.json: /voices: must be a whole number from 1 to 32; using the default 12"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::vector<ContentFault> faults;
    const SoundCatalogue catalogue = SoundCatalogue::Parse(c.text, "sounds.json", &faults);
    // The whole list is compared, so an extra line, a missing one or a change of order fails too.
    EXPECT_EQ(FaultLines(faults), c.lines);
    EXPECT_EQ(static_cast<int>(catalogue.sounds.size()), c.sounds);
    // This holds for the whole table: three texts give no voices and get the default, and the 500
    // of the last falls back to 12 instead of being cut to the limit of 32.
    EXPECT_EQ(catalogue.voices, 12);
  }
}

}  // namespace
}  // namespace engine
