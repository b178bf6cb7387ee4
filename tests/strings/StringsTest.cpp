// The strings table: the shipped files complete in both languages, what a bad strings file says
// and what stands in, the lookup of a missing key, placeholders, the choice of language and the
// event that a change of it raises.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetsCopy.h"
#include "game/common/StringTable.h"
#include "game/common/Strings.h"
#include "platform/content/ContentRegistry.h"
#include "platform/core/Log.h"

namespace {

using game::Language;
using game::Strings;
using game::StringTable;

// Restores the shipped table and English after a test that installs its own.
struct StringsTest : ::testing::Test {
  // The table and the language belong to Strings rather than to a fixture object, so what one test
  // installs would still be there for the next. The destructor also runs when a failed ASSERT has
  // ended the test early.
  ~StringsTest() override {
    Strings::Load(content_test::ShippedAssets());
    Strings::SetLanguage(Language::English);
  }
};

TEST_F(StringsTest, EveryShippedFileHasEveryKeyInBothLanguages) {
  engine::LogCapture log;
  std::vector<engine::ContentFault> faults;
  const StringTable table = StringTable::LoadFolder(content_test::ShippedAssets() / StringTable::kFolder, &faults);
  EXPECT_EQ(content_test::FaultLines(faults), std::vector<std::string>{});
  // An empty table would let the loop below pass without comparing a single text.
  ASSERT_FALSE(table.empty());
  for (const std::string& key : table.Keys()) {
    // A text that is the same in both languages is a text left untranslated, unless it has no
    // letters to translate ("+{0}", "{0}/{1}") or is a language's name in its own words, which a
    // language picker shows the same in every language.
    const std::string& en = *table.Find(key, Language::English);
    // Where one language lacks a text, the lookup gives the other language's, so a missing
    // translation also shows up as two equal texts.
    const std::string& zh = *table.Find(key, Language::Chinese);
    // The texts are UTF-8, whose bytes above 127 can be negative as a plain char. Passing a
    // negative value to isalpha is undefined, hence the cast.
    const bool hasLetters = std::any_of(en.begin(), en.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (hasLetters && en != "English" && en != "中文") {
      EXPECT_NE(en, zh) << key << " is not translated";
    }
  }
}

TEST_F(StringsTest, TheContentCheckReadsEveryStringsFile) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;  // file, new contents
    std::vector<std::string> lines;                           // after "<copy>/"
  };
  // The three cases go from narrow to wide: one text missing falls back to the other language, one
  // unreadable file costs only its own texts, and a missing folder costs every text. The notes.txt
  // in the first case must add no line.
  const Case cases[] = {
      {{{"strings/extra.json", R"({"version": 1, "en": {"hello": "Hello"}, "zh": {}})"},
        {"strings/notes.txt", "not a strings file, and not read"}},
       {"strings/extra.json: /zh/hello: is missing; the English text stands in"}},
      {{{"strings/extra.json", content_test::AssetsCopy::kFolder}},
       {"strings/extra.json: cannot be read: it is a folder, not a file; its texts show their keys"}},
      {{{"strings", content_test::AssetsCopy::kMissing}},
       {"strings: cannot be read: No such file or directory; every text shows its key"}},
  };
  // The check runs with the strings loader alone, so faults from other content cannot mix with the
  // expected lines.
  std::vector<engine::ContentRegistry::Loader> ours;
  for (const auto& loader : engine::ContentRegistry::Loaders())
    if (loader.file == StringTable::kFolder) ours.push_back(loader);
  ASSERT_EQ(ours.size(), 1u);
  for (const Case& c : cases) {
    // Each case gets its own copy, so one case's replacements do not carry over into the next.
    content_test::AssetsCopy copy;
    for (const auto& [file, contents] : c.files) copy.Replace(file, contents);
    engine::LogCapture log;
    std::vector<std::string> expected;
    // Faults name the full path, and the copy's root is known only once the copy exists, so the
    // prefix is added here.
    for (const std::string& line : c.lines) expected.push_back(copy.root().string() + "/" + line);
    EXPECT_EQ(content_test::FaultLines(engine::ContentRegistry::CheckAll(ours, copy.root())), expected);
  }
}

struct BadFile {
  const char* json;
  std::vector<std::string> lines;  // after "hud.json: "
  const char* en;                  // what hud.title then reads in English, null when it has no text
  const char* zh;
};

TEST_F(StringsTest, ABadFileIsNamedAndTheOtherLanguageStandsIn) {
  // A text that fails a check is replaced by the other language's. When both are well formed but
  // their placeholders differ, the English one wins. A wrong version or broken JSON leaves the key
  // without any text. The column in the last case counts bytes: the JSON is 67 bytes long, with
  // three for each Chinese character, and the fault lies at 68, just past its end.
  const BadFile cases[] = {
      {R"({"version": 1, "en": {"title": "Level"}, "zh": {}})",
       {"/zh/title: is missing; the English text stands in"}, "Level", "Level"},
      {R"({"version": 1, "en": {}, "zh": {"title": "关卡"}})",
       {"/en/title: is missing; the Chinese text stands in"}, "关卡", "关卡"},
      {R"({"version": 1, "en": {"title": "Level"}, "zh": {"title": 5}})",
       {"/zh/title: must be a text of 1 to 400 bytes; the English text stands in"}, "Level", "Level"},
      {R"({"version": 1, "en": {"title": ""}, "zh": {"title": "关卡"}})",
       {"/en/title: must be a text of 1 to 400 bytes; the Chinese text stands in"}, "关卡", "关卡"},
      {R"({"version": 1, "en": {"title": "Level {0}"}, "zh": {"title": "第{1}关"}})",
       {"/zh/title: has the placeholders {1} where /en/title has {0}; the English text stands in"}, "Level {0}", "Level {0}"},
      {R"({"version": 1, "en": {"title": "Level {x}"}, "zh": {"title": "第{0}关"}})",
       {"/en/title: has a brace that opens no placeholder {0} to {3}; the Chinese text stands in"}, "第{0}关", "第{0}关"},
      {R"({"version": 1, "en": {"title": "Level"}})",
       {"/zh: is missing; the other language's texts stand in"}, "Level", "Level"},
      {R"({"version": 1, "en": {"title": "Level"}, "zh": ["关卡"]})",
       {"/zh: must be an object of texts by key; the other language's texts stand in"}, "Level", "Level"},
      {R"({"version": 1, "en": {"title": "Level", "a b": "x"}, "zh": {"title": "关卡", "a b": "x"}})",
       {"/en/a b: is no key (a letter, then letters, digits and _); it is ignored",
        "/zh/a b: is no key (a letter, then letters, digits and _); it is ignored"},
       "Level", "关卡"},
      {R"({"version": 1, "en": {"title": "Level"}, "zh": {"title": "关卡"}, "fr": {"title": "Niveau"}})",
       {"/fr: is not a known entry; it is ignored"}, "Level", "关卡"},
      {R"({"version": 2, "en": {"title": "Level"}, "zh": {"title": "关卡"}})",
       {"/version: must be 1; its texts show their keys"}, nullptr, nullptr},
      {R"({"version": 1, "en": {"title": "Level"}, "zh": {"title": "关卡"},)",
       {"is not valid JSON (line 1, column 68); its texts show their keys"}, nullptr, nullptr},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture log;
    std::vector<engine::ContentFault> faults;
    StringTable table;
    // The file's name becomes the first part of the key, so "title" in hud.json is looked up below
    // as "hud.title".
    table.Parse(c.json, "hud.json", &faults);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back("hud.json: " + line);
    // The lists are compared whole and in order, so an extra fault fails the case just as a
    // missing one does.
    EXPECT_EQ(content_test::FaultLines(faults), expected);
    EXPECT_EQ(log.errors(), expected) << "each fault is logged once";
    const std::string* en = table.Find("hud.title", Language::English);
    const std::string* zh = table.Find("hud.title", Language::Chinese);
    // This has to stop the test on a mismatch, because the comparison below would otherwise build
    // a string from a null c.en.
    ASSERT_EQ(en != nullptr, c.en != nullptr);
    if (en) {
      EXPECT_EQ(*en, c.en);
    }
    if (zh) {
      EXPECT_EQ(*zh, c.zh);
    }
  }
}

TEST_F(StringsTest, TextsFollowTheLanguageAndAMissingKeyShowsItselfAndIsLoggedOnce) {
  StringTable table;
  table.Parse(R"({"version": 1, "en": {"level": "Level {0}", "gold": "{0} of {1}"}, "zh": {"level": "第{0}关", "gold": "{1}中的{0}"}})",
              "hud.json");
  // The table is moved into Strings, so the local one must not be used after this line.
  Strings::Use(std::move(table));
  Strings::SetLanguage(Language::English);
  EXPECT_EQ(Strings::Format("hud.level", {"3"}), "Level 3");
  EXPECT_EQ(Strings::Format("hud.gold", {"2", "5"}), "2 of 5");
  Strings::SetLanguage(Language::Chinese);
  EXPECT_EQ(Strings::Text("hud.level"), "第{0}关");
  // Values are matched by the placeholder's number, not by its position in the text: {1} comes
  // first here and takes "5", the second value.
  EXPECT_EQ(Strings::Format("hud.gold", {"2", "5"}), "5中的2");
  EXPECT_EQ(Strings::Format("hud.level", {}), "第{0}关") << "a placeholder without a value stays as it is";

  engine::LogCapture log;
  EXPECT_EQ(Strings::Text("hud.nothing"), "hud.nothing");
  EXPECT_EQ(Strings::Text("hud.nothing"), "hud.nothing");
  EXPECT_EQ(Strings::Text("nothing"), "nothing");
  // Three lookups give two lines, because the repeated "hud.nothing" is logged only the first
  // time. A key without a dot is reported in the same way.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"strings: no text has the key \"hud.nothing\"; the key is shown",
                                                    "strings: no text has the key \"nothing\"; the key is shown"}));
}

TEST_F(StringsTest, AChangeOfLanguageIsRaisedOnceAndAnUnknownCodeChangesNothing) {
  // The starting language is set before subscribing, so this call cannot end up in the recorded
  // list.
  Strings::SetLanguage(Language::English);
  std::vector<Language> raised;
  engine::Subscription subscription = Strings::OnLanguageChanged.Subscribe([&](Language l) { raised.push_back(l); });
  Strings::SetLanguage(Language::English);  // no change
  EXPECT_TRUE(Strings::SetLanguage("zh"));
  Strings::SetLanguage(Language::Chinese);  // no change
  // An unknown code returns false and leaves Chinese in place, where falling back to English would
  // have raised the event.
  EXPECT_FALSE(Strings::SetLanguage("fr"));
  EXPECT_EQ(Strings::Language(), Language::Chinese);
  EXPECT_TRUE(Strings::SetLanguage("en"));
  // Of the five calls made since subscribing, only "zh" and "en" changed the language, so two
  // events are expected, each carrying the new language.
  EXPECT_EQ(raised, (std::vector<Language>{Language::Chinese, Language::English}));
  // The handler holds a reference to the local list, while the event outlives this test. Left
  // subscribed, it would write to a destroyed vector at the next change of language.
  Strings::OnLanguageChanged.Unsubscribe(subscription);
}

struct Choice {
  const char* setting;
  const char* locale;
  Language language;
};

TEST_F(StringsTest, ThePlayersSettingWinsOverTheSystemsLanguage) {
  // A recognised setting decides alone; an empty or unknown one hands the choice to the locale.
  // There, zh_CN.UTF-8 and zh_TW both give Chinese, whatever the region or encoding, and the other
  // locales give English, the empty one included.
  const Choice cases[] = {
      {"", "zh_CN.UTF-8", Language::Chinese},
      {"", "zh_TW", Language::Chinese},
      {"", "en_US.UTF-8", Language::English},
      {"", "de_DE.UTF-8", Language::English},  // a language without texts of its own
      {"", "C", Language::English},
      {"", "", Language::English},
      {"en", "zh_CN.UTF-8", Language::English},
      {"zh", "en_GB.UTF-8", Language::Chinese},
      {"klingon", "zh_CN.UTF-8", Language::Chinese},  // not a setting: the system decides
  };
  for (const Choice& c : cases) {
    // The quotes keep an empty setting or locale visible in a failure message.
    SCOPED_TRACE(::testing::Message() << '"' << c.setting << "\" \"" << c.locale << '"');
    EXPECT_EQ(Strings::ChooseLanguage(c.setting, c.locale), c.language);
  }
}

}  // namespace
