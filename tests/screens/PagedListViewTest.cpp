// The one paged list, used as a person uses it: pages come as the finger pulls up, a pull
// down starts over, a pull while a page is out sends nothing, a failed or empty page is
// asked again, a reload drops the answers of earlier loads, and an empty first page shows
// the empty look or a toast. The pages are answered by the test on the run loop.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/BlockList.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "screens/PagedListView.h"
#include "tests/support/ListDriver.h"

using namespace pf::test;

namespace {

using Rows = PagedList<std::string>;

class PagedListViewTest : public UiTest {
protected:
    struct Ask {
        int page;
        ServiceCallback<Rows::Page> answer;
    };

    std::shared_ptr<Rows> show(paged_list::Options options) {
        list = std::make_shared<Rows>(
            window().bounds(), std::move(options),
            [this](int page, ServiceCallback<Rows::Page> answer) { asks.push_back({page, std::move(answer)}); },
            Rows::RowMaker{.cell =
                               [](pf::TableView&, const pf::IndexPath&, const std::string& row) {
                                   auto cell = std::make_shared<pf::TableViewCell>();
                                   cell->textLabel()->setText(row);
                                   return cell;
                               },
                           .height = [](const std::string&, int) { return 44.0; },
                           .tap = [this](pf::TableView&, const pf::IndexPath&, const std::string& row) { tapped.push_back(row); }});
        window().addSubview(list);
        return list;
    }
    // The oldest page asked and not answered, answered with `count` rows named after it
    // (and the total), on the run loop.
    void answer(int count, std::optional<std::int64_t> total = std::nullopt) {
        ASSERT_FALSE(asks.empty());
        Ask ask = std::move(asks.front());
        asks.pop_front();
        Rows::Page page{.rows = {}, .total = total};
        for (int i = 0; i < count; ++i) page.rows.push_back("p" + std::to_string(ask.page) + "-" + std::to_string(i));
        answerWith(std::move(ask), std::move(page));
    }
    void fail(ServiceResult<Rows::Page> failure) {
        ASSERT_FALSE(asks.empty());
        Ask ask = std::move(asks.front());
        asks.pop_front();
        answerWith(std::move(ask), std::move(failure));
    }
    void answerWith(Ask ask, ServiceResult<Rows::Page> result) {
        pf::dispatchMainAsync([answer = std::move(ask.answer), result = std::move(result)]() mutable { answer(std::move(result)); });
        drain();
    }
    void pullDown() {
        swipeToTop(list->table());
        dragScroll(list->table(), pf::Point{0, 200});
        drain();
    }
    std::vector<int> pagesAsked() const {
        std::vector<int> out;
        for (const Ask& a : asks) out.push_back(a.page);
        return out;
    }
    std::string lastToast() const {
        const auto texts = toastTexts();
        return texts.empty() ? "" : texts.back();
    }
    // The first page of 20 rows, then a finger pulling the list 300 points past its end,
    // which asks page 2; the offset of the end.
    double pullPastTheEnd() {
        list->load();
        answer(20);
        pf::TableView& table = list->table();
        table.layoutIfNeeded();
        const double end = table.contentSize().height - table.bounds().height();
        swipeToEnd(table);
        dragScroll(table, {0, -300});
        EXPECT_EQ(pagesAsked(), std::vector<int>{2});
        EXPECT_GT(table.contentOffset().y, end);
        return end;
    }
    bool tableShown() const { return list->table().superview() == list.get() && !list->table().isHidden(); }
    bool lookShown() const { return list->emptyLook() && list->emptyLook()->superview() == list.get() && !list->emptyLook()->isHidden(); }

    std::shared_ptr<Rows> list;
    std::deque<Ask> asks;
    std::vector<std::string> tapped;
};

TEST_F(PagedListViewTest, PagesComeWithEachPullUpBelowTheRowsShownAndARowTaps) {
    paged_list::Options options;
    options.noMoreText = "没有更多了";
    show(options);
    list->load();
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
    answer(20);
    EXPECT_TRUE(tableShown());
    EXPECT_EQ(visibleCellTexts(list->table()).front(), "p1-0");

    list->table().clearUpdates();
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    answer(5);
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(list->rows().back(), "p2-4");
    // The second page went in below the first, whose rows kept their cells.
    EXPECT_EQ(rowChanges(list->table()), std::vector<std::string>{"+0:20-24"});
    EXPECT_EQ(list->counted(), 2);

    // A page that comes empty says there is no more; the next pull asks it again.
    pullUp(list->table());
    answer(0);
    EXPECT_EQ(lastToast(), "没有更多了");
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{3});
    answer(0);

    ASSERT_TRUE(selectRow(list->table(), pf::IndexPath{0, 1}));
    EXPECT_EQ(tapped, std::vector<std::string>{"p1-1"});
}

TEST_F(PagedListViewTest, APullWhileAPageIsOutSendsNothingAndEndsAtOnce) {
    paged_list::Options options;
    options.pullDown = true;
    show(options);
    list->load();
    answer(20);
    pullUp(list->table());
    ASSERT_EQ(pagesAsked(), std::vector<int>{2});
    pullDown();
    pullUp(list->table());
    list->load();
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    EXPECT_FALSE(list->header()->isRefreshing());
    answer(20);
    EXPECT_FALSE(list->footer()->isRefreshing());
    EXPECT_EQ(list->rows().size(), 40u);
}

TEST_F(PagedListViewTest, APullDownWhileAPageIsOutMayStartOverDroppingThatPage) {
    paged_list::Options options;
    options.pullDown = true;
    options.pullDownWhileLoading = true;
    options.clearOnReload = paged_list::Clear::WhenSent;
    show(options);
    list->load();
    answer(20);
    pullUp(list->table());
    pullDown();
    EXPECT_EQ(pagesAsked(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(list->rows().empty());
    answer(20);  // page 2 of the list pulled away: dropped
    EXPECT_TRUE(list->rows().empty());
    answer(3);
    EXPECT_EQ(list->rows().size(), 3u);
    EXPECT_FALSE(list->header()->isRefreshing());
}

TEST_F(PagedListViewTest, AnAnswerReadElsewhereCountsAndDeletedRowsGo) {
    show(paged_list::Options{});
    list->takeAnswer(1, Rows::Page{.rows = {"a", "b", "c"}, .total = std::nullopt});
    EXPECT_TRUE(asks.empty());
    EXPECT_EQ(list->counted(), 1);
    EXPECT_EQ(visibleCellTexts(list->table()).size(), 3u);
    list->removeRows([](const std::string& row) { return row == "b"; });
    EXPECT_EQ(list->rows(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(visibleCellTexts(list->table()), (std::vector<std::string>{"a", "c"}));
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
}

TEST_F(PagedListViewTest, AHostsMergePutsAPagesRowsWhereItSaysAndAMoveShowsTheListAgain) {
    show(paged_list::Options{});
    // A row ending in "-0" of an even page leads the list; the others go below.
    list->setMerge([](std::vector<std::string>& rows, std::vector<std::string> page) {
        bool moved = false;
        for (auto& row : page) {
            const bool leads = row.ends_with("-0") && (row[1] - '0') % 2 == 0;
            if (leads && !rows.empty()) moved = true;
            rows.insert(leads ? rows.begin() : rows.end(), std::move(row));
        }
        return moved;
    });
    list->load();
    answer(2);
    EXPECT_EQ(visibleCellTexts(list->table()), (std::vector<std::string>{"p1-0", "p1-1"}));

    list->table().clearUpdates();
    pullUp(list->table());
    answer(2);  // its first row leads: every row moved
    EXPECT_EQ(rowChanges(list->table()), std::vector<std::string>{"reload"});
    EXPECT_EQ(visibleCellTexts(list->table()), (std::vector<std::string>{"p2-0", "p1-0", "p1-1", "p2-1"}));

    list->table().clearUpdates();
    pullUp(list->table());
    answer(2);  // page 3 goes below, the rows shown keep their cells
    EXPECT_EQ(rowChanges(list->table()), std::vector<std::string>{"+0:4-5"});
    EXPECT_EQ(list->rows().back(), "p3-1");
    EXPECT_EQ(list->counted(), 3);
}

TEST_F(PagedListViewTest, ThePullUpMayStandOnlyUnderRows) {
    paged_list::Options options;
    options.pullDown = true;
    options.pullUpNeedsRows = true;
    show(options);
    EXPECT_FALSE(list->table().refreshFooter());
    list->load();
    answer(0);
    pullUp(list->table());  // nothing to pull up: nothing asked, nothing said
    EXPECT_TRUE(asks.empty());
    EXPECT_FALSE(list->table().refreshFooter());
    EXPECT_TRUE(toastTexts().empty());

    pullDown();
    answer(3);
    ASSERT_EQ(list->table().refreshFooter().get(), list->footer());
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    answer(2);
    EXPECT_EQ(list->rows().size(), 5u);
    list->clear();
    EXPECT_FALSE(list->table().refreshFooter());
}

TEST_F(PagedListViewTest, AFailureKeepsTheRowsAndTheNextPullAsksTheSamePage) {
    paged_list::Options options;
    options.busyIndicator = true;
    show(options);
    list->load();
    EXPECT_TRUE(hudState(*list).has_value());
    answer(20);
    EXPECT_FALSE(hudState(*list) && hudState(*list)->showing);

    struct Case {
        const char* name;
        ServiceResult<Rows::Page> failure;
        const char* toast;
    };
    ServiceRefusal withMessage, withoutMessage;
    withMessage.kind = withoutMessage.kind = ServiceRefusal::Kind::Refused;
    withMessage.message = "服务器忙";
    withoutMessage.message = "";
    TransportError lost;
    lost.message = "timed out";
    for (Case& c : std::vector<Case>{{"transport", lost, "网络不给力啊"},
                                     {"refusal", withMessage, "服务器忙"},
                                     {"empty refusal", withoutMessage, "网络不给力啊"}}) {
        pullUp(list->table());
        ASSERT_EQ(pagesAsked(), std::vector<int>{2}) << c.name;
        fail(std::move(c.failure));
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_EQ(list->rows().size(), 20u) << c.name;
        EXPECT_TRUE(tableShown()) << c.name;
        EXPECT_EQ(list->counted(), 1) << c.name;
    }
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    answer(3);
    EXPECT_EQ(list->rows().size(), 23u);
}

TEST_F(PagedListViewTest, TheBusyIndicatorMaySayMoreAndTheScreenIsToldOfEachPageShown) {
    paged_list::Options options;
    options.pullDown = true;
    options.busyIndicator = true;
    options.busyDetails = "请稍稍等待";
    show(options);
    std::vector<std::pair<int, std::size_t>> shown;
    list->setPageShownHandler([&](int page, std::size_t added) { shown.emplace_back(page, added); });
    list->load();
    ASSERT_TRUE(hudState(*list).has_value());
    EXPECT_EQ(hudState(*list)->detailsLabelText, "请稍稍等待");
    answer(10);
    pullUp(list->table());
    EXPECT_EQ(hudState(*list)->detailsLabelText, "请稍稍等待");
    answer(5);
    EXPECT_FALSE(hudState(*list) && hudState(*list)->showing);
    pullDown();
    answer(3);
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::size_t>>{{1, 10}, {2, 5}, {1, 3}}));
    // A failed page shows nothing new; an empty one is told too.
    pullUp(list->table());
    fail(TransportError{});
    EXPECT_EQ(shown.size(), 3u);
    pullUp(list->table());
    answer(0);
    EXPECT_EQ(shown.back(), (std::pair<int, std::size_t>{2, 0}));
}

TEST_F(PagedListViewTest, APageAskedAgainTakesThePlaceOfTheRowsItBrought) {
    paged_list::Options options;
    options.pullDown = true;
    show(options);
    std::vector<std::size_t> told;
    const auto askAgain = [&](int page) { list->reloadPage(page, [&](std::size_t from) { told.push_back(from); }); };
    list->load();
    answer(10);
    pullUp(list->table());
    answer(5);

    askAgain(2);
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    answer(6);
    ASSERT_EQ(list->rows().size(), 16u);
    EXPECT_EQ(list->rows()[9], "p1-9");
    EXPECT_EQ(list->rows()[10], "p2-0");
    EXPECT_EQ(list->rows()[15], "p2-5");
    EXPECT_EQ(list->table().numberOfRowsInSection(0), 16);
    // A page not answered yet comes below the rows, and counts.
    askAgain(3);
    answer(2);
    EXPECT_EQ(list->rows().size(), 18u);
    EXPECT_EQ(list->counted(), 3);
    // Page 2 again, now empty: the rows from it on go, the count stays.
    askAgain(2);
    answer(0);
    EXPECT_EQ(list->rows().size(), 10u);
    EXPECT_EQ(list->counted(), 3);
    EXPECT_EQ(told, (std::vector<std::size_t>{10, 16, 10}));
    EXPECT_TRUE(tableShown());

    // A failure keeps the rows and leaves the pull-up that is out running.
    pullUp(list->table());
    askAgain(2);
    ASSERT_EQ(pagesAsked(), (std::vector<int>{4, 2}));
    Ask again = std::move(asks.back());
    asks.pop_back();
    answerWith(std::move(again), ServiceResult<Rows::Page>(TransportError{}));
    EXPECT_EQ(lastToast(), "网络不给力啊");
    EXPECT_TRUE(list->loading());
    EXPECT_TRUE(list->footer()->isRefreshing());
    answer(1);
    EXPECT_EQ(list->rows().size(), 11u);
    EXPECT_EQ(told.size(), 3u);

    // A pull-down drops the answer of a page asked again.
    askAgain(2);
    pullDown();
    ASSERT_EQ(pagesAsked(), (std::vector<int>{2, 1}));
    answer(3);
    EXPECT_EQ(list->rows().size(), 11u);
    answer(4);
    EXPECT_EQ(list->rows().size(), 4u);
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(PagedListViewTest, APullUpMayNeedRowsToShowAndToAsk) {
    paged_list::Options options;
    options.pullDown = true;
    options.pullUpNeedsRows = true;
    options.emptyShows = paged_list::EmptyShows::Nothing;
    show(options);
    EXPECT_TRUE(list->footer()->isHidden());
    list->load();
    fail(TransportError{});
    const std::size_t toasts = toastTexts().size();
    // Without rows a pull-up asks nothing and says nothing.
    pullUp(list->table());
    EXPECT_TRUE(pagesAsked().empty());
    EXPECT_EQ(toastTexts().size(), toasts);
    EXPECT_TRUE(list->footer()->isHidden());
    EXPECT_FALSE(list->footer()->isRefreshing());
    pullDown();
    answer(3);
    EXPECT_FALSE(list->footer()->isHidden());
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
    answer(0);
    // A reload that empties the list hides it again.
    pullDown();
    answer(0);
    EXPECT_TRUE(list->footer()->isHidden());
}

TEST_F(PagedListViewTest, AReloadDropsTheAnswersOfEarlierLoads) {
    struct Case {
        paged_list::Clear clear;
        std::size_t rowsWhileReloading;
    };
    for (const Case& c : {Case{paged_list::Clear::WhenSent, 0}, Case{paged_list::Clear::WhenAnswered, 20}}) {
        asks.clear();
        paged_list::Options options;
        options.clearOnReload = c.clear;
        show(options);
        list->load();
        answer(20);
        pullUp(list->table());  // page 2 out
        list->reload();         // the list changed: page 1 of the new one
        EXPECT_EQ(pagesAsked(), (std::vector<int>{2, 1}));
        EXPECT_EQ(list->rows().size(), c.rowsWhileReloading);
        answer(20);  // the earlier load's page 2 comes late: dropped
        EXPECT_EQ(list->rows().size(), c.rowsWhileReloading);
        answer(4);
        EXPECT_EQ(list->rows().size(), 4u);
        EXPECT_EQ(list->rows().front(), "p1-0");
        EXPECT_FALSE(list->loading());
        list->removeFromSuperview();
    }
    // A list that is gone takes no answer.
    list->load();
    std::weak_ptr<Rows> gone = list;
    list.reset();
    answer(3);
    EXPECT_TRUE(gone.expired());
}

// Where a failed reload keeps the paging, the rows kept keep their place: the next pull-up
// asks the page after them, and only an answered first page starts the count over.
TEST_F(PagedListViewTest, AFailedPullDownKeepsTheRowsAndTheirPlace) {
    paged_list::Options options;
    options.pullDown = true;
    options.failedReloadKeepsPaging = true;
    options.more = paged_list::More::WhileBelowTotal;
    show(options);
    list->load();
    answer(20, 60);
    pullUp(list->table());
    answer(20, 60);
    pullDown();
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
    fail(TransportError{"no connection"});
    EXPECT_EQ(list->rows().size(), 40u);
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{3});
    answer(20, 60);
    EXPECT_EQ(list->rows().size(), 60u);
    EXPECT_EQ(list->rows().back(), "p3-19");
    pullDown();
    answer(5, 5);
    EXPECT_EQ(list->rows().size(), 5u);
    pullUp(list->table());
    EXPECT_TRUE(pagesAsked().empty());  // all 5 are held
}

TEST_F(PagedListViewTest, AnEmptyFirstPageShowsTheEmptyLookOrSaysSo) {
    {
        paged_list::Options options;
        options.emptyText = "您还没有收藏";
        options.emptyLookBeforeFirstAnswer = false;
        show(options);
        EXPECT_FALSE(tableShown());
        EXPECT_FALSE(lookShown());  // neither before the first answer
        list->load();
        fail(TransportError{});
        EXPECT_FALSE(lookShown());  // a failure is not an empty list
        list->load();
        answer(0);
        EXPECT_TRUE(lookShown());
        EXPECT_FALSE(tableShown());
        EXPECT_TRUE(list->table().isHidden());
        list->reload();
        answer(2);
        EXPECT_TRUE(tableShown());
        EXPECT_TRUE(list->emptyLook()->isHidden());
        list->clear();  // signed out
        EXPECT_TRUE(lookShown());
        EXPECT_TRUE(list->rows().empty());
        list->removeFromSuperview();
    }
    {
        paged_list::Options options;
        options.emptyShows = paged_list::EmptyShows::Toast;
        options.emptyText = "还没有话题";
        show(options);
        EXPECT_TRUE(tableShown());
        EXPECT_EQ(list->emptyLook(), nullptr);
        list->load();
        answer(0);
        EXPECT_EQ(lastToast(), "还没有话题");
        EXPECT_TRUE(tableShown());
    }
}

TEST_F(PagedListViewTest, WhileBelowTheTotalAPullUpAsksNothingPastTheEndAndPagesMayCountFromZero) {
    paged_list::Options options;
    options.firstPage = 0;
    options.more = paged_list::More::WhileBelowTotal;
    options.emptyPageSaysNoMore = false;
    show(options);
    list->load();
    EXPECT_EQ(pagesAsked(), std::vector<int>{0});
    answer(10, 15);
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
    answer(5);
    EXPECT_EQ(list->total(), 15);
    pullUp(list->table());
    EXPECT_TRUE(asks.empty());
    EXPECT_EQ(lastToast(), "已经加载到最后一条");
    EXPECT_FALSE(list->footer()->isRefreshing());
}

TEST_F(PagedListViewTest, NoMoreInTheFooterForASecond) {
    paged_list::Options options;
    options.noMoreText = "没有啦...";
    options.noMoreInFooter = true;
    show(options);
    list->load();
    answer(20);
    const std::size_t toasts = toastTexts().size();
    pullUp(list->table());
    answer(0);
    EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
    EXPECT_EQ(toastTexts().size(), toasts);
    advance(1);
    drain();
    EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在加载...");
}

}  // namespace

namespace {

TEST_F(PagedListViewTest, AnEmptyFirstPageMaySayNoMoreAfterItsToast) {
    paged_list::Options options;
    options.emptyShows = paged_list::EmptyShows::Toast;
    options.emptyText = "搜索无数据";
    options.noMoreText = "没有啦...";
    options.noMoreInFooter = true;
    options.emptyFirstPageSaysNoMore = true;
    show(options);
    list->load();
    answer(0);
    EXPECT_EQ(lastToast(), "搜索无数据");
    EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "没有啦...");
    EXPECT_FALSE(list->footer()->isRefreshing());
    advance(1);
    drain();
    EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在加载...");
    // Still the first page next.
    pullUp(list->table());
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
}

}  // namespace

namespace {

TEST_F(PagedListViewTest, APageThatComesWhileTheListIsPulledPastItsEndKeepsTheListWhereItWas) {
    show(paged_list::Options{});
    pullPastTheEnd();
    pf::TableView& table = list->table();
    const double pulled = table.contentOffset().y;
    answer(20);
    // The new rows came in under the finger's place: the list did not spring back first.
    EXPECT_GE(table.contentOffset().y, pulled);
    EXPECT_FALSE(list->footer()->isRefreshing());
}

TEST_F(PagedListViewTest, APullUpMayLetGoBeforeItsRowsComeSoTheListSpringsBackToItsEnd) {
    paged_list::Options options;
    options.pullsEndBeforeRows = true;
    show(options);
    const double end = pullPastTheEnd();
    pf::TableView& table = list->table();
    answer(20);
    // The list went back to the end it had; the new rows wait below it.
    EXPECT_EQ(table.contentOffset().y, end);
    EXPECT_EQ(list->rows().size(), 40u);
    EXPECT_FALSE(list->footer()->isRefreshing());
}

}  // namespace

namespace {

// A history: each page the finger pulls down goes in above the rows, and the rows in view
// stay where they were on the screen. Here a page of ten is full; a shorter one is the last.
// A pull-up, at the newest end, starts over.
TEST_F(PagedListViewTest, WherePagesGoAboveAPullDownPutsTheOlderPageOnTopAndTheRowsInViewStayPut) {
    paged_list::Options options;
    options.pagesGoAbove = true;
    options.pullDown = true;
    options.noMoreText = "没有更多记录";
    options.moreWhile = [](const paged_list::PagingState& s) { return s.lastRowsCame == 10; };
    show(options);
    list->load();
    answer(10);
    pf::TableView& table = list->table();
    table.layoutIfNeeded();
    EXPECT_EQ(list->rows().front(), "p1-0");

    pullDown();
    ASSERT_EQ(pagesAsked(), std::vector<int>{2});
    table.layoutIfNeeded();
    const auto cell = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    const double shownAt = table.rectForRowAtIndexPath({0, 0}).y() - table.contentOffset().y;
    answer(10);
    table.layoutIfNeeded();
    ASSERT_EQ(list->rows().size(), 20u);
    EXPECT_EQ(list->rows().front(), "p2-0");
    EXPECT_EQ(list->rows()[9], "p2-9");
    EXPECT_EQ(list->rows()[10], "p1-0");
    // The row that was on top is where it was, in the same cell, with the page above it.
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 10}).y() - table.contentOffset().y, shownAt);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 10}), cell);
    EXPECT_FALSE(list->header()->isRefreshing());

    // An empty page says there is no more and is asked again; a short one is the last.
    pullDown();
    answer(0);
    EXPECT_EQ(lastToast(), "没有更多记录");
    pullDown();
    EXPECT_EQ(pagesAsked(), std::vector<int>{3});
    answer(4);
    EXPECT_EQ(list->rows().front(), "p3-0");
    const std::size_t toasts = toastTexts().size();
    pullDown();
    EXPECT_TRUE(asks.empty());
    EXPECT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_FALSE(list->header()->isRefreshing());
    EXPECT_EQ(list->rows().size(), 24u);

    // A pull-up at the newest end starts over with the first page.
    pullUp(table);
    EXPECT_EQ(pagesAsked(), std::vector<int>{1});
    answer(10);
    EXPECT_EQ(list->rows().size(), 10u);
    EXPECT_EQ(list->rows().front(), "p1-0");
    pullDown();
    EXPECT_EQ(pagesAsked(), std::vector<int>{2});
}

// A list asked by its own means (a spinner row at the top): the row stands while the last page
// was full, the pages go in under it, and it goes with the last page. Rows added at the foot
// stay below, and a page's rows shown already are left out while the page still counts.
// Pages that go above, asked by the host's own means; a page of ten is full.
paged_list::Options askedAbove() {
    paged_list::Options options;
    options.pagesGoAbove = true;
    options.pullUp = false;
    options.noMoreText = "";
    options.moreWhile = [](const paged_list::PagingState& s) { return s.lastPageRows == 10; };
    return options;
}

TEST_F(PagedListViewTest, WherePagesGoAboveAMoreRowStandsOnTopWhileThereIsMoreAndArrivalsStayBelow) {
    show(askedAbove());
    list->setMoreRow("<more>");
    // Page 3's rows are page 1's again, but for "p3-3".
    list->setRowKey([](const std::string& row) {
        return row.starts_with("p3-") && row != "p3-3" ? "p1-" + row.substr(3) : row;
    });
    list->load();
    answer(10);
    EXPECT_TRUE(list->moreRowShown());
    EXPECT_EQ(list->rows().front(), "<more>");
    EXPECT_EQ(list->rows()[1], "p1-0");
    drain();  // a message arrives in a later turn than the page
    list->addRow("arrived");
    EXPECT_EQ(list->table().numberOfRowsInSection(0), 12);

    list->loadMore();
    answer(10);
    ASSERT_EQ(list->rows().size(), 22u);
    EXPECT_EQ(list->rows()[0], "<more>");
    EXPECT_EQ(list->rows()[1], "p2-0");
    EXPECT_EQ(list->rows()[11], "p1-0");
    EXPECT_EQ(list->rows().back(), "arrived");

    // Page 3 brings ten, all but one shown already: one row comes, the page counts as full,
    // and the more row stays.
    list->loadMore();
    answer(10);
    EXPECT_EQ(list->counted(), 3);
    ASSERT_EQ(list->rows().size(), 23u);
    EXPECT_EQ(list->rows()[1], "p3-3");
    EXPECT_TRUE(list->moreRowShown());

    // A short page is the last: the more row goes, the table with it.
    const double offset = list->table().contentOffset().y;
    list->loadMore();
    answer(0);
    EXPECT_FALSE(list->moreRowShown());
    EXPECT_EQ(list->rows().front(), "p3-3");
    EXPECT_EQ(list->table().numberOfRowsInSection(0), 22);
    EXPECT_DOUBLE_EQ(list->table().contentOffset().y, offset);
    list->loadMore();
    EXPECT_TRUE(asks.empty());
}

// A page's own rows of one key all go in; a later page's row of that key is left out.
TEST_F(PagedListViewTest, WherePagesGoAboveAPageKeepsItsOwnRowsOfOneKey) {
    show(askedAbove());
    list->setRowKey([](const std::string& row) {
        return row == "p2-0" || row == "p2-1" || row == "p3-0" ? std::string("twin") : row;
    });
    list->load();
    answer(10);
    list->loadMore();
    answer(10);
    ASSERT_EQ(list->rows().size(), 20u);
    EXPECT_EQ(list->rows()[1], "p2-1");
    list->loadMore();
    answer(10);
    ASSERT_EQ(list->rows().size(), 29u);
    EXPECT_EQ(list->rows().front(), "p3-1");
}

// Each older page reads the keys of its own rows only, whatever the rows shown; a row taken
// away no longer keeps a page's row with its key out.
TEST_F(PagedListViewTest, WherePagesGoAboveEachPageReadsOnlyItsOwnKeys) {
    show(askedAbove());
    int keysRead = 0;
    // Page 5 brings page 1's rows again, by their keys.
    list->setRowKey([&keysRead](const std::string& row) {
        ++keysRead;
        return row.starts_with("p5-") ? "p1-" + row.substr(3) : row;
    });
    list->load();
    answer(10);
    for (int page = 2; page <= 4; ++page) {
        keysRead = 0;
        list->loadMore();
        answer(10);
        EXPECT_EQ(keysRead, 10) << "page " << page;
    }
    ASSERT_EQ(list->rows().size(), 40u);

    list->removeRows([](const std::string& row) { return row == "p1-0"; });
    list->loadMore();
    answer(10);
    ASSERT_EQ(list->rows().size(), 40u);
    EXPECT_EQ(list->rows().front(), "p5-0") << "its key's row was taken away";
}

// Rows held as the blocks the pages came in go where rows held one after another go: the
// same steps (pages above under a more row, rows of a key shown left out, a row added at the
// foot, one changed in place, rows taken out, a reload) leave both lists with the same rows,
// table rows, rows in view and paging.
TEST_F(PagedListViewTest, WherePagesGoAboveRowsHeldInBlocksGoWhereRowsHeldInARowGo) {
    using Blocks = PagedList<std::string, pf::BlockList<std::string>>;
    // Pages 1 to 3 are full; page 3 brings page 1's rows again, but for "p3-3".
    const auto fetch = [](int page, ServiceCallback<Rows::Page> answer) {
        Rows::Page read;
        for (int i = 0; i < (page <= 3 ? 10 : 4); ++i) read.rows.push_back("p" + std::to_string(page) + "-" + std::to_string(i));
        answer(std::move(read));
    };
    const auto key = [](const std::string& row) { return row.starts_with("p3-") && row != "p3-3" ? "p1-" + row.substr(3) : row; };
    const auto make = [&](auto held) {
        using List = typename decltype(held)::element_type;
        auto list = std::make_shared<List>(
            window().bounds(), askedAbove(), fetch,
            typename List::RowMaker{.cell = [](pf::TableView&, const pf::IndexPath&, const std::string& row) {
                                        auto cell = std::make_shared<pf::TableViewCell>();
                                        cell->textLabel()->setText(row);
                                        return cell;
                                    },
                                    .height = [](const std::string& row, int) { return row.ends_with('1') ? 80.0 : 44.0; },
                                    .tap = {}});
        list->setMoreRow("<more>");
        list->setRowKey(key);
        window().addSubview(list);
        return list;
    };
    const auto inRow = make(std::shared_ptr<Rows>());
    const auto inBlocks = make(std::shared_ptr<Blocks>());
    const auto play = [](auto& list, const std::string& step) {
        if (step == "first page") list.load();
        else if (step == "arrival") list.addRow("arrived");
        else if (step == "a row changed") *list.rowAt(3) = "changed";
        else if (step == "rows taken out") list.removeRows([](const std::string& row) { return row.ends_with('2'); });
        else if (step == "reload") list.reload();
        else list.loadMore();
    };
    // Each step and the rows it leaves (the more row counted while it stands).
    const std::vector<std::pair<std::string, std::size_t>> steps = {
        {"first page", 11}, {"arrival", 12}, {"older page", 22}, {"a row changed", 22}, {"page of rows shown", 23},
        {"rows taken out", 22}, {"last page", 25}, {"no more", 25}, {"reload", 11}, {"older page after the reload", 21}};
    for (const auto& [step, rows] : steps) {
        play(*inRow, step);
        play(*inBlocks, step);
        inRow->table().layoutIfNeeded();
        inBlocks->table().layoutIfNeeded();
        EXPECT_EQ(inRow->rows().size(), rows) << step;
        EXPECT_EQ(std::vector<std::string>(inBlocks->rows().begin(), inBlocks->rows().end()), inRow->rows()) << step;
        EXPECT_EQ(inBlocks->table().numberOfRowsInSection(0), inRow->table().numberOfRowsInSection(0)) << step;
        EXPECT_EQ(visibleCellTexts(inBlocks->table()), visibleCellTexts(inRow->table())) << step;
        EXPECT_EQ(inBlocks->table().contentOffset().y, inRow->table().contentOffset().y) << step;
        EXPECT_EQ(inBlocks->moreRowShown(), inRow->moreRowShown()) << step;
        EXPECT_EQ(inBlocks->counted(), inRow->counted()) << step;
    }
    EXPECT_EQ(inBlocks->rows()[1], "p2-0");
    EXPECT_EQ(inBlocks->rows().back(), "p1-9");
}

}  // namespace

namespace {

// Only the control that asks lets go at once: a pull-up while a reload is out leaves the
// pull-down turning until its page comes.
TEST_F(PagedListViewTest, APullUpWhileAReloadIsOutLeavesThePullDownTurning) {
    paged_list::Options options;
    options.pullDown = true;
    show(options);
    list->load();
    answer(20);
    pullDown();
    ASSERT_EQ(pagesAsked(), std::vector<int>{1});
    pullUp(list->table());
    EXPECT_TRUE(list->header()->isRefreshing());
    EXPECT_FALSE(list->footer()->isRefreshing());
    answer(20);
    EXPECT_FALSE(list->header()->isRefreshing());
}

}  // namespace
