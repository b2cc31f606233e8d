// The hospital doctor list with its search and the report doctor list, driven as a member
// uses them against the consultation interface on a loopback server.
#include "consultation/ExpertAListVC.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/QRBDoctorListViewController.h"
#include "platform/ui/components/RefreshFooter.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Drives the doctor lists by drags and taps while the loopback server answers by request type.
// Doctors are numbered on across the pages, so an id such as D11 tells which page a row came from.
// A test sets its answers before it opens a list or pulls, as those are the steps that send the
// requests.
class DoctorListsTest : public ConsultationTest {
protected:
    // Lets the busy indicator's fade-out run to its end.
    void settle() {
        advance(0.5);
        drain();
        window().layoutIfNeeded();
    }
    void pullUp(pf::TableView& table) {
        settle();
        pf::driver::pullUp(table);
    }
    void pullDown(pf::TableView& table) {
        // The first drag is as long as the current offset, so a table scrolled down by 300 is
        // dragged 300 and stops at 0. The further 90 then pull beyond the top edge, which is what
        // starts the refresh header.
        dragScroll(table, {0, table.contentOffset().y});  // up to the top, then past it
        dragScroll(table, {0, 90});
        drain();
    }
    std::shared_ptr<QRBDoctorListViewController> openHospitalList() {
        auto list = std::make_shared<QRBDoctorListViewController>();
        showOver(std::make_shared<pf::ViewController>(), list, true);
        return list;
    }
    // Pages of ten out of `total` doctors, numbered from the page's first.
    void answerPages(const std::string& type, int total, double delay = 0) {
        // Page p starts at (p - 1) * 10 + 1 and holds what is left, up to ten. With a total of 25,
        // page 3 starts at 21 and holds 5. Page 4 starts at 31, where 25 - 31 + 1 = -5 is raised
        // to 0: an empty page that still announces 25.
        answer(type, [total](const RecordedRequest& r) {
            const int page = std::stoi(r.queryItem("PageIndex").value_or("1"));
            const int from = (page - 1) * 10 + 1;
            return listReply(total, from, std::max(0, std::min(10, total - from + 1)));
        }, delay);
    }
    std::string firstRowName(pf::TableView& table) {
        auto cells = visibleCellTexts(table);
        return cells.empty() ? "" : cells.front();
    }
};

TEST_F(DoctorListsTest, TheHospitalListAsksForTheMembersHospitalsAndPagesUntilItHoldsThemAll) {
    signIn("HY1");
    storeReport("HY1", "H0571", "B1", "2016-05-03");
    storeReport("HY1", "H0572", "B2", "2017-01-09");
    storeReport("HY2", "H9999", "B3", "2018-01-01");  // another account's report
    answerPages("15", 20);
    auto list = openHospitalList();
    auto& table = *list->tableView();
    ASSERT_TRUE(waitFor([&] { return list->dataArr().size() == 10; }));
    // The reports were stored with the older one first, yet H0572 leads the query: the hospitals
    // go out by report date, newest first. H9999 is absent because its report belongs to HY2.
    EXPECT_EQ(requestsOfType("15").front().queryItem("YYBH"), "H0572,H0571");
    EXPECT_EQ(requestsOfType("15").front().queryItem("PageIndex"), "1");
    shoot("doctor-list-first-page");

    pullUp(table);
    ASSERT_TRUE(waitFor([&] { return list->dataArr().size() == 20; }));
    EXPECT_EQ(requestsOfType("15").back().queryItem("PageIndex"), "2");
    pullUp(table);  // ten of ten... all twenty held: nothing more is asked
    EXPECT_EQ(lastToast(), "没有更多数据了");
    EXPECT_EQ(requestsOfType("15").size(), 2u);
    // No request went out for this pull, so no reply will come to stop the footer; the list has to
    // end the refresh itself.
    EXPECT_FALSE(table.refreshFooter()->isRefreshing());
}

TEST_F(DoctorListsTest, AMemberWithoutReportsSeesNoDoctorsAndAFailedPageIsAskedAgain) {
    signIn("HY1");
    answer("15", listReply(0, 1, 0));
    auto list = openHospitalList();
    // The member has no stored report, so the hospital parameter is empty, but the request is
    // still made and its empty page leads to this text.
    ASSERT_TRUE(waitFor([&] { return lastToast() == "没有推荐医生了"; }));
    EXPECT_EQ(requestsOfType("15").back().query, "type=15&YYBH=&PageIndex=1&PageSize=10");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(DoctorListsTest, APullWhileAPageLoadsIsIgnoredAndPagesAdvanceOnlyWhenTheyArrive) {
    signIn("HY1");
    storeReport("HY1", "H0571", "B1", "2016-05-03");
    answerPages("15", 30);
    auto list = openHospitalList();
    auto& table = *list->tableView();
    ASSERT_TRUE(waitFor([&] { return list->dataArr().size() == 10; }));

    // The body "down" is not JSON, so the exchange counts as failed and the general network text
    // is shown instead of words from the server.
    answer("15", "down", 0);  // page 2 fails
    pullUp(table);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // The delay of half a second keeps page 2 on its way while the second pull is made.
    answerPages("15", 30, 0.5);
    pullUp(table);
    pullUp(table);  // while page 2 is out
    ASSERT_TRUE(waitFor([&] { return list->dataArr().size() == 20; }));
    const auto asked = requestsOfType("15");
    // The three are page 1, the page 2 that failed and the page 2 that arrived. The pull made
    // during loading adds none, and a page number raised before the reply came would show here as
    // a 3.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].queryItem("PageIndex"), "2");
    EXPECT_EQ(asked[2].queryItem("PageIndex"), "2");  // the failed page again
    // Index 10 is the first row after page 1, so D11 shows that the failed attempt neither left a
    // gap nor added rows twice.
    EXPECT_EQ(list->dataArr()[10]->dIdStr(), "D11");
}

TEST_F(DoctorListsTest, SearchingReplacesTheListAndClearingTheFieldBringsItBack) {
    signIn("HY1");
    storeReport("HY1", "H0571", "B1", "2016-05-03");
    answerPages("15", 10);
    // Only the exact word 内分泌 finds doctors; 骨科 and 眼科 below therefore find none. The answer
    // ignores PageIndex and its record carries no Recordcount, so the list gets no total from it.
    answer("31", [](const RecordedRequest& r) {
        const std::string word = r.queryItem("KeyWord").value_or("");
        if (word != "内分泌") return listReply(0, 1, 0);
        pf::Array items{doctor(101, "李秀英", "内分泌科"), doctor(102, "周敏", "内分泌科")};
        return pf::Json::write(pf::Value(pf::Dict{
            {"ReturnSuccess", pf::Value(0)},
            {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"YSList", pf::Value(std::move(items))}})})}}));
    });
    auto list = openHospitalList();
    // The table of the list shown: the hospitals' or the search's.
    const auto table = [&]() -> pf::TableView& { return *list->tableView(); };
    ASSERT_TRUE(waitFor([&] { return list->dataArr().size() == 10; }));
    settle();

    ASSERT_TRUE(tapButton("搜索"));  // nothing typed
    EXPECT_EQ(lastToast(), "请输入关键字");
    EXPECT_TRUE(requestsOfType("31").empty());
    advance(2.1);  // the toast goes

    auto* search = field("请输入症状、疾病、科室、医生名");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(type(*search, "骨科"));
    ASSERT_TRUE(tapButton("搜索"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "没有医生可供选择，请试试其他关键字吧"; }));
    // A search that finds nothing does not switch the list over while the hospital list is
    // showing. The end of this test has the other case, where results of an earlier search are on
    // screen and must give way to an empty table.
    EXPECT_FALSE(list->isSearching());
    EXPECT_EQ(table().numberOfRowsInSection(0), 10);  // the hospital list stays
    settle();

    ASSERT_TRUE(tap(*search));
    deleteBackward(*search, 0, true);
    ASSERT_TRUE(type(*search, "内分泌"));
    // Searched from far down the hospital list: the results show from their first row.
    dragScroll(table(), {0, table().contentOffset().y - (table().contentSize().height - table().bounds().height())});
    // The return key has to start the same search as the button does.
    pressReturn(*search);
    drain();
    ASSERT_TRUE(waitFor([&] { return table().numberOfRowsInSection(0) == 2; }));
    EXPECT_TRUE(list->isSearching());
    // The hospital list was scrolled to its end just before. Two rows shown at that old offset
    // would lie above the visible part and leave the screen blank, which the check for visible
    // texts would catch as well.
    EXPECT_EQ(table().contentOffset().y, 0);
    EXPECT_FALSE(visibleCellTexts(table()).empty());
    EXPECT_EQ(requestsOfType("31").back().queryItem("PageIndex"), "1");
    shoot("doctor-list-search");
    pullUp(table());  // a search asks its next page on every pull
    // Three requests by now: 骨科, the first page of 内分泌 and this second page. The tap with the
    // empty field sent none.
    ASSERT_TRUE(waitFor([&] { return requestsOfType("31").size() == 3; }));
    EXPECT_EQ(requestsOfType("31").back().queryItem("PageIndex"), "2");
    settle();

    // The clear button ends the search: the hospital list with its page shows again.
    dragScroll(table(), {0, table().contentOffset().y});
    settle();
    ASSERT_TRUE(tap(*search));
    search->layoutIfNeeded();
    // The clear button is hit by position: 10 in from the field's right edge and 17 below its top,
    // converted to window coordinates because the tap is made on the window. The layout pass
    // before it makes sure the field's width is current.
    const pf::Point clear = search->convertPoint_toView({search->bounds().width() - 10, 17}, nullptr);
    tapAt(window(), clear);
    drain();
    EXPECT_EQ(search->text(), "");
    EXPECT_FALSE(list->isSearching());
    EXPECT_EQ(table().numberOfRowsInSection(0), 10);

    // A second search that finds nothing after one that found doctors shows an empty list.
    settle();
    ASSERT_TRUE(type(*search, "内分泌"));
    ASSERT_TRUE(tapButton("搜索"));
    ASSERT_TRUE(waitFor([&] { return table().numberOfRowsInSection(0) == 2; }));
    settle();
    ASSERT_TRUE(tap(*search));
    deleteBackward(*search, 0, true);
    ASSERT_TRUE(type(*search, "眼科"));
    ASSERT_TRUE(tapButton("搜索"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "没有医生可供选择，请试试其他关键字吧"; }));
    // The two rows of the former search must not stay under the new keyword, and the ten hospital
    // doctors must not come back either, since the field still holds a search word.
    EXPECT_EQ(table().numberOfRowsInSection(0), 0);
}

TEST_F(DoctorListsTest, ARefusalShowsTheServersTextAndATapOpensTheDoctorsPage) {
    signIn("HY1");
    // Thirteen doctors leave three beyond the first page, so the pull really asks for page 2 and
    // meets the refusal. With ten in all it would end without a request.
    answerPages("15", 13);
    auto list = openHospitalList();
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) == 10; }));
    answer("15", refused("服务维护中"));
    pullUp(*list->tableView());
    ASSERT_TRUE(waitFor([&] { return lastToast() == "服务维护中"; }));
    settle();
    // The busy indicator has to go after a refusal as it does after a page, or it would stay over
    // the rows.
    EXPECT_FALSE(hudState(*list->tableView()).has_value());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 10);  // loaded rows stay
    // The pull left the table near its end, so it is brought back to the top before row 1 is
    // selected. Rows count from 0, which makes row 1 the doctor D2.
    dragScroll(*list->tableView(), {0, list->tableView()->contentOffset().y});
    ASSERT_TRUE(selectRow(*list->tableView(), {0, 1}));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model()->dIdStr(), "D2");
}

class ReportDoctorListTest : public DoctorListsTest {
protected:
    // The detail array goes by position: entry 0 is sent as KSMC and entry 1 as YSMC. All values
    // are set before the list is shown, because its first request already carries them.
    std::shared_ptr<ExpertAListVC> openReportList(std::vector<std::string> detail = {"全科", "王医生"},
                                                  std::string hospital = "H0571") {
        auto list = std::make_shared<ExpertAListVC>();
        list->setBHType(6);
        list->setReportDetailArray(std::move(detail));
        list->setYYBH(std::move(hospital));
        showOver(std::make_shared<pf::ViewController>(), list, true);
        return list;
    }
};

TEST_F(ReportDoctorListTest, TheListAsksForTheReportsDoctorsAndRefreshesFromTheFirstPage) {
    answerPages("25", 25);
    auto list = openReportList();
    auto& table = *list->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 10; }));
    const auto first = requestsOfType("25").front();
    EXPECT_EQ(first.query, "type=25&YYBH=H0571&KSMC=%E5%85%A8%E7%A7%91&YSMC=%E7%8E%8B%E5%8C%BB%E7%94%9F&PXFS=0"
                           "&PageIndex=1&PageSize=10&RecordCount=0");
    shoot("report-doctor-list");

    // With 25 in all every pull asks for the next page; pages beyond the last add nothing.
    for (int page = 2; page <= 4; ++page) {
        pullUp(table);
        ASSERT_TRUE(waitFor([&] { return requestsOfType("25").size() == std::size_t(page); }));
        EXPECT_EQ(requestsOfType("25").back().queryItem("PageIndex"), std::to_string(page));
        // The server sees a request before its rows are in the table. Waiting for the footer to
        // stop keeps the next pull from falling into a page that is still loading, and makes the
        // row count after the loop final.
        ASSERT_TRUE(waitFor([&] { return !table.refreshFooter()->isRefreshing(); }));
    }
    EXPECT_EQ(table.numberOfRowsInSection(0), 25);

    pullDown(table);
    ASSERT_TRUE(waitFor([&] { return requestsOfType("25").size() == 5u; }));
    EXPECT_EQ(requestsOfType("25").back().queryItem("PageIndex"), "1");
    ASSERT_TRUE(waitFor([&] { return !table.refreshHeader()->isRefreshing(); }));
    // Ten rows and not 35: the first page replaces what was held instead of being added to the 25.
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
}

TEST_F(ReportDoctorListTest, ASmallTotalEndsThePagingAndNoDoctorAtAllIsSaid) {
    answerPages("25", 7);
    auto list = openReportList({}, "");  // opened without department, doctor or hospital
    auto& table = *list->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 7; }));
    // queryItem returns an optional, so being equal to "" also shows that the parameter was sent.
    // Missing detail entries go out empty and are not left out.
    EXPECT_EQ(requestsOfType("25").front().queryItem("KSMC"), "");
    EXPECT_EQ(requestsOfType("25").front().queryItem("YSMC"), "");
    pullUp(table);
    EXPECT_EQ(lastToast(), "已经加载到最后一条了");
    // The seven rows are all there is, so the pull is answered by the toast alone and the first
    // request remains the only one.
    EXPECT_EQ(requestsOfType("25").size(), 1u);

    answer("25", listReply(0, 1, 0));
    openReportList();
    ASSERT_TRUE(waitFor([&] { return lastToast() == "很抱歉,没有为你找到专家"; }));
}

TEST_F(ReportDoctorListTest, AFollowChangeOnTheDoctorsPageMovesThatRowsFollowerCount) {
    answerPages("25", 3);
    auto list = openReportList();
    auto& table = *list->homeTableView();
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 3; }));
    ASSERT_TRUE(selectRow(table, {0, 2}));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->model()->dFavourCountStr().has_value());
    // The doctor page reports the follow, then the unfollow, the server accepted.
    page->collectDelegate()->changeCollectStateWithModel("0");
    // "0" raises the count and "1" lowers it. The unset count is taken as zero, so the first call
    // gives "1", and the second leads back to "0" and not to unset.
    EXPECT_EQ(list->doctorListArrays()[2]->dFavourCountStr(), "1");
    page->collectDelegate()->changeCollectStateWithModel("1");
    EXPECT_EQ(list->doctorListArrays()[2]->dFavourCountStr(), "0");
    // The page was opened from row 2, so the change may reach that record alone; its neighbour
    // keeps its unset count.
    EXPECT_FALSE(list->doctorListArrays()[1]->dFavourCountStr().has_value());
}

}  // namespace
