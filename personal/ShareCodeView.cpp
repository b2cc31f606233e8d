/*
 * Splits the code into characters and lays one tile for each on the background picture, left to
 * right. It all happens in the constructor, so a different code needs a new view.
 */
#include "personal/ShareCodeView.h"

#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
const pf::Color kCodeRed = pf::Color::rgb(198, 76, 65);

// The code's characters one by one (whole UTF-8 sequences).
std::vector<std::string> codeCharacters(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size();) {
        const auto lead = static_cast<unsigned char>(code[i]);
        // The lead byte gives the sequence length: 0x41 takes one byte, 0xE5 three. A stray
        // continuation byte (0x80 to 0xBF) counts as one, so the loop always moves on.
        const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // substr stops at the end of the text, so a sequence cut short gives the bytes left.
        out.push_back(code.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

ShareCodeView::ShareCodeView(pf::Rect frame, const std::string& code) : OBView(frame) {
    auto back = std::make_shared<pf::ImageView>(bounds());
    back->setImage(pf::Image::imageNamed("shareImageBC.png"));
    back->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    addSubview(back);
    int i = 0;
    for (const std::string& character : codeCharacters(code)) {
        // Index 2 starts at x 72, two points after the tile before it ends (36 + 34 = 70).
        back->addSubview(getImageViewAndLabelWithString(
            character, pf::Rect(kTileStep * i, kTileTop, kTileWidth, kTileHeight)));
        ++i;
    }
}

std::shared_ptr<pf::View> ShareCodeView::getImageViewAndLabelWithString(const std::string& character,
                                                                       pf::Rect frame) {
    auto tile = std::make_shared<pf::View>(frame);
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, frame.width(), frame.height()));
    label->setText(character);
    label->setFont(pf::Font::boldSystemFont(30));
    label->setTextColor(kCodeRed);
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setBackgroundColor(pf::Color::clear());
    tile->addSubview(label);
    return tile;
}
