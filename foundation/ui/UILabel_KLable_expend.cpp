/*
 * Creates labels with font, colours and alignment already set, and measures attributed text. The
 * framed variants build on getLableInitFrame and then change what differs, so a change there
 * reaches them as well. Most results still have to be added to a view by the caller;
 * labelWithFrame does that itself.
 */
#include "foundation/ui/UILabel_KLable_expend.h"

#include <cmath>

#include "foundation/ui/ViewMetrics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"

std::shared_ptr<pf::Label> UILabel_KLable_expend::makeLabel(double size, pf::Color color,
                                                            pf::TextAlignment alignment) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<pf::Label> UILabel_KLable_expend::getLableInitFrame(pf::Rect frame,
                                                                    const std::optional<std::string>& text, int font,
                                                                    pf::Color color, pf::Color backColor) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setText(text.value_or(""));
    label->setTextAlignment(pf::TextAlignment::Left);
    label->setFont(pf::Font::systemFont(font));
    label->setTextColor(color);
    label->setBackgroundColor(backColor);
    return label;
}

std::shared_ptr<pf::Label> UILabel_KLable_expend::getMyBlackLableInitFrame(pf::Rect frame,
                                                                           const std::optional<std::string>& text,
                                                                           double font, pf::Color color,
                                                                           pf::Color backColor) {
    // The base factory takes a whole font size, so the fraction is cut only for this call, and the
    // next line puts the exact size back: 15.5 passes through as 15 and ends as bold 15.5.
    auto label = getLableInitFrame(frame, text, int(std::trunc(font)), color, backColor);
    label->setFont(pf::Font::boldSystemFont(font));
    return label;
}

std::shared_ptr<pf::Label> UILabel_KLable_expend::getAddAtributeLabeWithFrame(
    pf::Rect frame, const std::optional<std::string>& text, int font, pf::Color color, pf::Color backColor,
    int numberOfLines) {
    auto label = getLableInitFrame(frame, text, font, color, backColor);
    label->setNumberOfLines(numberOfLines);
    return label;
}

std::shared_ptr<pf::Label> UILabel_KLable_expend::getNavTitleInitLableText(const std::string& text) {
    // The width is read once, so the label does not follow a later change of it. On a screen 320
    // wide it starts at 80 and is 160 wide. With 12 above and a height of 20 it sits in the middle
    // of a 44-point bar below the status bar.
    const double sw = pf::Screen::main().size().width;
    auto label = std::make_shared<pf::Label>(pf::Rect(sw * 0.25, ViewMetrics::statusBarOffset + 12, sw * 0.5, 20));
    label->setText(text);
    label->setTextColor(pf::Color::whiteColor());
    label->setBackgroundColor(pf::Color::clear());
    label->setFont(pf::Font::boldSystemFont(20));
    label->setTextAlignment(pf::TextAlignment::Center);
    return label;
}

std::shared_ptr<pf::Label> UILabel_KLable_expend::labelWithFrame(pf::Rect frame, pf::Color backGroundColor,
                                                                 pf::Color textColor, const pf::Font& textFont,
                                                                 pf::View& addToView, const std::string& labelText) {
    auto label = std::make_shared<pf::Label>(frame);
    label->setBackgroundColor(backGroundColor);
    label->setTextColor(textColor);
    label->setFont(textFont);
    label->setText(labelText);
    // The parent and the caller then hold the same label, so later changes through the returned
    // pointer show on screen.
    addToView.addSubview(label);
    return label;
}

pf::Size UILabel_KLable_expend::labelChangeSize(pf::Size maxSize, const pf::TextAttributes& attributes,
                                                const std::string& text) {
    // The 17-point system font is fixed here, so a caller measuring another font must put it in
    // the attributes, or the size will not match what its label draws.
    return pf::TextMeasure::boundingRect(pf::AttributedString(text, attributes), pf::Font::systemFont(17), maxSize,
                                         pf::LineBreakMode::WordWrap, true, true);
}
