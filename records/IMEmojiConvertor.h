#pragma once
// The chat's faces: 107 small pictures that travel inside message texts as four-character
// codes, f000 to f106. The input box shows a face as its bracketed name ("[微笑]"), a sent
// text carries the code, and a shown text draws the code as the face's picture. One shared
// table, made once; main thread only (the name scan keeps its scratch texts in the object).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Geometry.h"

namespace pf {
class Image;
}

class IMEmojiConvertor {
public:
    static constexpr std::size_t kFaceCount = 107;
    // The side of a face inside a text, in points.
    static constexpr double kFaceSide = 22;

    static IMEmojiConvertor& sharedEmojiConvertor();

    // The text in the colour and the chat's font (16 points on screens of scale 3 or more,
    // else 15) with every face code drawn as its picture (one attachment character each); a
    // code-like text that is no face (f107, F000) stays text. None for none.
    std::optional<pf::AttributedString> getCustomEmojWithString(const std::optional<std::string>& text,
                                                                pf::Color color);
    // Every bracketed face name replaced by its code, scanning from the end: the candidate
    // runs from the last "[" to the last "]" of the part not yet scanned.
    std::string getCustomEmojTextFromNameString(const std::string& text);
    std::optional<std::string> emojiTextToEmojiNameString(const std::string& code) const;
    std::optional<std::string> emojiNameToEmojiTextString(const std::string& name) const;
    static std::shared_ptr<pf::Image> imageWithImage(const std::shared_ptr<const pf::Image>& image, pf::Size size);

    // The chat's text font for this screen.
    static pf::Font textFont();

    const std::vector<std::string>& imageNames() const { return imageNames_; }
    const std::vector<std::string>& codes() const { return codes_; }
    const std::vector<std::string>& names() const { return names_; }
    // The face code of index i: "f" and three digits.
    static std::string codeOf(std::size_t index);

    const std::string& customNameString() const { return customNameString_; }
    const std::string& tempNameString() const { return tempNameString_; }

private:
    IMEmojiConvertor();
    // The face's picture at the text's size.
    std::shared_ptr<pf::Image> faceImage(std::size_t index);

    std::vector<std::string> imageNames_, codes_, names_;
    std::vector<std::shared_ptr<pf::Image>> faces_;
    double facesScale_ = 0;
    std::string customNameString_, tempNameString_;
};

// Six emotion characters under their pinyin names (nothing of the chat uses them).
class EmojiIMEmotions {
public:
    static std::string weixiao();
    static std::string piezhui();
    static std::string se();
    static std::string xia();
    static std::string ku();
    static std::string liulei();
    static std::vector<std::string> allIMEmotions();
};
