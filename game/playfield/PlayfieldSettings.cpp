#include "game/playfield/PlayfieldSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/content/ContentReader.h"
#include "platform/content/ContentRegistry.h"

namespace game {

namespace {

// Bounds a real value fits; past them a growth costs minutes and gigabytes (a huge tile or corner
// makes a road of millions of cross-sections) or the shape turns inside out.
constexpr int kMinGrid = 3;              // a track needs a cell inside the border
constexpr int kMaxGrid = 200;            // five times the shipped 40; 40 000 cells
constexpr int kMaxExtent = kMaxGrid / 2;  // a start extent reaches at most the grid's edge
constexpr double kMinTile = 0.25;        // the camera, road and props are sized for a tile of 1
constexpr double kMaxTile = 4.0;         //   and read well from a quarter to four times that
constexpr double kMaxSeconds = 10.0;     // a growth or lawn change longer than this stalls play; shipped ones are under 1.5 s
constexpr double kMaxFloorOffset = 1.0;  // cells; past one the lawn misses the line it follows
constexpr double kMinRoad = 0.1;         // world units: narrower than the train's wheels
constexpr double kMaxRoad = 4.0;         //   wider than four shipped tiles covers the veins
constexpr double kMaxKerb = 2.0;         // a kerb is at most half of the widest road
constexpr double kMaxRoadHeight = 1.0;   // a road floating higher than a cell leaves the ground
constexpr double kMinSpacing = 0.05;     // 20 cross-sections a unit; finer shows nothing and costs vertices
constexpr double kMaxSpacing = 2.0;      // coarser turns the corners of radius 1 into polygons

constexpr const char* kShapeDefaults = "the grid and the start track use their defaults";  // they always fit each other

const bool kRegistered = engine::ContentRegistry::Add<&PlayfieldSettings::Load>("config/playfield.json");

// The grid, the start track and its corners must fit together; each fault is one line.
bool CheckShape(engine::ContentReader& reader, const PlayfieldSettings& s) {
  bool fits = true;
  const glm::ivec2 halfGrid(s.gridWidth / 2, s.gridHeight / 2);
  for (int i = 0; i < 2; ++i) {
    if (s.startWidth[i] > halfGrid.x) {
      reader.Refuse(fmt::format("/startWidth/{}", i),
                    fmt::format("must be at most {}, half of /gridWidth, so that the start track fits inside the grid",
                                halfGrid.x),
                    kShapeDefaults);
      fits = false;
    }
    if (s.startHeight[i] > halfGrid.y) {
      reader.Refuse(fmt::format("/startHeight/{}", i),
                    fmt::format("must be at most {}, half of /gridHeight, so that the start track fits inside the grid",
                                halfGrid.y),
                    kShapeDefaults);
      fits = false;
    }
  }
  bool offsetsFit = true;
  for (int i = 0; i < 2; ++i) {
    if (s.offsetToResources[i] > s.tileSize) {
      reader.Refuse(fmt::format("/offsetToResources/{}", i),
                    fmt::format("must be at most /tileSize ({}), so that each side line stays in the track's outer cells",
                                s.tileSize),
                    kShapeDefaults);
      offsetsFit = false;
    }
  }
  if (offsetsFit) {
    // Two rounded corners take edgeRound cells each from a side of the start track.
    auto straight = [&](glm::ivec2 extents, float offset) {
      return (extents.x + extents.y) - 2.0 * offset / s.tileSize;
    };
    const double shortest = std::min(straight(s.startWidth, s.offsetToResources.x),
                                     straight(s.startHeight, s.offsetToResources.y));
    const int largest = static_cast<int>(std::floor(shortest / 2.0));
    if (s.edgeRound > largest) {
      reader.Refuse("/edgeRound",
                    fmt::format("must be at most {}, so that the corners of the start track do not overlap", largest),
                    kShapeDefaults);
      fits = false;
    }
  }
  return fits && offsetsFit;
}

}  // namespace

PlayfieldSettings PlayfieldSettings::Load(const std::filesystem::path& path, std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Open(path, {.version = kVersion});
  return Read(reader, faults);
}

PlayfieldSettings PlayfieldSettings::Parse(std::string_view text, const std::string& fileName,
                                           std::vector<engine::ContentFault>* faults) {
  engine::ContentReader reader = engine::ContentReader::Parse(text, fileName, {.version = kVersion});
  return Read(reader, faults);
}

PlayfieldSettings PlayfieldSettings::Read(engine::ContentReader& reader, std::vector<engine::ContentFault>* faults) {
  (void)kRegistered;
  PlayfieldSettings s;
  reader.Read("/gridWidth", s.gridWidth, kMinGrid, kMaxGrid);
  reader.Read("/gridHeight", s.gridHeight, kMinGrid, kMaxGrid);
  reader.Read("/tileSize", s.tileSize, kMinTile, kMaxTile);
  reader.Read("/centreCellOnOrigin", s.centreCellOnOrigin);
  reader.Read("/startWidth", s.startWidth, 1, kMaxExtent);
  reader.Read("/startHeight", s.startHeight, 1, kMaxExtent);
  reader.Read("/offsetToResources", s.offsetToResources, 0.0, kMaxTile);
  reader.Read("/edgeRound", s.edgeRound, 0, kMaxExtent);
  reader.Read("/sizeChangeTime", s.sizeChangeTime, 0.0, kMaxSeconds);
  reader.Read("/waitToStretch", s.waitToStretch, 0.0, kMaxSeconds);
  reader.Read("/floorChangeTime", s.floorChangeTime, 0.0, kMaxSeconds);
  reader.Read("/floorOffset", s.floorOffset, 0.0, kMaxFloorOffset);
  reader.Read("/roadWidth", s.roadWidth, kMinRoad, kMaxRoad);
  reader.Read("/kerbWidth", s.kerbWidth, 0.0, kMaxKerb);
  reader.Read("/roadHeight", s.roadHeight, 0.0, kMaxRoadHeight);
  reader.Read("/roadSpacing", s.roadSpacing, kMinSpacing, kMaxSpacing);
  reader.Read("/debugLines", s.debugLines);

  const PlayfieldSettings defaults;
  if (!CheckShape(reader, s)) {
    s.gridWidth = defaults.gridWidth;
    s.gridHeight = defaults.gridHeight;
    s.tileSize = defaults.tileSize;
    s.startWidth = defaults.startWidth;
    s.startHeight = defaults.startHeight;
    s.offsetToResources = defaults.offsetToResources;
    s.edgeRound = defaults.edgeRound;
  }
  if (2.f * s.kerbWidth > s.roadWidth) {
    reader.Refuse("/kerbWidth", fmt::format("must be at most half of /roadWidth ({})", s.roadWidth),
                  "the road uses its default widths");
    s.roadWidth = defaults.roadWidth;
    s.kerbWidth = defaults.kerbWidth;
  }

  std::vector<engine::ContentFault> found = reader.Finish();
  if (faults) *faults = std::move(found);
  return s;
}

}  // namespace game
