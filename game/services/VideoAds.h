#pragma once
// The payload of the advertising analytics events: the kind of ad, where the chance arose, what
// came of it and whether the device was online. ADS builds one per event and writes it with
// ToJSON(); it owns nothing else.

#include <string>

namespace game {

struct VideoAds {
  VideoAds(std::string adType, std::string placement, std::string result, bool connection);

  // One compact JSON object, keys in the order AdType, Placement, Result, Connection.
  std::string ToJSON() const;

  std::string AdType;
  std::string Placement;
  std::string Result;
  bool Connection;
};

}  // namespace game
