#pragma once
// Calls a function whenever the game's language changes, for as long as it lives: a component
// that shows texts or numbers holds one and refreshes its labels from it. It unsubscribes itself
// when destroyed, so a label that is gone is never called.

#include <functional>
#include <utility>

#include "game/common/Strings.h"

namespace game {

class LanguageListener {
 public:
  explicit LanguageListener(std::function<void()> onChange)
      : _subscription(Strings::OnLanguageChanged.Subscribe([call = std::move(onChange)](Language) { call(); })) {}
  ~LanguageListener() { Strings::OnLanguageChanged.Unsubscribe(_subscription); }
  LanguageListener(const LanguageListener&) = delete;
  LanguageListener& operator=(const LanguageListener&) = delete;

 private:
  engine::Subscription _subscription;
};

}  // namespace game
