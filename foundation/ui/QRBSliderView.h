#pragma once
// The header strip above a paged content area: equally wide title segments and a 2-point
// underline that glides under the selected one. Taps are reported to the delegate;
// selectBtn moves the header from code without reporting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class QRBSliderViewDelegate {
public:
    virtual ~QRBSliderViewDelegate() = default;
    virtual void seletIndex(long index) = 0;
};

class QRBSliderView : public pf::View {
public:
    static constexpr double kGlideDuration = 0.25;
    using pf::View::View;
    std::string className() const override { return "QRBSliderView"; }

    // Builds the segments and the underline for the view's current frame.
    void sliderTextArr(const std::vector<std::string>& titles, pf::Color lineColor);
    // Selects the segment of that index and moves the underline, without a report.
    void selectBtn(long index);
    // The action of every segment.
    void sliderBtnClick(pf::Button& button);

    QRBSliderViewDelegate* delegate() const { return delegate_; }
    void setDelegate(QRBSliderViewDelegate* d) { delegate_ = d; }
    std::shared_ptr<pf::View> lineView() const { return lineView_; }
    void setLineView(std::shared_ptr<pf::View> v) { lineView_ = std::move(v); }
    const std::vector<std::shared_ptr<pf::Button>>& buttons() const { return btnArr_; }
    // The segment width in whole points.
    std::int32_t segmentWidth() const { return count_; }

private:
    pf::Rect underlineFrame(long index) const;

    std::vector<std::shared_ptr<pf::Button>> btnArr_;
    double width_ = 0, height_ = 0;
    std::int32_t count_ = 0;
    std::shared_ptr<pf::View> lineView_;
    pf::Button* oldbtn_ = nullptr;
    QRBSliderViewDelegate* delegate_ = nullptr;
};
