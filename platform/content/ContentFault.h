#pragma once
// One problem found in a content file: which file, which entry (a JSON pointer), the line as it
// was logged, and whether anything can stand in for the entry. ContentReader makes them; loaders
// hand them on to --check-content and to the start-up check of required content.

#include <string>

namespace engine {

struct ContentFault {
  std::string file;     // the path as the loader gave it
  std::string pointer;  // the entry, "/gridWidth" or "/startWidth/0"; empty for the file as a whole
  std::string line;     // the one log line, "<file>: <pointer>: <problem>; <what happens now>"
  bool fatal = false;   // nothing can stand in for the entry: the game must not start
};

}  // namespace engine
