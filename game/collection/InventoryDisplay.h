#pragma once
// What the inventory and the gold inventory need of the screen that shows their amounts: one
// counter per resource type, shown at once or counted toward a new value. The interface's inventory
// panel implements it; tests pass a recording fake. Types are ResourceType values.

namespace game {

class InventoryDisplay {
 public:
  virtual ~InventoryDisplay() = default;
  virtual void Init(int typesCount) = 0;                      // the last place is the fixed gold counter
  virtual void AddUiElement(int type, bool display) = 0;      // makes the counter of `type`; shown when display
  virtual void SetCounterValue(int type, float value) = 0;    // shows the value at once
  virtual void UpdateCounter(int type, float value) = 0;      // counts toward the value
  virtual void UpdateCounter(int type, float value, float collected) = 0;  // ... after `collected` came in
};

}  // namespace game
