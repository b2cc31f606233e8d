/*
 * Translates chat faces between bracketed names, four-character codes and pictures. The
 * constructor fills parallel lists in which one index stands for a face's picture name, code and
 * bracketed name, so each lookup finds a position in one list and reads another at that position.
 * Outgoing text goes through the name scan, which puts codes in place of names; text to be shown
 * goes through a pattern match, which puts picture attachments in place of codes. Pictures are
 * drawn on demand and cached until the screen scale changes.
 */
#include "records/IMEmojiConvertor.h"

#include <cstdio>

#include "platform/core/Regex.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"

namespace {

// The position is the code: "[微笑]" at 0 is f000 and "[人民币]" at 106 is f106. Inserting or
// reordering names would change the meaning of codes already in message texts, and a missing entry
// would leave a null pointer that the constructor turns into a string.
const char* const kFaceNames[IMEmojiConvertor::kFaceCount] = {
    "[微笑]", "[撇嘴]", "[色]", "[发呆]", "[得意]", "[流泪]", "[害羞]", "[闭嘴]", "[睡]", "[大哭]",
    "[尴尬]", "[发怒]", "[调皮]", "[呲牙]", "[惊讶]", "[难过]", "[酷]", "[冷汗]", "[抓狂]", "[吐]",
    "[偷笑]", "[愉快]", "[白眼]", "[傲慢]", "[饥饿]", "[困]", "[惊恐]", "[流汗]", "[憨笑]", "[悠闲]",
    "[奋斗]", "[咒骂]", "[疑问]", "[嘘]", "[晕]", "[疯了]", "[衰]", "[骷髅]", "[敲打]", "[再见]",
    "[擦汗]", "[抠鼻]", "[鼓掌]", "[糗大了]", "[坏笑]", "[左哼哼]", "[右哼哼]", "[哈欠]", "[鄙视]", "[委屈]",
    "[快哭了]", "[阴险]", "[亲亲]", "[吓]", "[可怜]", "[菜刀]", "[西瓜]", "[啤酒]", "[篮球]", "[乒乓]",
    "[咖啡]", "[饭]", "[猪头]", "[玫瑰]", "[凋谢]", "[嘴唇]", "[爱心]", "[心碎]", "[蛋糕]", "[闪电]",
    "[炸弹]", "[刀]", "[足球]", "[瓢虫]", "[便便]", "[月亮]", "[太阳]", "[礼物]", "[拥抱]", "[强]",
    "[弱]", "[胜利]", "[抱拳]", "[勾引]", "[拳头]", "[差劲]", "[爱你]", "[NO]", "[OK]", "[握手]",
    "[爱情]", "[飞吻]", "[跳跳]", "[发抖]", "[怄火]", "[转圈]", "[磕头]", "[跳绳]", "[欢呼]", "[跳跃]",
    "[右瞧瞧]", "[左滑]", "[右滑]", "[回头]", "[挥旗]", "[小美女]", "[人民币]"};

// The entry of a list at an index, or nothing past its end.
std::optional<std::string> entry(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size()) return std::nullopt;
    return list[index];
}

// Compares exactly, case included, and walks from the front, so the cost grows with the list.
std::optional<std::size_t> indexIn(const std::vector<std::string>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return i;
    return std::nullopt;
}

}  // namespace

std::string IMEmojiConvertor::codeOf(std::size_t index) {
    // Room for "f", three digits and the terminator; index 7 gives "f007".
    char buf[8];
    std::snprintf(buf, sizeof buf, "f%03zu", index);
    return buf;
}

IMEmojiConvertor::IMEmojiConvertor() {
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        imageNames_.push_back(codeOf(i));
        codes_.push_back(codeOf(i));
        names_.emplace_back(kFaceNames[i]);
    }
}

IMEmojiConvertor& IMEmojiConvertor::sharedEmojiConvertor() {
    static IMEmojiConvertor convertor;
    return convertor;
}

pf::Font IMEmojiConvertor::textFont() { return pf::Font::systemFont(pf::Screen::main().scale() >= 3 ? 16 : 15); }

std::optional<pf::AttributedString> IMEmojiConvertor::getCustomEmojWithString(const std::optional<std::string>& text,
                                                                              pf::Color color) {
    if (!text) return std::nullopt;
    // Wider than the table: the pattern also admits f107 and upper-case F, so the exact lookup
    // below decides what is a face.
    static const pf::Regex codes("f0[0-9]{2}|f10[0-7]", pf::Regex::CaseInsensitive);
    pf::TextAttributes attributes;
    attributes.foregroundColor = color;
    attributes.font = textFont();
    pf::AttributedString out(*text, attributes);
    // Gathered first, because the match ranges count from the untouched text. In "f000f001" the
    // second code starts at 4; replacing the first code by one attachment character would move it
    // to 1.
    std::vector<std::pair<pf::TextRange, pf::AttributedString>> faces;
    for (const pf::RegexMatch& m : codes.allMatches(*text)) {
        const auto index = indexIn(codes_, m.text);
        if (!index) continue;  // f107, F000: no face, stays text
        pf::TextAttachment attachment;
        attachment.image = faceImage(*index);
        attachment.bounds = pf::Rect(0, 0, kFaceSide, kFaceSide);
        faces.emplace_back(m.range, pf::AttributedString::withAttachment(attachment));
    }
    // From the last to the first, so that the ranges not yet replaced stay where they are.
    for (auto it = faces.rbegin(); it != faces.rend(); ++it) out.replaceCharacters(it->first, it->second);
    return out;
}

std::shared_ptr<pf::Image> IMEmojiConvertor::faceImage(std::size_t index) {
    // Drawn once per face and screen scale; every text showing the face shares the picture.
    const double scale = pf::Screen::main().scale();
    // The cached scale starts at 0, so the first call also comes through here and gives the cache
    // its 107 slots; without that the indexing below would run past an empty list.
    if (scale != facesScale_) {
        faces_.assign(kFaceCount, nullptr);
        facesScale_ = scale;
    }
    // A reference, so that the picture drawn below is stored in the cache.
    auto& face = faces_[index];
    if (!face) face = imageWithImage(pf::Image::imageNamed(imageNames_[index]), pf::Size{kFaceSide, kFaceSide});
    return face;
}

// For "a[色]b[OK]" the first turn writes f088 over "[OK]" and cuts the scratch text to "a[色]b"; the
// second writes f002, giving "af002bf088".
std::string IMEmojiConvertor::getCustomEmojTextFromNameString(const std::string& text) {
    customNameString_ = text;
    tempNameString_ = text;
    while (true) {
        const auto open = tempNameString_.rfind('[');
        if (open == std::string::npos) break;
        const auto close = tempNameString_.rfind(']');
        // Fails for a "[" with no "]" after it, which stays as typed.
        if (close != std::string::npos && close > open) {
            const std::string candidate = tempNameString_.substr(open, close - open + 1);
            if (const auto index = indexIn(names_, candidate))
                if (const auto code = entry(codes_, *index))
                    customNameString_.replace(open, close - open + 1, *code);
        }
        // Cutting at the bracket, matched or not, makes the scan end. Replacements touch only text
        // from that bracket on, so positions found in the shorter scratch text still hold in the
        // result.
        tempNameString_ = tempNameString_.substr(0, open);
    }
    return customNameString_;
}

std::optional<std::string> IMEmojiConvertor::emojiTextToEmojiNameString(const std::string& code) const {
    const auto index = indexIn(codes_, code);
    return index ? entry(names_, *index) : std::nullopt;
}

// The brackets belong to the name: "[OK]" gives f088, "OK" gives nothing.
std::optional<std::string> IMEmojiConvertor::emojiNameToEmojiTextString(const std::string& name) const {
    const auto index = indexIn(names_, name);
    return index ? entry(codes_, *index) : std::nullopt;
}

std::shared_ptr<pf::Image> IMEmojiConvertor::imageWithImage(const std::shared_ptr<const pf::Image>& image,
                                                            pf::Size size) {
    pf::ImageContext context(size, false, pf::Screen::main().scale());
    // With no source image nothing is drawn, and the result is whatever the untouched context
    // holds.
    if (image) context.context().drawImage(*image, pf::Rect(0, 0, size.width, size.height));
    return context.image();
}

// These characters are separate from the face table: they match neither its codes nor its names,
// so the convertor leaves them as text.
std::string EmojiIMEmotions::weixiao() { return "\U0001F701"; }
std::string EmojiIMEmotions::piezhui() { return "\U0001F702"; }
std::string EmojiIMEmotions::se() { return "\U0001F703"; }
std::string EmojiIMEmotions::xia() { return "\U0001F704"; }
std::string EmojiIMEmotions::ku() { return "\U0001F705"; }
std::string EmojiIMEmotions::liulei() { return "\U0001F706"; }
std::vector<std::string> EmojiIMEmotions::allIMEmotions() {
    return {"\U0001F000", "\U0001F001", "\U0001F002", "\U0001F003", "\U0001F004", "\U0001F005"};
}
