#pragma once
// The sizes shared by the report home, its cells and the find screens; their colours are
// the theme's.
#include "screens/Theme.h"

namespace archive_theme {
inline constexpr double kReportRowHeight = 80;
inline constexpr double kReadingRowHeight = 70;
inline constexpr double kTimelineX = 30;
inline constexpr double kCardLeft = 60;
inline constexpr double kCardTop = 6;
inline constexpr double kCardRightInset = 5;
inline constexpr double kCardCornerRadius = 5;
}  // namespace archive_theme
