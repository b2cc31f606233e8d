#pragma once
// The shared look of the application's screens: the brand blue of the bars, the grey of
// the screen background and the bar metrics. Values used by one screen only stay in that
// screen's file.
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace theme {
// Screen background behind content: RGB 238, 239, 243.
inline const pf::Color kScreenBackground = pf::Color::rgb(238, 239, 243);
// Bars (navigation bars, the custom bar of the base screen): RGB 36, 157, 216.
inline const pf::Color kBrand = pf::Color::rgb(36, 157, 216);
// Dark text on light backgrounds: RGB 51, 51, 51.
inline const pf::Color kDarkText = pf::Color::rgb(51, 51, 51);
// The band the status bar covers at the top of a full-screen view.
inline constexpr double kStatusBarOffset = 20;
// A bar below the status band.
inline constexpr double kBarHeight = 44;
// Status band plus bar: where content starts below a custom bar.
inline constexpr double kTopBarHeight = kStatusBarOffset + kBarHeight;
// Bar titles: system font 20 pt, white.
inline pf::Font barTitleFont() { return pf::Font::systemFont(20); }
}  // namespace theme
