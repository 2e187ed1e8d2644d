#pragma once

// Spacing steps, in points.
namespace QuendaSpacing {
inline constexpr int hairline = 1;
inline constexpr int xxSmall = 2;
inline constexpr int xSmall = 4;
inline constexpr int small = 6;
inline constexpr int standard = 8;
inline constexpr int medium = 10;
inline constexpr int large = 12;
inline constexpr int xLarge = 14;
inline constexpr int page = 16;
// The horizontal inset of a section card's content; 17, not 16.
inline constexpr int card = 17;
} // namespace QuendaSpacing
