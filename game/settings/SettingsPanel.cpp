/*
 * Ties the settings widgets to the stored settings, the services they drive and the application's
 * pause. A tap or drag finds the panel again and calls one of its setters; the setter changes
 * _settings and goes through Changed, which applies, stores and relabels. Start must load first,
 * since Changed stores the whole of _settings and would otherwise write defaults over the player's
 * values. The pause state is not kept here but asked of the application each time.
 */
#include "game/settings/SettingsPanel.h"

#include "game/common/Language.h"
#include "game/common/Strings.h"
#include <tuple>

#include "platform/app/Preferences.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr glm::vec4 kOnColor{0.27f, 0.78f, 0.35f, 1.f};    // the win panel's go-green
constexpr glm::vec4 kOffColor{0.36f, 0.38f, 0.46f, 1.f};   // a muted grey-blue
constexpr glm::vec4 kChosenColor{1.f, 0.76f, 0.18f, 1.f};  // the gold of the game's banners
constexpr glm::vec4 kChosenWordColor{0.36f, 0.18f, 0.04f, 1.f};  // dark brown reads well on the gold
constexpr glm::vec4 kOtherColor{0.24f, 0.30f, 0.50f, 1.f};

}  // namespace

void SettingsPanel::Start() {
  _settings = PlayerSettings::Load(scene().Get<engine::Preferences>());
  // Applied at scene start, so the stored volumes and vibration hold even if the panel is never
  // opened.
  _settings.Apply(scene());
  _languageChanged = Strings::OnLanguageChanged.Subscribe([this](Language) { Relabel(); });
  Connect();
  // The sliders are already connected by now: a notifying set would run SetSoundVolume and store
  // the settings as if the player had dragged.
  if (soundVolume) soundVolume->SetValueWithoutNotify(_settings.soundVolume);
  if (musicVolume) musicVolume->SetValueWithoutNotify(_settings.musicVolume);
  Relabel();
}

void SettingsPanel::OnDestroy() {
  // This handler holds a raw `this`, unlike those made in Connect, so it must be gone before the
  // component is.
  if (_languageChanged) Strings::OnLanguageChanged.Unsubscribe(_languageChanged);  // the table outlives the scene
  // A level's end reloads the scene: the game must not stay paused into the next one.
  if (paused()) SetPaused(false);
}

void SettingsPanel::Connect() {
  // Every handler finds this panel by its object, so one that fires after the panel went finds none.
  engine::Scene& where = scene();
  // The id, not a pointer, is what the handlers keep. The gear sits on the HUD, outside the
  // panel's own canvas, so its handler may outlive the panel.
  const engine::ObjectId self = gameObject().id();
  auto find = [&where, self]() -> SettingsPanel* {
    engine::GameObject* object = where.Find(self);
    return object ? object->GetComponent<SettingsPanel>() : nullptr;
  };
  // Wraps an action on the panel into a click handler that does nothing when the panel is not
  // found. Both captures are copies, because `find` and `action` are locals that are gone by the
  // time of a tap.
  auto with = [find](auto action) {
    return [find, action] {
      if (SettingsPanel* panel = find()) action(*panel);
    };
  };
  if (gear) gear->onClick.Subscribe(with([](SettingsPanel& p) { p.isOpen() ? p.Close() : p.Open(); }));
  if (closeButton) closeButton->onClick.Subscribe(with([](SettingsPanel& p) { p.Close(); }));
  if (sound.button) sound.button->onClick.Subscribe(with([](SettingsPanel& p) { p.SetSound(!p._settings.soundOn); }));
  if (music.button) music.button->onClick.Subscribe(with([](SettingsPanel& p) { p.SetMusic(!p._settings.musicOn); }));
  if (vibration.button)
    vibration.button->onClick.Subscribe(with([](SettingsPanel& p) { p.SetVibration(!p._settings.vibration); }));
  if (english) english->onClick.Subscribe(with([](SettingsPanel& p) { p.SetLanguage("en"); }));
  if (chinese) chinese->onClick.Subscribe(with([](SettingsPanel& p) { p.SetLanguage("zh"); }));
  if (pause) pause->onClick.Subscribe(with([](SettingsPanel& p) { p.TogglePause(); }));
  if (soundVolume)
    soundVolume->onValueChanged.Subscribe([find](float v) {
      if (SettingsPanel* panel = find()) panel->SetSoundVolume(v);
    });
  if (musicVolume)
    musicVolume->onValueChanged.Subscribe([find](float v) {
      if (SettingsPanel* panel = find()) panel->SetMusicVolume(v);
    });
}

void SettingsPanel::Open() {
  if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
  if (paused()) SetPaused(false);  // a paused game with the panel gone would show nothing that says so
  if (panel) panel->SetActive(false);
  // Resuming above changed what the pause button has to say, and SetPaused itself does not
  // relabel.
  Relabel();
  // The one save that slider drags get from this class: until now they were only set in the store.
  if (auto* preferences = scene().Get<engine::Preferences>()) preferences->Save();
}

bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }

void SettingsPanel::SetSound(bool on) {
  _settings.soundOn = on;
  Changed(true);
}

void SettingsPanel::SetSoundVolume(float volume) {
  _settings.soundVolume = volume;
  Changed(false);  // a drag changes it every frame: the file is written when the panel closes
}

void SettingsPanel::SetMusic(bool on) {
  _settings.musicOn = on;
  Changed(true);
}

void SettingsPanel::SetMusicVolume(float volume) {
  _settings.musicVolume = volume;
  Changed(false);
}

void SettingsPanel::SetVibration(bool on) {
  _settings.vibration = on;
  Changed(true);
}

void SettingsPanel::SetLanguage(const std::string& language) {
  // An unknown code leaves the setting, the store and the shown language as they were.
  if (!LanguageFromCode(language)) return;
  _settings.language = language;
  // Stored before the strings table switches, so the relabel in here still uses the old language;
  // the event from the next call brings the new one.
  Changed(true);
  Strings::SetLanguage(std::string_view(language));  // relabels this panel too, through OnLanguageChanged
}

void SettingsPanel::TogglePause() {
  SetPaused(!paused());
  Relabel();
}

// A scene without an application counts as never paused, and there SetPaused does nothing.
bool SettingsPanel::paused() const {
  const auto* application = scene().Get<engine::Application>();
  return application && application->playerPaused();
}

void SettingsPanel::SetPaused(bool paused) {
  if (auto* application = scene().Get<engine::Application>()) application->SetPlayerPaused(paused);
}

// The store is updated on each call, so its values keep up with _settings; `saveNow` only decides
// whether the file is written as well.
void SettingsPanel::Changed(bool saveNow) {
  _settings.Apply(scene());
  if (auto* preferences = scene().Get<engine::Preferences>()) {
    _settings.Store(*preferences);
    if (saveNow) preferences->Save();
  }
  Relabel();
}

void SettingsPanel::ShowToggle(const Toggle& toggle, bool on) {
  if (toggle.face) toggle.face->color = on ? kOnColor : kOffColor;
  if (toggle.word) toggle.word->text = Strings::Text(on ? "settings.on" : "settings.off");
}

// Safe to repeat at any time: it derives every text and colour from the current state and skips
// widgets that were not handed in.
void SettingsPanel::Relabel() {
  auto set = [](engine::Text* text, const char* key) {
    if (text) text->text = Strings::Text(key);
  };
  set(title, "settings.title");
  set(soundLabel, "settings.sound");
  set(musicLabel, "settings.music");
  set(vibrationLabel, "settings.vibration");
  set(languageLabel, "settings.language");
  set(pauseWord, paused() ? "settings.resume" : "settings.pause");
  ShowToggle(sound, _settings.soundOn);
  ShowToggle(music, _settings.musicOn);
  ShowToggle(vibration, _settings.vibration);
  // The highlight follows the language on screen, not _settings.language, which is empty while the
  // system's language is in use and would mark neither button.
  const Language shown = Strings::Language();
  for (auto [button, language, key] : {std::tuple{english, Language::English, "settings.english"},
                                       std::tuple{chinese, Language::Chinese, "settings.chinese"}}) {
    if (!button) continue;
    if (auto* image = button->gameObject().GetComponent<engine::Image>())
      image->color = shown == language ? kChosenColor : kOtherColor;
    if (auto* word = button->gameObject().GetComponentInChildren<engine::Text>(true)) {  // the panel may be hidden
      word->text = Strings::Text(key);
      word->color = shown == language ? kChosenWordColor : glm::vec4(1.f);
    }
  }
  // A volume can be dragged only while its sound or music is on; the slider keeps its value
  // meanwhile.
  if (soundVolume) soundVolume->interactable = _settings.soundOn;
  if (musicVolume) musicVolume->interactable = _settings.musicOn;
}

}  // namespace game
