/*
 * Fixed integer sizes, in device-independent points, for controls, bars, the form width, corner
 * radii and focus rings; all are constexpr.
 */
#pragma once

// Sizes of the interface, in points (Qt device-independent pixels).
namespace QuendaMetrics {
inline constexpr int controlHeight = 30;
inline constexpr int tagHeight = 20;
inline constexpr int pageHeaderHeight = 52;
inline constexpr int titleBarHeight = 40;
inline constexpr int pipelineTabHeight = 34;
// Together with controlHeight this gives the fixed 34 by 30 size of QuendaTitleBarIconButton.
inline constexpr int iconButtonWidth = 34;
inline constexpr int formMaxWidth = 760;
inline constexpr int sectionRadius = 10;
inline constexpr int subcardRadius = 8;
inline constexpr int controlRadius = 7;
inline constexpr int segmentRadius = 8;
inline constexpr int focusRingWidth = 2;
inline constexpr int focusRingOutset = 3;
} // namespace QuendaMetrics
