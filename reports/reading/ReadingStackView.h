#pragma once
// A vertical scrolling column of views for the reading screens: each arranged view gets
// the column's width less the side insets and the height it asks for (its sizeThatFits at
// that width, or the fixed height it was added with); hidden views take no room. The
// content size follows the column. A drag that starts more sideways than up or down is
// left to an enclosing paged view (the report's pages), so the column never holds it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

class ReadingStackView : public pf::ScrollView, public pf::GestureRecognizerDelegate {
public:
    static constexpr double kSide = 10, kGap = 10;

    ReadingStackView();
    std::string className() const override { return "ReadingStackView"; }

    // height < 0: the view's own fitting height.
    void addArrangedView(std::shared_ptr<pf::View> view, double height = -1);
    void removeAllArrangedViews();
    const std::vector<std::shared_ptr<pf::View>>& arrangedViews() const { return views_; }

    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(pf::GestureRecognizer& recognizer) override;

private:
    std::vector<std::shared_ptr<pf::View>> views_;
    std::vector<double> heights_;
};
