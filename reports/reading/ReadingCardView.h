#pragma once
// A white card of a reading screen: a title row (a short brand-blue bar, the title in
// bold 16 points and, at the right, an optional grey note) over body views stacked with
// small gaps. Its fitting height is the sum of its parts, so it sits in a ReadingStackView.
// htmlLabel makes a body that shows server HTML as styled text (never run as a page).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ReadingCardView : public pf::View {
public:
    static constexpr double kTitleHeight = 40, kInset = 12;

    explicit ReadingCardView(const std::string& title, const std::string& note = "");
    std::string className() const override { return "ReadingCardView"; }

    // height < 0: the body's own fitting height at the card's inner width.
    void addBody(std::shared_ptr<pf::View> body, double height = -1, bool fullWidth = false);
    pf::Label* titleLabel() const { return title_.get(); }
    pf::Label* noteLabel() const { return note_.get(); }

    // Styled text of an HTML body (system font 14, dark grey, any number of lines); a
    // body the HTML reader refuses (too large, too deep) shows nothing, never its markup.
    static std::shared_ptr<pf::Label> htmlLabel(const std::string& html, double fontSize = 14);
    static std::shared_ptr<pf::Label> textLabel(const std::string& text, double fontSize, pf::Color colour);

    pf::Size sizeThatFits(pf::Size size) const override;
    void layoutSubviews() override;

private:
    struct Body {
        std::shared_ptr<pf::View> view;
        double height;
        bool fullWidth;
    };
    double bodyHeight(const Body& b, double width) const;

    std::shared_ptr<pf::View> accent_;
    std::shared_ptr<pf::Label> title_, note_;
    std::vector<Body> bodies_;
};
