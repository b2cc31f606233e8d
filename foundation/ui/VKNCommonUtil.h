#pragma once
// Date and age conversions of the member and report screens, and the local image folder
// ("local_image_root" in the caches folder) where report photographs are kept under bare
// file names. Names reach the folder only through SafeFileName: a refused name reads
// nothing and writes nothing. Every date operation uses a new formatter with the device's
// locale and time zone.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace pf {
class Image;
}

class VKNCommonUtil {
public:
    // Dates and ages.
    static std::int64_t ageWithyyyyMMddString(const std::optional<std::string>& text);
    static std::optional<pf::Date> dateWithyyyyMMddString(const std::optional<std::string>& text);
    static std::string stringWithyyyyMMddDate(const pf::Date& date);
    // Nominal age: present year - birth year + 1 (Gregorian, system zone); -1 for no date.
    static std::int64_t ageWithDate(const std::optional<pf::Date>& date);
    static std::optional<pf::Date> dateWithyyyyMMddTHHmmssString(const std::optional<std::string>& text);
    static std::string stringAndDate(const pf::Date& date);      // "yyyyMMddHHmmss"
    static std::string stringWithDate(const pf::Date& date);     // "YYYYMMddhhmmssSSS"
    static std::string stringYYMMDDWithDate(const std::optional<pf::Date>& date);  // "yyyy年MM月dd日"
    static std::optional<pf::Date> dateYYMMDDWithString(const std::optional<std::string>& text);
    static std::string stringYYMMDDWithDateEx(const pf::Date& date);  // "yyyy-MM-dd"
    static std::optional<pf::Date> dateYYMMDDWithStringEx(const std::optional<std::string>& text);

    // View factories and text measures.
    static std::shared_ptr<pf::Label> labelWithFrame(pf::Rect frame, const std::string& text, pf::Color color,
                                                     const pf::Font& font, pf::TextAlignment alignment);
    // One line of text, measured in a box as wide as a float allows and 40 points high.
    static double widthWithString(const std::string& text, const pf::Font& font);
    // Wrapped at any character within the width.
    static double heightWithString(const std::string& text, const pf::Font& font, double width);
    // A 1-point horizontal line from start to end.x; end.y is not used.
    static void drawLineInView(pf::View& view, pf::Color color, pf::Point start, pf::Point end);
    static std::shared_ptr<pf::Button> buttonWithFrame(pf::Rect frame, const std::string& title, const pf::Font& font,
                                                       pf::Color norcolor, pf::Color lightcolor);
    static std::shared_ptr<pf::TextField> textWithFrame(pf::Rect frame, const std::string& text,
                                                        const std::string& placeholder, const pf::Font& font,
                                                        pf::Color color, pf::TextBorderStyle borderStyle,
                                                        pf::ReturnKeyType returnKey);
    // Colours the first occurrence of text in the label's text (system 6.0 and later).
    static void exterinColorWithLabel(pf::Label& label, const std::string& text, pf::Color color);
    // A sort-order arrow: "ic_up.png" for kind 0, "ic_down.png" for 1, the two-way arrow otherwise.
    static std::shared_ptr<pf::Button> button_with_frame_for_image(pf::Rect frame, int kind);

    // Local image folder.
    static std::filesystem::path imageFolder();
    // The folder's file of that name when it is there (nothing of it is read).
    static std::optional<std::filesystem::path> imageFileWithFileName(const std::optional<std::string>& fileName);
    // The folder's picture of that name, read and decoded on the calling thread.
    static std::shared_ptr<pf::Image> imageWithFileName(const std::optional<std::string>& fileName);
    // Whether the folder holds a picture of that name: a file that begins as a PNG or a JPEG
    // (only its first bytes are read).
    static bool hasImageWithFileName(const std::optional<std::string>& fileName);
    static void saveImage(const std::shared_ptr<pf::Image>& image, const std::optional<std::string>& fileName);
    static void NewSaveImageData(const std::optional<pf::Bytes>& data, const std::optional<std::string>& fileName);
    // The full path of the folder's file of that name; empty for a refused name.
    static std::string pathFileWithFileName(const std::optional<std::string>& fileName);
    static std::string d_image_full_local_path(const std::optional<std::string>& fileName);
    static bool d_file_exist_at_path(const std::optional<std::string>& path);
    // 2 for "Y", 4 for "T", 8 for "F", 16 for anything else.
    static int d_image_status_return(const std::optional<std::string>& status);
    static void d_show_rect(const pf::Rect& rect, const std::optional<std::string>& prompt);
};
