#pragma once
// The title strip of the gene report: one title button per page, tagged 100 + its index,
// each w = (W - 44) / 3 wide and 44 high, so that three titles and the 44-point column of
// the owner's drop-down button fill the screen width. The strip is exactly as wide as its
// titles plus 44 and slides sideways (its own left edge) so that the selected title shows:
// titles 100 and 101 at left edge 0, 102 at -w, 103 and 104 at -2w; a tag beyond those
// leaves the strip where it is. The slide takes 0.2 s.
//
// A tap on a title other than the selected one selects it, tells topViewDelegate the page
// (tag - 100) and then the delegate tarBarActionFromShelterView; tapping the selected title
// tells nobody. The strip cannot be dragged: its white backdrop (an inner scroll view as wide as
// the strip) only lies behind the titles. setScrollViewContentOffsetToTopBtnTag selects a title without telling
// anyone (the owner's way when the member swipes the pages). Both delegates are held
// without owning them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class TarBarActionFromShelterViewDelegate {
public:
    virtual ~TarBarActionFromShelterViewDelegate() = default;
    virtual void tarBarActionFromShelterView() {}
};

class TopViewScrollViewDelegate {
public:
    virtual ~TopViewScrollViewDelegate() = default;
    virtual void mainViewSetScrollViewContentOffsetToPage(std::int64_t page) { (void)page; }
};

class TopScrollVIew : public pf::View {
public:
    static constexpr double kHeight = 44, kDropDownColumn = 44, kSlideSeconds = 0.2;
    static constexpr std::int64_t kFirstTag = 100;

    TopScrollVIew(pf::Rect frame, std::vector<std::string> titleArray);
    std::string className() const override { return "TopScrollVIew"; }

    // The width of one title on a screen of this width.
    static double titleWidth(double screenWidth) { return (screenWidth - kDropDownColumn) / 3; }

    const std::shared_ptr<pf::ScrollView>& scrollView() const { return scrollView_; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    const std::vector<std::shared_ptr<pf::Button>>& btnArray() const { return btnArray_; }
    std::int64_t userSelectBtnTag() const { return userSelectBtnTag_; }

    void setDelegate(TarBarActionFromShelterViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<TarBarActionFromShelterViewDelegate> d) { delegate_.set(std::move(d)); }
    void setTopViewDelegate(TopViewScrollViewDelegate* d) { topViewDelegate_.set(d); }
    void setTopViewDelegate(std::weak_ptr<TopViewScrollViewDelegate> d) { topViewDelegate_.set(std::move(d)); }

    // The member tapped a title.
    void selectNameBtn(pf::Button& button);
    // Selects the title with this tag without telling the delegates, then places the strip.
    void setScrollViewContentOffsetToTopBtnTag(std::int64_t tag);

private:
    void initScrollView();
    void initWithTitleButtons();
    // Step 1 of a selection: false when the tag is already selected.
    bool select(std::int64_t tag);
    // Where the selected title puts the strip.
    void place();
    void slideTo(double leftEdge);
    double w() const;

    std::shared_ptr<pf::ScrollView> scrollView_;
    std::vector<std::string> titleArray_;
    std::vector<std::shared_ptr<pf::Button>> btnArray_;
    std::int64_t userSelectBtnTag_ = kFirstTag;
    pf::DelegateRef<TarBarActionFromShelterViewDelegate> delegate_;
    pf::DelegateRef<TopViewScrollViewDelegate> topViewDelegate_;
};
