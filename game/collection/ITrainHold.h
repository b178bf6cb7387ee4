#pragma once
// What a resource part needs of the train that picks it up: the hold it goes into. The train is
// the one implementation; the part knows the hold through it and never the train's class.

namespace game {

class Ladle;

class ITrainHold {
 public:
  virtual ~ITrainHold() = default;
  virtual Ladle* Hold() const = 0;  // none while the train has no hold car
};

}  // namespace game
