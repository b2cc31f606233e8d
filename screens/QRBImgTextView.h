#pragma once
// A one-line view: an optional square icon at the left (as tall as the view) and a label of
// two parts, "<main> <secondary>", in which every occurrence of the secondary text is drawn
// smaller and lighter. The three fill operations differ only in the secondary style:
// icoImg #9D9D9D system 14, NEWicoImg #909090 system 13, TeleIcoImg #CDCDCD system 13.
//
// The icon view is made the first time a fill names an icon; the label on the first fill,
// 22 high on the view's bottom edge, from 3 right of the icon (when the icon exists at that
// moment, else from the view's left edge) to 3 short of the right edge. A refill replaces
// the texts and the icon's picture; the label's left edge stays where its first fill put it.
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class QRBImgTextView : public pf::View {
public:
    QRBImgTextView() = default;
    explicit QRBImgTextView(pf::Rect frame) : pf::View(frame) {}
    std::string className() const override { return "QRBImgTextView"; }

    void icoImg(const std::string& icon, const std::string& maxText, const std::string& minText);
    void NEWicoImg(const std::string& icon, const std::string& maxText, const std::string& minText);
    void TeleIcoImg(const std::string& icon, const std::string& maxText, const std::string& minText);

    // The icon view and the label, each made on first use.
    const std::shared_ptr<pf::ImageView>& icoImgView();
    const std::shared_ptr<pf::Label>& textLbl();
    bool hasIcon() const { return icoImgView_ != nullptr; }
    // The text shrinks (to 0.6 of its size at most) to fit the line's width.
    void setShrinksTextToFit(bool shrink) { shrinksTextToFit_ = shrink; }

    void layoutSubviews() override;

private:
    void fill(const std::string& icon, const std::string& maxText, const std::string& minText, pf::Color minColor,
              double minSize);

    std::shared_ptr<pf::ImageView> icoImgView_;
    std::shared_ptr<pf::Label> textLbl_;
    bool labelAfterIcon_ = false;
    bool shrinksTextToFit_ = false;
};
