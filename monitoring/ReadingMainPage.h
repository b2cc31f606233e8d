#pragma once
// The page of one kind of reading for one family member (the blood-sugar and the blood-
// pressure pages are twins). Top to bottom in a scroll body: the gauge or dial of the
// member's newest valid reading, a trend chart of the last nine valid readings (oldest at
// the left, each labelled month/day over hour:minute) with the two normal bands, and a tip
// that explains the bands. A history button stands in the page's own bar; a row of four
// buttons under the body asks a doctor, types a reading, connects a device and shares a
// picture of the page.
//
// Loading shows the stored readings at once and starts the synchronisation of this
// opening (once per page); each refresh of the synchronisation reads the newest reading
// and the last nine again. After the server's successful answer the device check runs:
// without any reading from a device (void ones count) a banner slides in over the top of
// the gauge, at most once per page; a tap on it opens the device catalogue, its close
// button removes it.
//
// The history button answers "还未有历史数据" while the member has no valid reading.
// On screens at least 375 points wide the body fits exactly between the bar and the
// button row; narrower screens scroll.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/FamilyDoors.h"
#include "foundation/ui/KUVChart.h"
#include "monitoring/ReadingSync.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

template <class Kind>
class ReadingMainPage : public QRBCustomNavigationViewController,
                        public KUVChartDataSource,
                        public ReadingSyncDelegate {
public:
    using Model = typename Kind::Model;
    static constexpr double kButtonRow = 50;
    ReadingMainPage() : QRBCustomNavigationViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Hidden}) {}
    static constexpr const char* kNoHistory = "还未有历史数据";
    // The configuration key of the product's share link, and the link used without it.
    static constexpr const char* kShareLinkKey = "ProductShareLink";
    static constexpr const char* kDefaultShareLink = "http://www.example-operator.cn/app";

    const std::shared_ptr<PersonInfo>& info() const { return info_; }
    void setInfo(std::shared_ptr<PersonInfo> p) { info_ = std::move(p); }
    // Set by the opener: the member's number and relation number ("0" when the member
    // record has none).
    const std::string& CYBH() const { return CYBH_; }
    void setCYBH(std::string v) { CYBH_ = std::move(v); }
    const std::string& GXBH() const { return GXBH_; }
    void setGXBH(std::string v) { GXBH_ = std::move(v); }

    void viewDidLoad() override;

    void rightButtonClick();
    void askDoctor();
    void handWritng();
    void connectEquipment();
    void shareBtnClick();
    void shareWithTitleAPP(const std::string& title, const std::string& webUrl);
    std::shared_ptr<pf::Image> getCapture();
    pf::View* connectView();
    void closeConnectView();

    // ReadingSyncDelegate
    void showProgress() override;
    void hideProgress() override;
    void showToast(const std::string& text) override;
    void refreshReadings() override;
    void judgeConnectEquipment() override;

    // KUVChartDataSource
    std::vector<std::string> KUVChart_xLableArray(KUVChart& chart) override;
    std::optional<Range> KUVChartChooseRangeInLineChart(KUVChart&) override;
    std::optional<groupRange> KUVGroupChartMarkRangeInLineChart(KUVChart&) override;
    std::optional<std::vector<pf::Color>> KUVChart_ColorArray(KUVChart&) override;
    std::optional<bool> KUVChart_ShowHorizonLineAtIndex(KUVChart&, long index) override;

    pf::ScrollView& scrollView() { return *scrollView_; }
    pf::View& containerView() { return *containerView_; }
    KUVChart* bloodLineChartView() const { return bloodLineChartView_.get(); }
    const std::vector<Model>& lastNineArray() const { return lastNineArray_; }
    double rectHeight() const { return rectHeight_; }
    pf::Label& tipLabel() { return *tipLabel_; }
    // The synchroniser of this opening.
    const std::shared_ptr<ReadingSync<Kind>>& sync() const { return sync_; }

    // rectHeight for a screen: H - (W/2 + 60) - 114 - 70 from 375 points wide, else 200.
    static double rectHeightFor(pf::Size screen);

protected:
    virtual std::string pageTitle() const = 0;
    virtual std::shared_ptr<pf::View> createHeader() = 0;
    virtual void showNewest(const Model& newest) = 0;
    virtual std::string tipText() const = 0;
    virtual std::string unit() const = 0;
    virtual std::string kindWord() const = 0;  // 血糖 or 血压, in the share text and banner
    virtual Range axis() const = 0;
    virtual groupRange bands() const = 0;
    virtual int tipLines() const = 0;
    virtual void openHistory() = 0;
    virtual void openEntry() = 0;

    std::weak_ptr<QRBCustomNavigationViewController> weakSelf() {
        return pf::weakAs<QRBCustomNavigationViewController>(this);
    }

private:
    void createScrollView();
    void createTopView();
    void createBottomView();
    void addLineView();
    void readStore();

    std::shared_ptr<PersonInfo> info_;
    std::string CYBH_, GXBH_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::View> containerView_, topView_, connectView_;
    std::shared_ptr<KUVChart> bloodLineChartView_;
    std::shared_ptr<pf::Label> tipLabel_;
    std::vector<Model> lastNineArray_;
    double rectHeight_ = 200;
    std::shared_ptr<ReadingSync<Kind>> sync_;
};
