/*
 * Holds one advertising event's values, moved in by the constructor, and turns them into JSON text
 * on request.
 */
#include "game/services/VideoAds.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace game {

VideoAds::VideoAds(std::string adType, std::string placement, std::string result, bool connection)
    : AdType(std::move(adType)),
      Placement(std::move(placement)),
      Result(std::move(result)),
      Connection(connection) {}

std::string VideoAds::ToJSON() const {
  nlohmann::ordered_json json;
  json["AdType"] = AdType;
  json["Placement"] = Placement;
  json["Result"] = Result;
  json["Connection"] = Connection;
  // With replace, invalid UTF-8 becomes U+FFFD instead of making dump throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
