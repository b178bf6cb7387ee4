/*
 * Pins the exact JSON text of one ad event, with a bare boolean and no spaces.
 */
#include <gtest/gtest.h>

#include "game/services/VideoAds.h"

namespace {

TEST(VideoAds, WritesCompactJsonInFieldOrder) {
  EXPECT_EQ(game::VideoAds("interstitial", "upgrade", "success", true).ToJSON(),
            R"({"AdType":"interstitial","Placement":"upgrade","Result":"success","Connection":true})");
}

}  // namespace
