/*
 * Reads a versioned JSON file through typed getters that never throw away the caller's default on
 * a bad value. Open and Parse feed Load, which keeps the document only if it parses, is an object
 * and has an accepted version. Each Read notes the pointer as known, finds the node, checks it and
 * writes the value only on success; problems pass through the Refuse methods to Record, which logs
 * and stores them. Finish comes last, because it compares the document with the pointers noted so
 * far.
 */
#include "platform/content/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/AtomicFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Control bytes become \xNN and a long name is cut (at a character boundary), so a line from a
// hostile file stays one readable line.
std::string Shown(std::string_view text, std::size_t maxBytes = ContentReader::kMaxShownName) {
  std::string shown;
  // Steps back while the first byte to be cut continues a UTF-8 character. With a limit of 5,
  // "abcd" followed by a two-byte letter is cut to 4 bytes and shown as "abcd...".
  std::size_t end = std::min(text.size(), maxBytes);
  while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  for (char c : text.substr(0, end)) {
    // Where char is signed, UTF-8 bytes would compare as negative and be escaped as control bytes,
    // hence the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      shown += fmt::format("\\x{:02X}", byte);
    else
      shown += c;
  }
  if (end < text.size()) shown += "...";
  return shown;
}

// A key as one token of a JSON pointer: "~" is "~0" and "/" is "~1".
std::string PointerToken(std::string_view key) {
  // "a/b~c" becomes "a~1b~0c", which Locate turns back into the same key.
  std::string token;
  for (char c : key) {
    if (c == '~')
      token += "~0";
    else if (c == '/')
      token += "~1";
    else
      token += c;
  }
  return token;
}

std::optional<std::size_t> ArrayIndex(std::string_view token) {
  // Nine digits at most keep the sum below from overflowing, even with a 32-bit size_t. "0" is an
  // index but "01" is not, as in the JSON Pointer standard.
  if (token.empty() || token.size() > 9 || (token.size() > 1 && token[0] == '0')) return std::nullopt;
  std::size_t index = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

// The whole number in `node`, checked as a 64-bit value; nothing when it is not one or is outside.
std::optional<std::int64_t> WholeNumber(const json& node, std::int64_t min, std::int64_t max) {
  // The test is on how the number is stored, so 3 passes and 3.0 does not.
  if (!node.is_number_integer()) return std::nullopt;
  std::int64_t value = 0;
  if (node.is_number_unsigned()) {
    const auto raw = node.get<std::uint64_t>();
    // A larger unsigned value would turn negative in the cast and might then pass the range check.
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    value = static_cast<std::int64_t>(raw);
  } else {
    value = node.get<std::int64_t>();
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

// The number in `node` (whole or not) when it is finite, fits a float and lies in [min, max].
std::optional<float> Number(const json& node, double min, double max) {
  if (!node.is_number()) return std::nullopt;
  const double value = node.get<double>();
  // Tested before the cast at the end, since converting a double outside float's range is
  // undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return static_cast<float>(value);
}

std::string WholeRange(std::int64_t min, std::int64_t max) {
  return fmt::format("must be a whole number from {} to {}", min, max);
}
std::string NumberRange(double min, double max) { return fmt::format("must be a number from {} to {}", min, max); }

// Line and column (from 1) of the byte at `offset` (from 1, as the parser counts).
std::string Position(std::string_view text, std::size_t offset) {
  const std::size_t at = std::min(offset > 0 ? offset - 1 : 0, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return fmt::format("line {}, column {}", line, at - lineStart + 1);
}

}  // namespace

ContentReader::ContentReader(std::string fileName, Rules rules)
    : _fileName(std::move(fileName)), _rules(std::move(rules)) {
  // The version and the required entries count as known from the start, so Finish does not report
  // them even if the loader never reads them.
  _known.push_back("/version");
  for (const std::string& pointer : _rules.required) _known.push_back(pointer);
}

// Defined here, where json is a complete type, as destroying the document needs that.
ContentReader::ContentReader(ContentReader&&) noexcept = default;
ContentReader& ContentReader::operator=(ContentReader&&) noexcept = default;
ContentReader::~ContentReader() = default;

ContentReader ContentReader::Open(const std::filesystem::path& file, Rules rules) {
  ContentReader reader(file.string(), std::move(rules));
  std::string error;
  // A failed read still yields a reader: it carries the fault but no document, so later reads find
  // nothing and leave the defaults.
  const std::optional<std::string> text = AtomicFile::ReadAll(file, AtomicFile::kContentLimit, &error);
  if (!text)
    reader.RefuseFile("", "cannot be read: " + error);
  else
    reader.Load(*text);
  return reader;
}

ContentReader ContentReader::Parse(std::string_view text, std::string fileName, Rules rules) {
  ContentReader reader(std::move(fileName), std::move(rules));
  reader.Load(text);
  return reader;
}

void ContentReader::Load(std::string_view text) {
  // Caught before parsing, so a blank file is called empty instead of getting a syntax error with
  // a position.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return RefuseFile("", "is empty");
  // Parsed into a local: _document is set only after the checks below, so a refused file leaves
  // the reader with nothing to look up.
  auto document = std::make_unique<json>();
  try {
    *document = json::parse(text);
  } catch (const json::parse_error& error) {
    return RefuseFile("", fmt::format("is not valid JSON ({})", Position(text, error.byte)));
  } catch (const json::exception&) {  // a number past a double's range
    return RefuseFile("", "is not valid JSON (a number is too large to read)");
  }
  if (!document->is_object()) return RefuseFile("", "must hold one JSON object");
  const auto version = document->find("version");
  if (version == document->end()) {
    // An optional version may be absent, but one that is present must still match.
    if (!_rules.versionOptional)
      return RefuseFile("/version", fmt::format("is missing (it must be {})", _rules.version));
  } else if (!WholeNumber(*version, _rules.version, _rules.version)) {
    return RefuseFile("/version", fmt::format("must be {}", _rules.version));
  }
  _document = std::move(document);
  // Only presence is tested here; a required entry of the wrong type is refused when it is read.
  // The loop goes on after a fault, so the missing entries are reported together.
  for (const std::string& pointer : _rules.required)
    if (!Locate(pointer)) Record(pointer, "is missing", "nothing can stand in for it", true);
}

// Walks the document one pointer token at a time and returns null as soon as a step fails.
// "/sounds/a~1b/volume" visits "sounds", "a/b" and "volume". The result points into the document
// and must not outlive it.
const json* ContentReader::Locate(std::string_view pointer) const {
  if (!_document) return nullptr;
  const json* node = _document.get();
  if (pointer.empty()) return node;
  if (pointer.front() != '/') return nullptr;
  std::size_t start = 1;
  while (true) {
    // For the last token find returns npos, which the min turns into the end of the pointer.
    const std::size_t end = std::min(pointer.find('/', start), pointer.size());
    std::string token;
    const std::string_view raw = pointer.substr(start, end - start);
    // Both escapes are undone in a single pass, so "~01" gives "~1"; replacing one kind after the
    // other could turn it into "/".
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '~' && i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1')) {
        token += raw[i + 1] == '0' ? '~' : '/';
        ++i;
      } else {
        token += raw[i];
      }
    }
    // The container decides what a token means: "0" is a key in an object and a position in an
    // array.
    if (node->is_object()) {
      const auto member = node->find(token);
      if (member == node->end()) return nullptr;
      node = &*member;
    } else if (node->is_array()) {
      const std::optional<std::size_t> index = ArrayIndex(token);
      if (!index || *index >= node->size()) return nullptr;
      node = &(*node)[*index];
    } else {
      // A plain value has nothing beneath it, so a pointer with tokens left finds nothing.
      return nullptr;
    }
    if (end == pointer.size()) return node;
    start = end + 1;
  }
}

const json* ContentReader::Entry(std::string_view pointer) {
  // Noted even when the entry is absent, and only once. The getters and Find come through here,
  // while Load uses Locate directly for its own check.
  if (std::find(_known.begin(), _known.end(), pointer) == _known.end()) _known.emplace_back(pointer);
  return Locate(pointer);
}

const json* ContentReader::Find(std::string_view pointer) { return Entry(pointer); }

bool ContentReader::IsRequired(std::string_view pointer) const {
  // Compares the whole pointer: if "/size" is required, "/size/0" does not match. RefuseEntry is
  // therefore given the entry apart from the place of the fault.
  return std::find(_rules.required.begin(), _rules.required.end(), pointer) != _rules.required.end();
}

// False means absent or refused, and value is unchanged in both cases; only a refusal is recorded.
// The value passed in is also the default named in the message, so the caller sets it first.
bool ContentReader::Read(std::string_view pointer, int& value, std::int64_t min, std::int64_t max) {
  // Narrowing the range to int makes the final cast exact: a maximum of 5000000000 becomes
  // 2147483647, in the message as well.
  min = std::max<std::int64_t>(min, std::numeric_limits<int>::min());
  max = std::min<std::int64_t>(max, std::numeric_limits<int>::max());
  const json* node = Entry(pointer);
  if (!node) return false;
  const std::optional<std::int64_t> read = WholeNumber(*node, min, max);
  if (!read) {
    RefuseEntry(pointer, pointer, WholeRange(min, max), fmt::format("{}", value));
    return false;
  }
  value = static_cast<int>(*read);
  return true;
}

// The same contract as the int version, but whole and fractional numbers are both accepted.
bool ContentReader::Read(std::string_view pointer, float& value, double min, double max) {
  const json* node = Entry(pointer);
  if (!node) return false;
  const std::optional<float> read = Number(*node, min, max);
  if (!read) {
    RefuseEntry(pointer, pointer, NumberRange(min, max), fmt::format("{}", value));
    return false;
  }
  value = *read;
  return true;
}

bool ContentReader::Read(std::string_view pointer, bool& value) {
  const json* node = Entry(pointer);
  if (!node) return false;
  if (!node->is_boolean()) {
    RefuseEntry(pointer, pointer, "must be true or false", value ? "true" : "false");
    return false;
  }
  value = node->get<bool>();
  return true;
}

bool ContentReader::Read(std::string_view pointer, std::string& value, const StringRule& rule) {
  const json* node = Entry(pointer);
  if (!node) return false;
  // The type is tested first because get_ref throws on a node that is not a string; the rule thus
  // only sees real strings.
  if (!node->is_string() || !rule.accepts(node->get_ref<const std::string&>())) {
    RefuseEntry(pointer, pointer, fmt::format("must be {}", rule.description), fmt::format("\"{}\"", Shown(value)));
    return false;
  }
  value = node->get<std::string>();
  return true;
}

bool ContentReader::Read(std::string_view pointer, glm::ivec2& value, std::int64_t min, std::int64_t max) {
  min = std::max<std::int64_t>(min, std::numeric_limits<int>::min());
  max = std::min<std::int64_t>(max, std::numeric_limits<int>::max());
  const json* node = Entry(pointer);
  if (!node) return false;
  const std::string shownDefault = fmt::format("[{}, {}]", value.x, value.y);
  if (!node->is_array() || node->size() != 2) {
    RefuseEntry(pointer, pointer, "must be a list of 2 whole numbers", shownDefault);
    return false;
  }
  // Filled apart from value, so a bad second element does not leave the caller with one new number
  // and one default.
  glm::ivec2 read{};
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::int64_t> element = WholeNumber((*node)[static_cast<std::size_t>(i)], min, max);
    if (!element) {
      // The fault points at the element, such as "/size/1", while the required check still uses
      // the whole entry.
      RefuseEntry(pointer, fmt::format("{}/{}", pointer, i), WholeRange(min, max), shownDefault);
      return false;
    }
    read[i] = static_cast<int>(*element);
  }
  value = read;
  return true;
}

bool ContentReader::Read(std::string_view pointer, glm::vec2& value, double min, double max) {
  const json* node = Entry(pointer);
  if (!node) return false;
  const std::string shownDefault = fmt::format("[{}, {}]", value.x, value.y);
  if (!node->is_array() || node->size() != 2) {
    RefuseEntry(pointer, pointer, "must be a list of 2 numbers", shownDefault);
    return false;
  }
  // As with whole numbers, both elements must pass before value changes.
  glm::vec2 read{};
  for (int i = 0; i < 2; ++i) {
    const std::optional<float> element = Number((*node)[static_cast<std::size_t>(i)], min, max);
    if (!element) {
      RefuseEntry(pointer, fmt::format("{}/{}", pointer, i), NumberRange(min, max), shownDefault);
      return false;
    }
    read[i] = *element;
  }
  value = read;
  return true;
}

// For problems the loader finds itself. A required entry is fatal whatever consequence was passed;
// otherwise the caller's words win over the fallback rule, and that wins over the general text.
void ContentReader::Refuse(std::string_view pointer, std::string_view problem, std::string_view consequence) {
  if (IsRequired(pointer)) return Record(pointer, problem, "nothing can stand in for it", true);
  if (!consequence.empty()) return Record(pointer, problem, consequence, false);
  Record(pointer, problem, _rules.fallback.empty() ? "using the defaults" : _rules.fallback, false);
}

void ContentReader::RefuseFile(std::string_view pointer, std::string_view problem) {
  // When the file as a whole fails, its required entries are lost too, so one of them is enough to
  // make the fault fatal.
  if (!_rules.required.empty()) return Record(pointer, problem, "nothing can stand in for it", true);
  Record(pointer, problem, _rules.fallback.empty() ? "using the defaults" : _rules.fallback, false);
}

// Used by the getters. A fallback set in the rules replaces the message about the single default,
// as the loader then has another answer for the whole file.
void ContentReader::RefuseEntry(std::string_view entry, std::string_view pointer, std::string_view problem,
                                std::string_view shownDefault) {
  if (IsRequired(entry)) return Record(pointer, problem, "nothing can stand in for it", true);
  if (!_rules.fallback.empty()) return Record(pointer, problem, _rules.fallback, false);
  Record(pointer, problem, fmt::format("using the default {}", shownDefault), false);
}

// The one place where faults are made, so the log and the list returned by Finish agree.
void ContentReader::Record(std::string_view pointer, std::string_view problem, std::string_view consequence,
                           bool fatal) {
  ContentFault fault;
  fault.file = _fileName;
  // The fault keeps the pointer as given; only the logged line has it escaped and shortened.
  fault.pointer = std::string(pointer);
  fault.fatal = fatal;
  const std::string path = Shown(_fileName, ContentReader::kMaxShownPath);
  const std::string where = pointer.empty() ? path : path + ": " + Shown(pointer);
  fault.line = fmt::format("{}: {}; {}", where, problem, consequence);
  Log::Error(fault.line);
  _faults.push_back(std::move(fault));
}

// Call it once, after the last read: the list is returned as a copy and kept, so a second call
// would record the unknown entries again. Without a document there is nothing to compare.
std::vector<ContentFault> ContentReader::Finish() {
  if (_document) WarnUnknown(*_document, "");
  return _faults;
}

void ContentReader::WarnUnknown(const json& node, const std::string& pointer) {
  // Only containers that hold an entry a loader asked for are walked, so the walk is as deep as
  // the loader's pointers, whatever the file nests.
  auto isKnown = [this](const std::string& p) { return std::find(_known.begin(), _known.end(), p) != _known.end(); };
  // The slash is part of the prefix, so "/grid" holds "/grid/width" but "/gri" does not.
  auto holdsKnown = [this](const std::string& p) {
    return std::any_of(_known.begin(), _known.end(),
                       [&](const std::string& k) { return k.size() > p.size() + 1 && k.compare(0, p.size() + 1, p + "/") == 0; });
  };
  if (node.is_object()) {
    for (const auto& [key, child] : node.items()) {
      const std::string childPointer = pointer + "/" + PointerToken(key);
      // A known entry is not looked into; what lies inside it is left to the loader that asked for
      // it.
      if (isKnown(childPointer)) continue;
      if (holdsKnown(childPointer))
        WarnUnknown(child, childPointer);
      else
        Record(childPointer, "is not a known entry", "it is ignored", false);
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      const std::string childPointer = pointer + "/" + std::to_string(i);
      // Unknown array elements are not reported; they are entered only when a known pointer leads
      // through them.
      if (!isKnown(childPointer) && holdsKnown(childPointer)) WarnUnknown(node[i], childPointer);
    }
  }
}

}  // namespace engine
