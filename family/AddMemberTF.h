#pragma once
// The one-line input row of the family forms: a text field with a fixed 60-point label on
// its left, an optional view on its right, a grey placeholder and a thin separator line
// along its bottom edge. Rows stacked without gaps read as a table whose rows the bottom
// lines divide. The line lives in a layer of the row, so it does not move with the text.
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class AddMemberTF : public pf::TextField {
public:
    // rightView and placeHolderText may be absent; an absent label font keeps the label's
    // default font; a placeholder font replaces the 16-point font over the whole
    // placeholder (only when there is a placeholder).
    AddMemberTF(pf::Rect frame, std::shared_ptr<pf::View> rightView, const std::string& leftLabelText,
                const std::optional<std::string>& placeHolderText, const std::optional<pf::Font>& leftLabelFont,
                const std::optional<pf::Font>& placeHolderFont);
    std::string className() const override { return "AddMemberTF"; }

    // A left-aligned label with the given frame, text, font, text colour and background.
    static std::shared_ptr<pf::Label> getLableInitFrame(pf::Rect frame, const std::string& lableText,
                                                        const pf::Font& lableFont, pf::Color lableColor,
                                                        pf::Color lableBackColor);

    const std::shared_ptr<pf::View>& rightCustomView() const { return rightCustomView_; }
    // The label on the left.
    pf::Label* leftLabel() const { return leftLabel_.get(); }
    // The separator along the bottom edge.
    const std::shared_ptr<pf::ShapeLayer>& bottomLine() const { return bottomLine_; }

    void layoutSubviews() override;

private:
    void placeBottomLine();
    std::shared_ptr<pf::View> rightCustomView_;
    std::shared_ptr<pf::Label> leftLabel_;
    std::shared_ptr<pf::ShapeLayer> bottomLine_;
};
