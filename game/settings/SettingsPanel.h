#pragma once
// The settings panel behind the HUD's gear button: sound and music (on/off and volume), vibration,
// the language (English, 中文) and Pause/Resume. It reads the player's settings from the preference
// store when the scene starts and applies them, and every change is applied at once and written
// back to the store (saved to disk when the panel closes, and by the frame loop on pause and quit).
// Pause asks the application to pause: the frame loop then stops the simulation, the sounds and
// the music and saves as for a trip to the background; closing the panel resumes. Its texts are
// the strings table's "settings.*" (assets/strings/settings.json). The builder
// makes the widgets and hands them in; the component lives on the panel's canvas, which stays
// active while the panel itself is hidden.

#include <string>

#include "game/settings/PlayerSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsPanel : public engine::Component {
 public:
  // One on/off switch: the pill that is tapped and its word.
  struct Toggle {
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* word = nullptr;
  };

  // ---- Widgets (the builder fills them) ----------------------------------------------------------
  engine::GameObject* panel = nullptr;  // the shade and the card; hidden while closed
  engine::Button* gear = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* title = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::Text* musicLabel = nullptr;
  engine::Text* vibrationLabel = nullptr;
  engine::Text* languageLabel = nullptr;
  Toggle sound, music, vibration;
  engine::Slider* soundVolume = nullptr;
  engine::Slider* musicVolume = nullptr;
  engine::Button* english = nullptr;
  engine::Button* chinese = nullptr;
  engine::Button* pause = nullptr;
  engine::Text* pauseWord = nullptr;

  void Open();
  void Close();
  bool isOpen() const;

  const PlayerSettings& settings() const { return _settings; }

  // What the widgets do, callable from tests and the built-in player alike.
  void SetSound(bool on);
  void SetSoundVolume(float volume);
  void SetMusic(bool on);
  void SetMusicVolume(float volume);
  void SetVibration(bool on);
  // "en" or "zh": the preference "Language" and the strings table's language, so that every label
  // on screen takes the new texts at once.
  void SetLanguage(const std::string& language);
  void TogglePause();

 protected:
  void Start() override;  // the builder has handed in the widgets by then
  void OnDestroy() override;

 private:
  void Connect();
  void Changed(bool saveNow);  // applies, stores, relabels
  void Relabel();
  void ShowToggle(const Toggle& toggle, bool on);
  bool paused() const;
  void SetPaused(bool paused);

  PlayerSettings _settings;
  engine::Subscription _languageChanged;
};

}  // namespace game
