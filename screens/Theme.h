#pragma once
// The shared look of the application's screens: the brand blue of the bars, the grey of
// the screen background, the bar metrics, and the colours the report archive, the report
// readings and the readings of blood sugar and pressure share. Values used by one screen
// only stay in that screen's file.
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace theme {
// A colour written as 0xRRGGBB.
inline pf::Color hex(unsigned rgb) {
    return pf::Color::rgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Screen background behind content: RGB 238, 239, 243 (#EEEFF3).
inline const pf::Color kScreenBackground = pf::Color::rgb(238, 239, 243);
// Bars (navigation bars, the custom bar of the base screen): RGB 36, 157, 216.
inline const pf::Color kBrand = pf::Color::rgb(36, 157, 216);
// Dark text on light backgrounds: RGB 51, 51, 51.
inline const pf::Color kDarkText = pf::Color::rgb(51, 51, 51);
// Card and body texts: RGB 101, 101, 101 (#656565).
inline const pf::Color kBodyText = pf::Color::rgb(101, 101, 101);
// Numbers, times and units beside them: RGB 179, 179, 179 (#B3B3B3).
inline const pf::Color kFaintText = pf::Color::rgb(179, 179, 179);
// Notes and empty-list texts of the report readings: RGB 150, 150, 150.
inline const pf::Color kNoteText = pf::Color::rgb(150, 150, 150);
// The lighter blue of marks, selections and the archive's timeline: RGB 38, 173, 223 (#26ADDF).
inline const pf::Color kAccent = pf::Color::rgb(38, 173, 223);
// The hospital names of the report archive: RGB 39, 136, 44.
inline const pf::Color kHospitalGreen = pf::Color::rgb(39, 136, 44);
// A result out of its reference range, above and below.
inline const pf::Color kAbnormalHigh = pf::Color::rgb(226, 69, 69);
inline const pf::Color kAbnormalLow = pf::Color::rgb(43, 125, 210);
// The blood-sugar levels: 偏低, 正常 and 偏高.
inline const pf::Color kLevelLow = hex(0xD9D760);
inline const pf::Color kLevelNormal = hex(0x84CB3E);
inline const pf::Color kLevelHigh = hex(0xFF6971);
// The blood-pressure grades 1 to 6 (kAccent for any other).
inline pf::Color gradeColor(long long grade) {
    static const unsigned colours[] = {0x79A6CF, 0xA7CA6E, 0x7FA929, 0xE98587, 0xE46166, 0xE74449};
    return grade < 1 || grade > 6 ? kAccent : hex(colours[grade - 1]);
}

// The band the status bar covers at the top of a full-screen view.
inline constexpr double kStatusBarOffset = 20;
// A bar below the status band.
inline constexpr double kBarHeight = 44;
// Status band plus bar: where content starts below a bar.
inline constexpr double kTopBarHeight = kStatusBarOffset + kBarHeight;
// The shell's custom tab bar at the foot of a tab root.
inline constexpr double kTabBarHeight = 49;
// Bar titles: system font 20 pt, white.
inline pf::Font barTitleFont() { return pf::Font::systemFont(20); }
}  // namespace theme
