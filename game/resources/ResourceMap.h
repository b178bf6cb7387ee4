#pragma once
// A designer's aid that derives a layout id for a cell: from a picture of the field (by colour) or
// from a line number (by counting lines into levels). This base answers 0 to both questions; the
// level editor asks a derived map while it fills a layout. No game path asks one.

#include "platform/core/Component.h"

namespace game {

class ResourceMap : public engine::Component {
 public:
  virtual int GetID(int x, int y) const;
  virtual int GetID(int line) const;
};

}  // namespace game
