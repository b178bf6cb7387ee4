// Every text the game scene draws comes from the strings table: a headless run of the real scene in
// each language (the cover, the HUD, the menu and the tutorial at the start, then the countdown and
// the win panel) gathers every label and world label, and each must be a text of the table in that
// language, its placeholders filled with numbers or other table texts, or a number the way the
// language writes numbers. A label given words in code fails here with its object's name.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/common/Language.h"
#include "game/common/StringTable.h"
#include "game/common/Strings.h"
#include "game/flow/LoadingController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "platform/ui/InterstitialPanel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSceneRun.h"
#include "support/ShippedStrings.h"

namespace {

using game::Language;

// A text of the table as a pattern: its placeholders match anything, checked afterwards.
struct Pattern {
  std::string key;
  std::regex regex;
};

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

class TableTexts {
 public:
  explicit TableTexts(Language language) {
    for (const std::string& key : game::Strings::Table().Keys()) {
      const std::string& text = *game::Strings::Table().Find(key, language);
      std::string pattern;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
          pattern += "(.+)";
          i += 2;
        } else {
          pattern += Escaped(text.substr(i, 1));
        }
      }
      _patterns.push_back({key, std::regex("^" + pattern + "$")});
    }
  }

  // A number as counters, prices and labels write it: digits with an optional sign and one
  // decimal ("+12", "-40", "1.5"), or a count of a most ("3/8", "/20"). A number of units
  // ("1.5K", "1.5万") is a table text of numbers.json filled with such a number.
  bool IsNumber(const std::string& text) const {
    static const std::regex plain("^[-+/]?[0-9]+(\\.[0-9])?(/[0-9]+)?$");
    return std::regex_match(text, plain);
  }

  // Whether `text` is accounted for; `via` names the key it matched.
  bool Accounts(const std::string& text, std::string* via = nullptr, int depth = 0) const {
    if (IsNumber(text)) return true;
    if (depth > 3) return false;
    for (const Pattern& p : _patterns) {
      std::smatch match;
      if (!std::regex_match(text, match, p.regex)) continue;
      bool all = true;
      for (std::size_t i = 1; i < match.size() && all; ++i) all = Accounts(match[i].str(), nullptr, depth + 1);
      if (all) {
        if (via) *via = p.key;
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<Pattern> _patterns;
};

struct Shown {
  std::string object;
  std::string text;
};

// The tuning tools are the developers' and stay in English.
bool InTuningTools(engine::GameObject& object) {
  const engine::Transform* root = &object.transform();
  while (root->parent()) root = root->parent();
  return root->gameObject().name() == "Tuning Canvas" || root->gameObject().name() == "Debug Canvas";
}

// Every label and world label of the scene with a text, shown or not yet shown.
std::vector<Shown> Gather(engine::Scene& scene) {
  std::vector<Shown> shown;
  for (engine::Text* label : scene.FindAll<engine::Text>(true))
    if (!label->text.empty() && !InTuningTools(label->gameObject())) shown.push_back({label->gameObject().name(), label->text});
  for (engine::WorldText* label : scene.FindAll<engine::WorldText>(true))
    if (!label->text.empty()) shown.push_back({label->gameObject().name(), label->text});
  return shown;
}

// The desktop's stand-in for an interstitial, as the engine makes it before the game scene (and
// keeps it across scene loads); the game names it.
void AddInterstitial(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateObject("Interstitial");
  object->SurviveSceneLoad();
  object->AddComponent<engine::InterstitialPanel>();
}

TEST(VisibleText, EveryTextOfEveryScreenComesFromTheStringsTableInEachLanguage) {
  for (Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(std::string(game::LanguageCode(language)));
    test_support::GameSceneRun run;
    run.preferences.SetString(game::Strings::kLanguageKey, std::string(game::LanguageCode(language)));
    AddInterstitial(run.scene);
    run.Build();
    ASSERT_EQ(game::Strings::Language(), language);
    ASSERT_FALSE(game::Strings::Table().empty());
    const TableTexts table(language);

    std::vector<Shown> shown = Gather(run.scene);  // the cover over the HUD, the menu and the tutorial
    run.Frames(120);
    for (const Shown& s : Gather(run.scene)) shown.push_back(s);

    auto* flow = run.scene.FindFirst<game::LoadingController>(true);
    ASSERT_NE(flow, nullptr);
    flow->timeToCollect = 1.f;
    flow->StartCountDown();
    run.Frames(10);
    for (const Shown& s : Gather(run.scene)) shown.push_back(s);  // the countdown
    run.Frames(120);
    for (const Shown& s : Gather(run.scene)) shown.push_back(s);  // the win panel

    std::set<std::string> keys;
    for (const Shown& s : shown) {
      std::string via;
      EXPECT_TRUE(table.Accounts(s.text, &via)) << "\"" << s.object << "\" shows \"" << s.text << "\", which no strings file has";
      if (!via.empty()) keys.insert(via);
    }
    // The screens were really reached: the cover, the countdown, the win panel, a hint, a caption.
    for (const char* key : {"flow.coverTitle", "flow.countdown", "flow.winLevel", "flow.continue", "tutorial.drive",
                            "menu.speed", "menu.level", "ads.title"})
      EXPECT_EQ(keys.count(key), 1u) << key << " was never shown";
  }
  test_support::UseShippedStrings();
}

// A change of language in the middle of a level retexts every label at once: the cover, the menu's
// captions, levels and prices, the hint, the counters, the win panel (and, a frame later, the
// shadows that copy their labels each frame).
TEST(VisibleText, AChangeOfLanguageRetextsEveryScreenAtOnce) {
  test_support::GameSceneRun run;
  AddInterstitial(run.scene);
  run.Build();
  run.Frames(60);
  auto* flow = run.scene.FindFirst<game::LoadingController>(true);
  ASSERT_NE(flow, nullptr);
  flow->timeToCollect = 0.5f;
  flow->StartCountDown();
  run.Frames(90);  // the win panel is up, its level and reward filled in English
  ASSERT_EQ(game::Strings::Language(), Language::English);

  game::Strings::SetLanguage(Language::Chinese);
  run.Frames(1);
  const TableTexts zh(Language::Chinese);
  std::set<std::string> keys;
  for (const Shown& s : Gather(run.scene)) {
    std::string via;
    EXPECT_TRUE(zh.Accounts(s.text, &via)) << "\"" << s.object << "\" still shows \"" << s.text << "\"";
    keys.insert(via);
  }
  for (const char* key :
       {"flow.coverTitle", "flow.winLevel", "flow.continue", "tutorial.drive", "menu.speed", "menu.level", "ads.title"})
    EXPECT_EQ(keys.count(key), 1u) << key << " is not shown in Chinese";
  test_support::UseShippedStrings();
}

// What the interface draws, in each language, on the portrait window the headless runs use and on
// a landscape one: every text run is as wide as the box it is aligned in, at most, so no
// translation runs off its button, ribbon or card.
TEST(VisibleText, EveryDrawnTextFitsItsBoxInEachLanguage) {
  const engine::Font* font = engine::Font::Default();
  ASSERT_NE(font, nullptr) << "the game's font is needed to measure the texts";
  for (glm::vec2 window : {engine::UiSystem::kHeadlessWindowSize, glm::vec2(1280.f, 720.f)}) {
    for (Language language : {Language::English, Language::Chinese}) {
      SCOPED_TRACE(::testing::Message() << game::LanguageCode(language) << " " << window.x << "x" << window.y);
      test_support::GameSceneRun run;
      run.preferences.SetString(game::Strings::kLanguageKey, std::string(game::LanguageCode(language)));
      run.scene.System<engine::UiSystem>().SetWindowSize(window);
      run.Build();
      std::set<std::string> checked;
      auto check = [&] {
        for (const engine::UiDrawItem& item : run.scene.System<engine::UiSystem>().drawList().items()) {
          if (item.kind != engine::UiDrawItem::Kind::Text || item.text.text.empty()) continue;
          const float width = font->Measure(item.text.text, item.text.size);
          const float box = item.text.max.x - item.text.min.x;
          EXPECT_LE(width, box + 0.5f) << "\"" << item.text.text << "\" is " << width << " px wide in a box of " << box;
          checked.insert(item.text.text);
        }
      };
      run.FramesWithInterface(2);  // the cover
      check();
      run.FramesWithInterface(120);  // the HUD and the first hint
      check();
      auto* flow = run.scene.FindFirst<game::LoadingController>(true);
      ASSERT_NE(flow, nullptr);
      flow->timeToCollect = 1.f;
      flow->StartCountDown();
      run.FramesWithInterface(20);  // the countdown
      check();
      run.FramesWithInterface(120);  // the win panel
      check();
      EXPECT_EQ(checked.count(game::Strings::Text("flow.winTitle")), 1u) << "the win panel was drawn";
      EXPECT_EQ(checked.count(game::Strings::Text("flow.coverTitle")), 1u) << "the cover was drawn";
    }
  }
  test_support::UseShippedStrings();
}

// Every character of every text is in the game's font, so none is drawn as a gap.
TEST(VisibleText, TheFontHasEveryCharacterOfBothLanguages) {
  const engine::Font* font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  test_support::UseShippedStrings();
  for (const std::string& key : game::Strings::Table().Keys())
    for (Language language : {Language::English, Language::Chinese})
      for (char32_t c : engine::Utf8::Decode(*game::Strings::Table().Find(key, language)))
        if (c != U'\n' && c != U' ') {
          EXPECT_TRUE(font->HasGlyph(c)) << key << " (" << game::LanguageCode(language) << ") has U+" << std::hex
                                         << static_cast<std::uint32_t>(c) << ", which the font lacks";
        }
}

// A label with words in code, as the check would meet it.
TEST(VisibleText, AWordInCodeIsNotAccountedForButNumbersAndFilledTextsAre) {
  test_support::UseShippedStrings(Language::English);
  const TableTexts en(Language::English);
  EXPECT_FALSE(en.Accounts("CONTINUE!"));
  EXPECT_FALSE(en.Accounts("Level one"));
  EXPECT_FALSE(en.Accounts("继续")) << "a Chinese text in the English game";
  EXPECT_TRUE(en.Accounts("CONTINUE"));
  EXPECT_TRUE(en.Accounts("Level 12"));
  EXPECT_TRUE(en.Accounts("+1.5K"));
  EXPECT_TRUE(en.Accounts("-40"));
  test_support::UseShippedStrings(Language::Chinese);
  const TableTexts zh(Language::Chinese);
  EXPECT_FALSE(zh.Accounts("CONTINUE"));
  EXPECT_FALSE(zh.Accounts("1.5K")) << "an English unit in the Chinese game";
  EXPECT_TRUE(zh.Accounts("+1.5万"));
  EXPECT_TRUE(zh.Accounts("第3关"));
  test_support::UseShippedStrings();
}

}  // namespace
