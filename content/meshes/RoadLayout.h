#pragma once
// Where things lie across a road segment, in world units of the segment's own frame: x across
// (0 the road's middle), y up (0 the surrounding ground), z along the road from 0 to the
// segment's length. The four lanes of traffic and the player's range fit on the asphalt.
#include <array>

namespace content {

inline constexpr float kRoadSurfaceY = 0.1f;  // top of the asphalt (a car's y = 0 sits here)
inline constexpr float kAsphaltHalfWidth = 5.5f;
inline constexpr float kEdgeLineX = 4.95f;  // solid lines along both edges
inline constexpr std::array<float, 3> kLaneDividers{-2.435f, 0.0f, 2.435f};  // dashed lines
inline constexpr float kLineWidth = 0.16f;
inline constexpr float kDashLength = 4.5f;
inline constexpr float kDashPeriod = 12.0f;  // stretched a little so a segment holds whole periods
inline constexpr float kKerbOuterX = 5.9f;
inline constexpr float kKerbTopY = 0.24f;
inline constexpr float kKerbBlock = 2.0f;
inline constexpr float kShoulderY = 0.06f;
// Nothing of the scenery stands nearer the middle than this (the shoulder ends here).
inline constexpr float kPropClearance = 7.0f;
// Over the road only high structures may pass (bridge portals, banners): nothing lower than
// this stands inside the clearance.
inline constexpr float kOverheadClearance = 8.0f;
// Rows of road and ground along z are about this long, so segments of any length split evenly.
inline constexpr float kRowLength = 10.0f;

}  // namespace content
