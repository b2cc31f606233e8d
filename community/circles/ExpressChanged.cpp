#include "community/circles/ExpressChanged.h"

#include <array>
#include <string_view>

#include "community/circles/ShareData.h"
#include "services/QueryItems.h"

namespace {

std::string utf8Of(char32_t c) {
    std::string out;
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
    return out;
}

std::vector<std::string> makeFaceList() {
    struct Run {
        char32_t first, last;
    };
    static constexpr std::array<Run, 12> kRuns = {{{0x1F601, 0x1F610},
                                                   {0x1F612, 0x1F614},
                                                   {0x1F617, 0x1F618},
                                                   {0x1F61A, 0x1F61A},
                                                   {0x1F61C, 0x1F61E},
                                                   {0x1F620, 0x1F625},
                                                   {0x1F628, 0x1F62B},
                                                   {0x1F62D, 0x1F62D},
                                                   {0x1F630, 0x1F630},
                                                   {0x1F632, 0x1F633},
                                                   {0x1F635, 0x1F637},
                                                   {0x1F6A5, 0x1F6C5}}};
    std::vector<std::string> faces;
    for (const Run& run : kRuns)
        for (char32_t c = run.first; c <= run.last; ++c) faces.push_back(utf8Of(c));
    return faces;
}

// The names in the order the showing conversion tries them, each with the face-list
// position it is shown as.
struct ShownName {
    std::string_view name;
    std::size_t face;
};
constexpr std::array<ShownName, 20> kShown = {{{"[得意]", 3},  {"[微笑]", 9},  {"[撇嘴]", 33}, {"[色]", 10},
                                               {"[发呆]", 11}, {"[流泪]", 32}, {"[害羞]", 28}, {"[闭嘴]", 31},
                                               {"[睡]", 18},   {"[大哭]", 35}, {"[尴尬]", 30}, {"[发怒]", 7},
                                               {"[调皮]", 22}, {"[呲牙]", 5},  {"[惊讶]", 29}, {"[难过]", 16},
                                               {"[酷]", 6},    {"[冷汗]", 4},  {"[抓狂]", 5},  {"[吐]", 34}}};

// The faces sent as each name, by code point.
struct SentFace {
    char32_t face;
    std::string_view name;
};
constexpr std::array<SentFace, 25> kSent = {{{0x1F609, "[得意]"}, {0x1F604, "[得意]"}, {0x1F60A, "[微笑]"},
                                             {0x1F60B, "[色]"},   {0x1F60C, "[发呆]"}, {0x1F605, "[冷汗]"},
                                             {0x1F613, "[冷汗]"}, {0x1F606, "[抓狂]"}, {0x1F607, "[酷]"},
                                             {0x1F61D, "[酷]"},   {0x1F608, "[发怒]"}, {0x1F612, "[难过]"},
                                             {0x1F614, "[睡]"},   {0x1F617, "[调皮]"}, {0x1F618, "[调皮]"},
                                             {0x1F61A, "[调皮]"}, {0x1F61C, "[呲牙]"}, {0x1F629, "[流泪]"},
                                             {0x1F62A, "[撇嘴]"}, {0x1F62B, "[吐]"},   {0x1F62D, "[大哭]"},
                                             {0x1F623, "[害羞]"}, {0x1F624, "[惊讶]"}, {0x1F625, "[尴尬]"},
                                             {0x1F628, "[闭嘴]"}}};

// The number of characters of a name: "[", one or two Chinese characters, "]".
std::size_t charactersOf(std::string_view name) { return name.size() == 5 ? 3 : 4; }

// One pass over the text replacing the names of that many characters.
std::string replaceNames(const std::string& text, std::size_t characters) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '[') {
            for (const ShownName& shown : kShown) {
                if (charactersOf(shown.name) != characters) continue;
                if (std::string_view(text).substr(i, shown.name.size()) == shown.name) {
                    out += ExpressChanged::faceface(std::string(shown.name));
                    i += shown.name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace

const std::vector<std::string>& ExpressChanged::faceList() {
    static const std::vector<std::string> faces = makeFaceList();
    return faces;
}

std::string ExpressChanged::changeFacesStr(const std::optional<std::string>& text) {
    if (!text) return "";
    if (ShareData::sharedData().emojiArray().empty()) ShareData::sharedData().setEmojiArray(faceList());
    return replaceNames(replaceNames(*text, 4), 3);
}

std::string ExpressChanged::faceface(const std::string& name) {
    const std::vector<std::string>& faces =
        ShareData::sharedData().emojiArray().empty() ? faceList() : ShareData::sharedData().emojiArray();
    for (const ShownName& shown : kShown) {
        if (shown.name == name) return shown.face < faces.size() ? faces[shown.face] : std::string();
    }
    return "";
}

std::string ExpressChanged::changeStr(const std::string& escapedFace) {
    for (const SentFace& sent : kSent) {
        if (QueryItems::escape(utf8Of(sent.face)) == escapedFace) return std::string(sent.name);
    }
    return "";
}

std::string ExpressChanged::nameOfFace(const std::string& face) { return changeStr(QueryItems::escape(face)); }
