#pragma once
// A row of page dots. A tap on the right (left) half of the control moves one page on
// (back) and sends ValueChanged.
#include "platform/ui/Control.h"

namespace pf {

class PageControl : public Control {
public:
    using Control::Control;
    std::string className() const override { return "PageControl"; }
    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    // Kept within 0 ... numberOfPages - 1.
    void setCurrentPage(int p);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool h) { hidesForSinglePage_ = h; }
    std::optional<Color> pageIndicatorTintColor() const { return dotColor_; }
    void setPageIndicatorTintColor(std::optional<Color> c) { dotColor_ = c; }
    std::optional<Color> currentPageIndicatorTintColor() const { return currentDotColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> c) { currentDotColor_ = c; }
    Size sizeForNumberOfPages(int n) const { return Size{n > 0 ? 16.0 * n - 9 + 16 : 0, 37}; }
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }

protected:
    void didTapInside(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    int pages_ = 0, current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> dotColor_, currentDotColor_;
};

}  // namespace pf
