#pragma once
// What the two reading histories share: every stored reading of the member, valid and
// void, one calendar month at a time, newest month first, either as a list grouped by day
// or as two trend charts of the month's valid readings.
//
// Layout under the bar (N = 64, the screen W x H): the month header (60 high) with its
// older/newer buttons, the list 10 points below it, or the two charts stacked in its
// place; "温馨提示:您本月没有历史数据" when the member has no reading at all; a back-to-
// top button that shows while the list is scrolled more than a screen down. The bar's
// right button switches list and charts (the title reads 历史记录 or 趋势图), with a flip.
//
// Loading and grouping run on the background queue behind a progress indicator; the month
// buttons are offered only where a month exists. A change of a reading (ReadingChange)
// edits the reading objects the lists hold, so list and charts show it without
// regrouping; after the service's success the opener's completion is called.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/QRBCustomNavigationViewController.h"
#include "foundation/ui/KUVChart.h"
#include "monitoring/BloodRecordCell.h"
#include "monitoring/DateHeaderView.h"
#include "monitoring/ReadingChange.h"
#include "monitoring/ReadingMonths.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

template <class Kind>
class ReadingHistoryScreen : public QRBCustomNavigationViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public KUVChartDataSource,
                             public DateHeaderViewClickDelegate,
                             public BloodRecordCellChildViewDelegate {
public:
    using Model = typename Kind::Model;
    using Reading = std::shared_ptr<Model>;
    ReadingHistoryScreen() : QRBCustomNavigationViewController(ScreenBar{.title = "历史记录", .stackBar = ScreenBar::StackBar::Hidden}) {}
    static constexpr const char* kNoData = "温馨提示:您本月没有历史数据";
    static constexpr const char* kChangeFailed = "操作不成功，请稍后再试";

    const std::optional<std::string>& CYBH() const { return CYBH_; }
    void setCYBH(std::optional<std::string> v) { CYBH_ = std::move(v); }
    const std::optional<std::string>& GXBH() const { return GXBH_; }
    void setGXBH(std::optional<std::string> v) { GXBH_ = std::move(v); }
    const std::optional<std::string>& HYBH() const { return HYBH_; }
    void cancelCellDataBlock(std::function<void()> block) { cancelBlock_ = std::move(block); }

    void viewDidLoad() override;
    void rightBarButtonClick(pf::Button& button) override { listTolineChartViewClick(button); }

    void listTolineChartViewClick(pf::Button& button);
    void backTop();
    void clickPastOrNext(pf::Button& button, DateHeaderView& header) override;

    // pf::TableViewDataSource / pf::TableViewDelegate
    int numberOfSections(pf::TableView&) override;
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    double heightForHeader(pf::TableView&, int) override { return 28; }
    double heightForFooter(pf::TableView&, int) override { return 10; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForFooter(pf::TableView&, int) override;
    void willDisplayCell(pf::TableView&, pf::TableViewCell&, const pf::IndexPath&) override;

    std::optional<bool> KUVChart_ShowHorizonLineAtIndex(KUVChart&, long index) override { return index != 0; }

    // What the screen shows.
    const ReadingMonths<Model>& months() const { return months_; }
    std::int64_t currentMonthArrayIndex() const { return currentMonthArrayIndex_; }
    bool showGraphics() const { return showGraphics_; }
    pf::View* containerView() const { return containerView_.get(); }
    DateHeaderView* dateHeaderView() const { return dateHeaderView_.get(); }
    pf::TableView* tableView() const { return tableView_.get(); }
    pf::Label* noDataLabel() const { return noDataLabel_.get(); }
    pf::ImageView* backTopView() const { return backTopView_.get(); }
    // The charts: the first and the second of the month.
    KUVChart* firstChart() const { return firstChart_.get(); }
    KUVChart* secondChart() const { return secondChart_.get(); }

protected:
    virtual std::string cellIdentifier() const = 0;
    virtual void fillCell(BloodRecordCell& cell, const Reading& reading) = 0;
    // Makes the two charts (frames given), set up but not yet shown.
    virtual void setUpCharts(KUVChart& first, KUVChart& second) = 0;

    // Sends a change of the reading and, after the answer, redraws; see ReadingChange.
    void changeReading(const Reading& reading, std::int64_t choice, const typename ReadingChange<Kind>::Before& before);

    // Late calls of this screen (and of its subclasses) are bound to these.
    pf::WeakHandles handles_{this};

private:
    void navConfig();
    void loadDataFromDataBase();
    void showCustomView();
    void updateUIWithMonthIndex(std::size_t index);
    void reloadCustomViewData();
    void showMonth(std::size_t index);
    void reloadCharts();
    void setGraphButton(bool charts);

    std::optional<std::string> CYBH_, GXBH_, HYBH_;
    std::function<void()> cancelBlock_;
    ReadingMonths<Model> months_;
    std::int64_t currentMonthArrayIndex_ = 0, currentSelectedYear_ = 0, currentSelectedMonth_ = 0;
    bool showGraphics_ = false;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<DateHeaderView> dateHeaderView_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<KUVChart> firstChart_, secondChart_;
    std::shared_ptr<pf::Label> noDataLabel_;
    std::shared_ptr<pf::ImageView> backTopView_;
};
