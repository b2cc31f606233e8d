#include "foundation/ui/CommonTools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <unistd.h>

#include "foundation/SafeFileName.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"

namespace fs = std::filesystem;

namespace {

// Faces 0 to 170 of the chat's face board, as SoftBank private-use code points.
constexpr char32_t kFaces[] = {
    0xE415, 0xE056, 0xE057, 0xE414, 0xE405, 0xE106, 0xE418, 0xE417, 0xE40D, 0xE40A,
    0xE404, 0xE105, 0xE409, 0xE40E, 0xE402, 0xE108, 0xE403, 0xE058, 0xE407, 0xE401,
    0xE40F, 0xE40B, 0xE406, 0xE413, 0xE411, 0xE412, 0xE410, 0xE107, 0xE059, 0xE416,
    0xE408, 0xE40C, 0xE11A, 0xE10C, 0xE022, 0xE023, 0xE329, 0xE32E, 0xE335, 0xE337,
    0xE336, 0xE13C, 0xE331, 0xE03E, 0xE11D, 0xE05A, 0xE00E, 0xE421, 0xE420, 0xE00D,
    0xE056, 0xE011, 0xE22E, 0xE22F, 0xE231, 0xE230, 0xE00F, 0xE14C, 0xE111, 0xE425,
    0xE001, 0xE002, 0xE005, 0xE004, 0xE04E, 0xE11C, 0xE003, 0xE04A, 0xE04B, 0xE049,
    0xE048, 0xE04C, 0xE13D, 0xE43E, 0xE04F, 0xE052, 0xE053, 0xE524, 0xE52C, 0xE52A,
    0xE531, 0xE050, 0xE527, 0xE051, 0xE10B, 0xE52B, 0xE52F, 0xE109, 0xE528, 0xE01A,
    0xE52D, 0xE521, 0xE52E, 0xE055, 0xE525, 0xE10A, 0xE522, 0xE054, 0xE520, 0xE032,
    0xE303, 0xE307, 0xE308, 0xE437, 0xE445, 0xE11B, 0xE448, 0xE033, 0xE112, 0xE325,
    0xE312, 0xE310, 0xE126, 0xE008, 0xE03D, 0xE00C, 0xE12A, 0xE009, 0xE145, 0xE144,
    0xE03F, 0xE116, 0xE10F, 0xE101, 0xE13F, 0xE12F, 0xE311, 0xE113, 0xE30F, 0xE42B,
    0xE42A, 0xE018, 0xE016, 0xE015, 0xE131, 0xE12B, 0xE03C, 0xE041, 0xE322, 0xE10E,
    0xE43C, 0xE323, 0xE31C, 0xE034, 0xE035, 0xE045, 0xE047, 0xE30C, 0xE044, 0xE120,
    0xE33B, 0xE33F, 0xE344, 0xE340, 0xE147, 0xE33A, 0xE34B, 0xE345, 0xE01D, 0xE10D,
    0xE136, 0xE435, 0xE252, 0xE132, 0xE138, 0xE139, 0xE332, 0xE333, 0xE24E, 0xE24F,
    0xE537,
};
constexpr char32_t kUnknownFace = 0xE056;

// Code points of a valid UTF-8 text (invalid bytes come out as U+FFFD).
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The SoftBank-to-Unicode emoji table, read once from the resources.
class EmojiConverter {
public:
    static const EmojiConverter& shared() {
        static const EmojiConverter converter;
        return converter;
    }
    std::string convert(const std::string& text) const {
        std::string out;
        for (char32_t cp : codePoints(text)) {
            auto it = table_.find(cp);
            if (it != table_.end()) out += it->second;
            else pf::Text::appendUtf8(out, cp);
        }
        return out;
    }

private:
    EmojiConverter() {
        std::ifstream in(pf::AppHome::resources() / "emoji" / "softbank_to_unicode.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            auto fields = pf::Text::split(line, ";");
            if (fields.size() != 2) continue;
            std::string unicode;
            for (const auto& hex : pf::Text::split(fields[1], " "))
                if (!hex.empty()) pf::Text::appendUtf8(unicode, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
            table_[static_cast<char32_t>(std::stoul(fields[0], nullptr, 16))] = unicode;
        }
    }
    std::map<char32_t, std::string> table_;
};

// The conversation's folder name, when it is a safe file name as it stands.
std::optional<fs::path> sessionFolder(const std::string& sessionId) {
    const std::string member =
        SignedInAccount::memberNumber().value_or("(null)");
    const std::string name = sessionId + member;
    if (SafeFileName::sanitize(name) != name) return std::nullopt;
    return SafeFileName::pathInFolder(pf::AppHome::documents(), name);
}

bool allOf(const std::string& text, bool (*allowed)(unsigned char)) {
    for (unsigned char c : text)
        if (!allowed(c)) return false;
    return true;
}
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<std::string> CommonTools::getIMSessionPictureSavePath(const std::string& sessionId) {
    auto folder = sessionFolder(sessionId);
    if (!folder) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(*folder, ec)) fs::create_directories(*folder, ec);  // a failure is ignored
    return folder->string();
}

void CommonTools::removeIMSessionPicturesWithSessionId(const std::string& sessionId) {
    auto folder = sessionFolder(sessionId);
    if (!folder) return;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(*folder, ec))) fs::remove_all(*folder, ec);
}

std::string CommonTools::timeStampToLocalString(std::int64_t milliseconds) {
    const pf::Date moment(static_cast<double>(milliseconds) / 1000.0);
    const pf::Calendar calendar = pf::Calendar::current();
    const pf::DateComponents m = calendar.components(moment);
    const pf::DateComponents now = calendar.components(pf::Date::now());
    std::string format;
    if (m.year == now.year && m.month == now.month && m.day == now.day) format = "今天 HH:mm:ss";
    else if (m.year == now.year && m.month == now.month && now.day - m.day == 1) format = "昨天 HH:mm:ss";
    else if (m.year == now.year) format = "MM-dd HH:mm:ss";
    else format = "yyyy-MM-dd HH:mm:ss";
    return pf::DateFormatter::formatDate(moment, format);
}

std::shared_ptr<pf::Image> CommonTools::compressImage(const std::shared_ptr<pf::Image>& image, pf::Size size) {
    pf::ImageContext context(size, false, 1.0);
    if (image) {
        const double w = image->size().width, h = image->size().height;
        const double W = size.width, H = size.height;
        if (w > 0 && h > 0 && W > 0 && H > 0) {
            pf::Rect r;
            if (h / w > H / W) r = {{0, (H - W * h / w) / 2}, {W, W * h / w}};
            else r = {{(W - H * w / h) / 2, 0}, {H * w / h, H}};
            context.context().drawImage(*image, r);
        }
    }
    return context.image();
}

std::string CommonTools::getExpressionById(int faceId) {
    constexpr int count = static_cast<int>(sizeof(kFaces) / sizeof(kFaces[0]));
    std::string face;
    pf::Text::appendUtf8(face, faceId >= 0 && faceId < count ? kFaces[faceId] : kUnknownFace);
    return face;
}

std::string CommonTools::getExpressionStrById(int faceId) {
    return EmojiConverter::shared().convert(getExpressionById(faceId));
}

bool CommonTools::isNumberCharaterString(const std::string& text) {
    bool yes = allOf(text, [](unsigned char c) { return isDigit(c) || isLetter(c); });
    if (yes) pf::Log::write("是数字和字母的集合");
    return yes;
}

bool CommonTools::isCharaterString(const std::string& text) {
    bool yes = allOf(text, isLetter);
    if (yes) pf::Log::write("字母的集合");
    return yes;
}

bool CommonTools::isNumberString(const std::string& text) {
    bool yes = allOf(text, isDigit);
    if (yes) pf::Log::write("是数字集合");
    return yes;
}

bool CommonTools::isValidSmsString(const std::string& text) {
    bool yes = allOf(text, [](unsigned char c) { return isDigit(c) || c == '+'; });
    if (yes) pf::Log::write("是数字集合");
    return yes;
}

bool CommonTools::hasillegalString(const std::string& text) {
    static const std::u32string illegal =
        codePoints("/／!！@@#＃$￥%^……&&*＊(（)）——_++|“”:：｛{}｝《<>》?？~～、-；;");
    if (text.empty()) return false;
    for (char32_t cp : codePoints(text))
        if (illegal.find(cp) == std::u32string::npos) return false;
    // Only the finding is logged: the checked text can be a password.
    pf::Log::write("含有非法字符");
    return true;
}

bool CommonTools::verifyEmail(const std::string& text) {
    static const pf::Regex regex("^[A-Za-z0-9._%+-]+@[A-Za-z0-9._%+-]+\\.[A-Za-z0-9._%+-]+$",
                                 pf::Regex::CaseInsensitive);
    return regex.firstMatch(text).has_value();
}

bool CommonTools::verifyPhone(const std::string& text) {
    static const pf::Regex regex("[0-9]{3,}", pf::Regex::CaseInsensitive);
    return regex.firstMatch(text).has_value();
}

bool CommonTools::verifyMobilePhone(const std::string& text) {
    static const pf::Regex regex("1[0-9]{10}");
    return regex.matches(text);
}

std::string CommonTools::cleanPhone(const std::string& phone) {
    if (phone.rfind("+86", 0) == 0) return phone.substr(3);
    if (phone.rfind("0086", 0) == 0) return phone.substr(4);
    return phone;
}

std::string CommonTools::getTimeString(std::int64_t s) {
    if (s >= 3600) return pf::format("%02d小时%02d分%02d秒", s / 3600, (s % 3600) / 60, s % 60);
    if (s % 3600 >= 60) return pf::format("%02d分%02d秒", (s % 3600) / 60, s % 60);
    return pf::format("%02d秒", s % 60);
}

int CommonTools::getImageTypeByData(const pf::Bytes& data) {
    for (std::size_t i = 0; i < data.size() && i < 4; ++i) pf::Log::write(pf::format("%d", data[i]));
    auto startsWith = [&](std::initializer_list<std::uint8_t> signature) {
        if (data.size() < signature.size()) return false;
        return std::equal(signature.begin(), signature.end(), data.begin());
    };
    if (startsWith({0xFF, 0xD8})) return 0;
    if (startsWith({'G', 'I', 'F', '8', '7', 'a'}) || startsWith({'G', 'I', 'F', '8', '9', 'a'})) return 1;
    if (startsWith({'B', 'M'})) return 2;
    if (startsWith({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})) return 3;
    return 4;
}

bool CommonTools::writeImage(const std::shared_ptr<pf::Image>& image, const std::string& path) {
    if (!image || path.empty()) return false;
    try {
        const bool png = fs::path(path).extension() == ".png";
        auto bytes = png ? image->pngData() : image->jpegData(0.7);
        if (!bytes || bytes->empty()) return false;
        // Atomically: a reader never sees half a picture.
        const fs::path target(path);
        const fs::path temp = target.string() + ".tmp-" + std::to_string(::getpid());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            if (!out.flush()) {
                std::error_code ec;
                fs::remove(temp, ec);
                return false;
            }
        }
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec) {
            fs::remove(temp, ec);
            return false;
        }
        return true;
    } catch (const std::exception&) {
        pf::Log::write("create thumbnail exception.");
        return false;
    }
}

std::string CommonTools::base64forData(const pf::Bytes& data) { return pf::Crypto::base64Encode(data, true); }

std::shared_ptr<pf::Image> CommonTools::createImageWithColor(pf::Color color) {
    pf::ImageContext context({1, 1}, false, 1.0);
    context.context().setFillColor(color);
    context.context().fillRect({{0, 0}, {1, 1}});
    return context.image();
}
