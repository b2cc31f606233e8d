// The report home's newest messages: a row whose message has no title answers a tap with
// what the member is told.
#include <gtest/gtest.h>

#include "reports/archive/HomeMessageList.h"
#include "platform/ui/TableView.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;

class HomeMessageListTest : public ScreenTest {};

// Pins the path from the operator's answers to the tap. Both title and content in the single list
// entry are empty, yet the entry still becomes a row, and selecting that row must produce the
// toast.
TEST_F(HomeMessageListTest, ARowWithoutATitleSaysThereIsNoSystemMessage) {
    signInAs(pf::Dict{{"HYBH", "HY1"}, {"XM", "王明"}, {"SJHM", "13800138000"}});
    op.onJson("MobilePush/List", R"({"List":[{"n_title":"","n_content":"","time":"2016-05-01 10:00:00"}]})");
    // The second list is answered empty, so the one row awaited below can only come from the push
    // list.
    op.onJson("apiGene/History/HistoryList", R"({"List":[]})");
    auto owner = std::make_shared<pf::ViewController>();
    setRootViewController(window(), owner);
    HomeMessageList list(pf::Rect(0, 64, 320, 300));
    owner->view()->addSubview(list.tableView());
    list.loadIfEmpty(owner, std::string("HY1"), std::string("13800138000"));
    // The answers arrive asynchronously. Asserting the row count first keeps the tap from
    // addressing a row that is not there yet.
    ASSERT_TRUE(waitFor([&] { return list.tableView()->numberOfRowsInSection(0) == 1; }));
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(*list.tableView(), pf::IndexPath::forRow(0, 0)));
    drain();
    EXPECT_EQ(lastToast(), "没有系统消息");
}

}  // namespace
