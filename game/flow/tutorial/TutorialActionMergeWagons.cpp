#include "game/flow/tutorial/TutorialActionMergeWagons.h"

// The step is the buying step with another button; nothing of its own to define.
