// CameraSettings through the content reader: the shipped file, what a rejected entry logs, and
// the placement the settings give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/services/CameraSettings.h"
#include "platform/core/Log.h"

namespace {

using game::CameraSettings;

// Flattens the settings into one string, so a single EXPECT_EQ compares them all and a failure
// prints both sides. A setting left out of this string is not compared by the tests below, so a
// new one has to be added here as well.
std::string Fields(const CameraSettings& s) {
  return fmt::format("pitch {} distance {} fov {} zoom {} from {} maxCircle {} smooth {}..{} centre {} back {}",
                     s.pitch, s.distance, s.fieldOfView, s.zoomOutMultiplier, s.zoomOutCircleStart, s.maxSmoothCircle,
                     s.startSmoothTime, s.maxSmoothTime, s.centerMultiplier, s.moveBackTime);
}

TEST(CameraSettings, ShippedFileHoldsTheDefaults) {
  engine::LogCapture log;
  const char* assets = std::getenv("LOOPLINE_ASSETS");
  std::vector<engine::ContentFault> faults;
  const CameraSettings loaded = CameraSettings::Load(std::string(assets ? assets : "assets") + "/config/camera.json", &faults);
  EXPECT_TRUE(log.errors().empty()) << (log.errors().empty() ? "" : log.errors()[0]);
  EXPECT_TRUE(faults.empty());
  // Ties the file to the defaults in code: changing a tuning value in one of them fails here until
  // the other follows.
  EXPECT_EQ(Fields(loaded), Fields(CameraSettings{}));
}

TEST(CameraSettings, RejectionsNameTheFileAndTheEntryAndKeepTheDefault) {
  struct Case {
    const char* json;
    std::string error;
  };
  // Each row holds one fault. The first lacks the version, which rejects the whole file, so its
  // valid pitch of 50 is not taken either; the others state version 1 so that only the entry under
  // test is reported.
  const std::vector<Case> cases = {
      {R"({"pitch": 50})", "camera.json: /version: is missing (it must be 1); using the defaults"},
      {R"({"version": 1, "pitch": 95})", "camera.json: /pitch: must be a number from 20 to 90; using the default 65"},
      {R"({"version": 1, "distance": "far"})",
       "camera.json: /distance: must be a number from 2 to 150; using the default 34"},
      {R"({"version": 1, "startSmoothTime": 0})",
       "camera.json: /startSmoothTime: must be a number from 0.01 to 5; using the default 0.25"},
      {R"({"version": 1, "maxSmoothCircle": 0})",
       "camera.json: /maxSmoothCircle: must be a whole number from 1 to 1000; using the default 10"},
      {R"({"version": 1, "centerMultiplier": 0})",
       "camera.json: /centerMultiplier: must be a number from 1 to 100; using the default 2"},
      {R"({"version": 1, "zoomOut": 0.1})", "camera.json: /zoomOut: is not a known entry; it is ignored"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row, so the count of one below belongs to this row alone.
    engine::LogCapture log;
    const CameraSettings settings = CameraSettings::Parse(c.json, "camera.json");
    // ASSERT rather than EXPECT, because the next line reads the first error and must not run on
    // an empty list.
    ASSERT_EQ(log.errors().size(), 1u) << c.json;
    EXPECT_EQ(log.errors()[0], c.error);
    EXPECT_EQ(Fields(settings), Fields(CameraSettings{})) << c.json;
  }
}

TEST(CameraSettings, ThePlacementLooksAtTheFieldsCentreFromTheSouth) {
  CameraSettings s;
  s.pitch = 45.f;
  s.distance = 10.f;
  // At pitch 45 and distance 10 the height is 10 sin 45 = 7.07 and z is -10 cos 45 = -7.07, which
  // leaves the length at 10.
  const glm::vec3 p = s.Position();
  EXPECT_NEAR(glm::length(p), 10.f, 1e-4f);
  EXPECT_NEAR(p.x, 0.f, 1e-6f);
  EXPECT_NEAR(p.y, 10.f / std::sqrt(2.f), 1e-4f);
  EXPECT_NEAR(p.z, -10.f / std::sqrt(2.f), 1e-4f);
}

}  // namespace
