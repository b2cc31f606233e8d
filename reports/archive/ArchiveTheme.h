#pragma once
// Colours and sizes shared by the report home, its cells and the find screens.
#include "platform/gfx/Geometry.h"

namespace archive_theme {
inline const pf::Color kTimeline = pf::Color::rgb(38, 173, 223);   // the timeline line, the popup title
inline const pf::Color kBrand = pf::Color::rgb(36, 157, 216);      // title bars, explanations
inline const pf::Color kScreen = pf::Color::rgb(238, 239, 243);    // screen background
inline const pf::Color kText = pf::Color::rgb(101, 101, 101);      // card texts
inline const pf::Color kFaint = pf::Color::rgb(179, 179, 179);     // numbers and times
inline const pf::Color kHospitalGreen = pf::Color::rgb(39, 136, 44);
inline constexpr double kReportRowHeight = 80;
inline constexpr double kReadingRowHeight = 70;
inline constexpr double kTimelineX = 30;
inline constexpr double kCardLeft = 60;
inline constexpr double kCardTop = 6;
inline constexpr double kCardRightInset = 5;
inline constexpr double kCardCornerRadius = 5;
}  // namespace archive_theme
