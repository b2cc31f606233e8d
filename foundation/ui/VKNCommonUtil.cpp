/*
 * Gathers helpers for three jobs: turning dates into text and back, keeping image files in a
 * folder under the app's caches, and building or measuring small views. Date texts go through
 * NSDate_Utils, with a fixed pattern in each method. Image names go through fileInFolder to become
 * paths, and both save methods end in saveBytes, which creates the folder if needed, writes the
 * file and logs the outcome.
 */
#include "foundation/ui/VKNCommonUtil.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "foundation/NSDate_Utils.h"
#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"

namespace {

// How a read date is written to the console: the moment in UTC, "(null)" for none.
std::string describe(const std::optional<pf::Date>& d) {
    if (!d) return "(null)";
    pf::DateFormatter f("yyyy-MM-dd HH:mm:ss");
    f.setTimeZone(pf::TimeZone::named("UTC"));
    // The offset can be fixed text because the formatter was set to UTC above.
    return f.stringFromDate(*d) + " +0000";
}

// A missing name gives no path; otherwise SafeFileName settles where the name leads inside the
// image folder. Callers test the result before they touch the disk.
std::optional<std::filesystem::path> fileInFolder(const std::optional<std::string>& fileName) {
    if (!fileName) return std::nullopt;
    return SafeFileName::pathInFolder(VKNCommonUtil::imageFolder(), *fileName);
}

void saveBytes(const pf::Bytes& bytes, const std::filesystem::path& file) {
    std::filesystem::path folder = VKNCommonUtil::imageFolder();
    std::error_code ec;
    // Checked at each save rather than once, because the system may empty the caches folder
    // between saves.
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // The save methods return nothing, so the log is the only sign that the file was not
        // written.
        if (ec) {
            pf::Log::write(pf::format("filePathOfMessageSQlite Error: %@, %@", ec.message(),
                                      ec.category().name() + std::string(" ") + std::to_string(ec.value())));
            return;
        }
    }
    bool ok = false;
    {
        // Truncating replaces an existing file of the same name instead of leaving its old tail
        // behind.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Closing before the test flushes the buffer, so a write that fails only then, as on a
            // full disk, is also logged as 0.
            out.close();
            ok = !out.fail();
        }
    }
    pf::Log::write(pf::format("result = %d", ok ? 1 : 0));
}

}  // namespace

std::int64_t VKNCommonUtil::ageWithyyyyMMddString(const std::optional<std::string>& text) {
    auto d = dateWithyyyyMMddString(text);
    if (!d) return -1;
    return ageWithDate(d);
}

std::optional<pf::Date> VKNCommonUtil::dateWithyyyyMMddString(const std::optional<std::string>& text) {
    return NSDate_Utils::dateFromString(text, "yyyyMMdd");
}

std::string VKNCommonUtil::stringWithyyyyMMddDate(const pf::Date& date) {
    return NSDate_Utils::stringWithFormat(date, "yyyyMMdd");
}

std::int64_t VKNCommonUtil::ageWithDate(const std::optional<pf::Date>& date) {
    if (!date) return -1;
    pf::Calendar cal = pf::Calendar::gregorian(pf::TimeZone::systemTimeZone());
    // Counts calendar years with the first one included, so month and day play no part: a date in
    // December 2000 gives 1 that month and 2 from 1 January 2001.
    return cal.components(pf::Date::now()).year - cal.components(*date).year + 1;
}

std::optional<pf::Date> VKNCommonUtil::dateWithyyyyMMddTHHmmssString(const std::optional<std::string>& text) {
    // The quotes make T a literal character instead of a pattern letter.
    auto d = NSDate_Utils::dateFromString(text, "yyyy-MM-dd'T'HH:mm:ss");
    pf::Log::write(pf::format("%@ -> %@", text, describe(d)));
    return d;
}

// Fourteen digits from year to second on the 24-hour clock, such as 20240305140709, so the texts
// sort in time order.
std::string VKNCommonUtil::stringAndDate(const pf::Date& date) {
    return NSDate_Utils::stringWithFormat(date, "yyyyMMddHHmmss");
}

std::string VKNCommonUtil::stringWithDate(const pf::Date& date) {
    return NSDate_Utils::stringWithFormat(date, "YYYYMMddhhmmssSSS");
}

std::string VKNCommonUtil::stringYYMMDDWithDate(const std::optional<pf::Date>& date) {
    if (!date) return {};
    return NSDate_Utils::stringWithFormat(*date, "yyyy年MM月dd日");
}

std::optional<pf::Date> VKNCommonUtil::dateYYMMDDWithString(const std::optional<std::string>& text) {
    // "(null)" is how a missing value looks once it has been formatted as text, so it counts as no
    // date, like empty text.
    if (!text || text->empty() || *text == "(null)") return std::nullopt;
    return NSDate_Utils::dateFromString(text, "yyyy年MM月dd日");
}

std::string VKNCommonUtil::stringYYMMDDWithDateEx(const pf::Date& date) {
    return NSDate_Utils::stringWithFormat(date, "yyyy-MM-dd");
}

std::optional<pf::Date> VKNCommonUtil::dateYYMMDDWithStringEx(const std::optional<std::string>& text) {
    auto d = NSDate_Utils::dateFromString(text, "yyyy-MM-dd");
    pf::Log::write(pf::format("%@ -> %@", text, describe(d)));
    return d;
}

// Only names the folder; saveBytes creates it when an image is saved.
std::filesystem::path VKNCommonUtil::imageFolder() { return pf::AppHome::caches() / "local_image_root"; }

std::optional<std::filesystem::path> VKNCommonUtil::imageFileWithFileName(const std::optional<std::string>& fileName) {
    auto file = fileInFolder(fileName);
    std::error_code ec;
    // With the error code a failed check does not throw but counts as no file, and so does a
    // folder of that name.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::shared_ptr<pf::Image> VKNCommonUtil::imageWithFileName(const std::optional<std::string>& fileName) {
    auto file = imageFileWithFileName(fileName);
    return file ? pf::Image::imageWithContentsOfFile(file->string()) : nullptr;
}

// Judges the file by its first bytes, not by its name or by decoding it: the eight-byte PNG
// signature or the three bytes that open a JPEG.
bool VKNCommonUtil::hasImageWithFileName(const std::optional<std::string>& fileName) {
    auto file = imageFileWithFileName(fileName);
    if (!file) return false;
    std::ifstream in(*file, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A short file leaves the rest of head at zero, so the count decides which tests apply: one of
    // 5 bytes can only pass as JPEG, one of 2 bytes as neither.
    const auto got = in.gcount();
    const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == 8 && std::equal(head, head + 8, png)) return true;
    return got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

void VKNCommonUtil::saveImage(const std::shared_ptr<pf::Image>& image, const std::optional<std::string>& fileName) {
    if (!image) return;
    auto file = fileInFolder(fileName);
    if (!file) return;
    // The file will hold JPEG data whatever extension the name carries.
    auto jpeg = image->jpegData(1.0);
    if (!jpeg) {
        // The same line saveBytes logs for a failed write, so both failures look alike in the log.
        pf::Log::write("result = 0");
        return;
    }
    saveBytes(*jpeg, *file);
}

// Writes the bytes as they come, without the JPEG encoding saveImage does.
void VKNCommonUtil::NewSaveImageData(const std::optional<pf::Bytes>& data, const std::optional<std::string>& fileName) {
    if (!data) return;
    auto file = fileInFolder(fileName);
    if (!file) return;
    saveBytes(*data, *file);
}

// Gives the path a name leads to whether or not a file is there; an empty result means there is no
// path.
std::string VKNCommonUtil::pathFileWithFileName(const std::optional<std::string>& fileName) {
    auto file = fileInFolder(fileName);
    return file ? file->string() : std::string();
}

std::string VKNCommonUtil::d_image_full_local_path(const std::optional<std::string>& fileName) {
    return pathFileWithFileName(fileName);
}

// Takes a whole path, not a name in the image folder, and a folder counts as existing too.
bool VKNCommonUtil::d_file_exist_at_path(const std::optional<std::string>& path) {
    if (!path || path->empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(*path, ec);
}

// Each result is a separate bit. A missing status equals none of the letters, so it ends at 16
// together with unknown ones.
int VKNCommonUtil::d_image_status_return(const std::optional<std::string>& status) {
    if (status == "Y") return 2;
    if (status == "T") return 4;
    if (status == "F") return 8;
    return 16;
}

void VKNCommonUtil::d_show_rect(const pf::Rect& rect, const std::optional<std::string>& prompt) {
    if (prompt)
        pf::Log::write(pf::format("msg : [%@] %f %f %f %f", prompt, rect.x(), rect.y(), rect.width(), rect.height()));
    else
        pf::Log::write(pf::format("%f %f %f %f", rect.x(), rect.y(), rect.width(), rect.height()));
}

// ---- view factories and text measures ----

std::shared_ptr<pf::Label> VKNCommonUtil::labelWithFrame(pf::Rect frame, const std::string& text, pf::Color color,
                                                         const pf::Font& font, pf::TextAlignment alignment) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setText(text);
    label->setBackgroundColor(pf::Color::clear());
    return label;
}

double VKNCommonUtil::widthWithString(const std::string& text, const pf::Font& font) {
    // The width is practically unlimited, so text without line breaks is measured as a single
    // line.
    const pf::Size box{std::numeric_limits<float>::max(), 40};
    return pf::TextMeasure::boundingRect(text, font, box).width;
}

double VKNCommonUtil::heightWithString(const std::string& text, const pf::Font& font, double width) {
    const pf::Size box{width, std::numeric_limits<float>::max()};
    // Lines are broken between characters rather than words, so the height fits only a view that
    // wraps the same way.
    return pf::TextMeasure::boundingRect(text, font, box, pf::LineBreakMode::CharWrap).height;
}

void VKNCommonUtil::drawLineInView(pf::View& view, pf::Color color, pf::Point start, pf::Point end) {
    // The line is a view one point high, so it is horizontal and end.y is not used: from (10, 20)
    // to (110, 20) the frame is 100 wide. The end must lie to the right of the start.
    auto line = std::make_shared<pf::View>(pf::Rect(start.x, start.y, end.x - start.x, 1));
    line->setBackgroundColor(color);
    view.addSubview(line);
}

std::shared_ptr<pf::Button> VKNCommonUtil::buttonWithFrame(pf::Rect frame, const std::string& title,
                                                           const pf::Font& font, pf::Color norcolor,
                                                           pf::Color lightcolor) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    button->setTitle(title, pf::ControlState::Normal);
    button->titleLabel()->setFont(font);
    button->setTitleColor(norcolor, pf::ControlState::Normal);
    button->setTitleColor(lightcolor, pf::ControlState::Highlighted);
    return button;
}

std::shared_ptr<pf::TextField> VKNCommonUtil::textWithFrame(pf::Rect frame, const std::string& text,
                                                            const std::string& placeholder, const pf::Font& font,
                                                            pf::Color color, pf::TextBorderStyle borderStyle,
                                                            pf::ReturnKeyType returnKey) {
    auto field = std::make_shared<pf::TextField>(frame);
    field->setText(text);
    field->setPlaceholder(placeholder);
    field->setFont(font);
    field->setTextColor(color);
    field->setBorderStyle(borderStyle);
    field->setReturnKeyType(returnKey);
    // Centres the text sideways as well, which the fields of UITextField_KTextField_expend do not
    // ask for.
    field->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Center);
    field->setContentVerticalAlignment(pf::ContentVerticalAlignment::Center);
    return field;
}

void VKNCommonUtil::exterinColorWithLabel(pf::Label& label, const std::string& text, pf::Color color) {
    // Below system version 6 the label keeps its plain look.
    if (pf::Device::current().systemVersionFloat() < 6.0f) return;
    auto at = pf::Text::utf16IndexOf(label.text(), text);
    if (!at || text.empty()) return;
    // Starts from the attributed text already there, so colours from earlier calls survive and
    // several parts can be coloured in turn.
    pf::AttributedString attributed = label.attributedText() ? *label.attributedText() : pf::AttributedString(label.text());
    // Position and length both count UTF-16 units: for "12" in "共12条" the range starts at 1 and is
    // 2 long.
    attributed.addForegroundColor(color, pf::TextRange{*at, pf::Text::utf16Length(text)});
    label.setAttributedText(attributed);
}

std::shared_ptr<pf::Button> VKNCommonUtil::button_with_frame_for_image(pf::Rect frame, int kind) {
    // Kind 0 is up, 1 is down, and any other value takes the transparent picture.
    const char* name = kind == 0 ? "ic_up.png" : kind == 1 ? "ic_down.png" : "ic_up_down_transparent.png";
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    button->setTitle(std::string(), pf::ControlState::Normal);
    auto image = pf::Image::imageNamed(name);
    button->setImage(image, pf::ControlState::Normal);
    button->setImage(image, pf::ControlState::Highlighted);
    return button;
}
