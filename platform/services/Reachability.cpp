/*
 * Turns the switch into a starting state, which Set can still replace.
 */
#include "platform/services/Reachability.h"

namespace engine {

Reachability Reachability::FromCommandLine(bool offline) {
  return Reachability(offline ? NetworkReachability::None : NetworkReachability::LocalNetwork);
}

}  // namespace engine
