#pragma once
// The diet home "个人饮食": under its own bar (a 60 x 36 back button, the bold title and a
// search button that opens the keyword search) a white strip of three titles, "功效选择",
// "吃啥好" and "饮食记录", over a paged area holding the three pages side by side: the
// efficacy keywords, the food catalogue (FootSelectView) and the day meal record
// (FootRecordView). The current page's title is blue (38, 173, 223) with a 2-point line
// under it; a tap on a title turns to its page at once, a swipe that comes to rest on a
// page marks its title within 0.5 seconds.
//
// The opener may set contentOffsetX (points; twice the screen width opens the meal record)
// before the home's view loads: until the home has first appeared every scroll of the
// paged area snaps back to it. Each time the home is about to show, the meal record loads
// its day again (a meal recorded on a detail page shows on return).
//
// A food picked on the catalogue or the meal record opens the recipe page (kind "1") or
// the food-material page (kind "2"), given the food's number and name; another kind opens
// nothing. An efficacy search opens the results with the chosen keywords.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diet/EfficacyView.h"
#include "diet/FootSelectViewDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class FootRecordView;
class FootSelectView;

class HomeViewController : public QRBCustomNavigationViewController,
                           public pf::ScrollViewDelegate,
                           public EfficacyViewDelegate,
                           public FootSelectViewDelegate {
public:
    static constexpr const char* kTitle = "个人饮食";
    static const pf::Color kMarker;
    static constexpr int kFirstTag = 100, kLastTag = 102;

    HomeViewController();
    ~HomeViewController() override;
    std::string className() const override { return "HomeViewController"; }

    std::int64_t contentOffsetX() const { return contentOffsetX_; }
    void setContentOffsetX(std::int64_t v) { contentOffsetX_ = v; }
    bool isSwitch() const { return isSwitch_; }

    pf::ScrollView* mainScrollView() const { return mainScrollView_.get(); }
    pf::View* homeNavigationBar() const { return homeNavigationBar_.get(); }
    pf::View* lineView() const { return lineView_.get(); }
    FootRecordView* footRecordView() const { return footRecordView_.get(); }
    FootSelectView* footSelectView() const { return footSelectView_.get(); }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void searchButtonClcik(pf::Button* sender, const std::vector<std::string>& params) override;
    void footDidselectedWithidentfier(const std::string& identifier, const std::string& nameStr,
                                      const std::string& FLDH) override;
    void scrollViewDidScroll(pf::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;
    void scrollWithTag(int tag);

protected:
    void buildViews() override;

private:
    void addHomeNavigationBar();
    void addMainScrollView();
    void searchButtonClick();
    void titleClick(pf::Label& label);
    void placeLine(int tag);
    void colourTitles(int tag);

    std::int64_t contentOffsetX_ = 0;
    bool isSwitch_ = false;
    bool snapping_ = false;
    std::shared_ptr<pf::ScrollView> mainScrollView_;
    std::shared_ptr<pf::View> homeNavigationBar_, lineView_, searchArea_, pagesView_;
    std::shared_ptr<EfficacyView> efficacyView_;
    std::shared_ptr<FootSelectView> footSelectView_;
    std::shared_ptr<FootRecordView> footRecordView_;
};
