// The exam-item and abnormality encyclopedia as a person meets it: the categories under their
// group headers, sections opening with their own entries, the A-Z index fetched or kept on
// the phone, entries opening their interpretation, and the failure panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "encyclopedia/JiBingViewController.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKViewController.h"
#include "foundation/ui/NewsCategoryButton.h"
#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// These names take positions 0 to 4 of a reply, while the screen spreads them out as headers
// between the sub-categories. That is why a section number and a category position differ in the
// tests below.
const char* const kGroups[] = {"实验室检查", "体检评估", "科室检查", "专科检查", "医技检查"};

// The five groups, then `count - 5` sub-categories named 分类<position> with ID C<position>.
std::string categoryReply(int count) {
    std::string data;
    for (int i = 0; i < count; ++i) {
        const std::string name = i < 5 ? kGroups[i] : "分类" + std::to_string(i);
        data += (i ? "," : "") + std::string(R"({"ID":"C)") + std::to_string(i) + R"(","Name":")" + name + "\"}";
    }
    return R"({"data":[)" + data + "]}";
}

std::string examEntry(const std::string& id, const std::string& name, const std::string& qp) {
    return R"({"ID":")" + id + R"(","Name":")" + name + R"(","JP":")" + qp.substr(0, 1) + R"(","QP":")" + qp +
           R"(","Time":"2016-05-01 10:00:00"})";
}

// Shared steps for driving the screen: opening it for a type, tapping a section header wherever it
// lies in the table, and telling a category's requests from the index's, since both go to the same
// address.
class HealthBKScreenTest : public ScreenTest {
protected:
    void TearDown() override {
        // Work still queued for the main loop runs while the fixture is whole, before the base
        // class takes it down.
        pf::OutsideWork::runMainLoopUntilIdle();
        ScreenTest::TearDown();
    }
    // The type is set before the screen is shown, because it decides which categories are asked
    // for. The plain controller underneath gives goBack somewhere to return to, and nav_ lets a
    // test look at the page an entry opened.
    std::shared_ptr<HealthBKViewController> open(int type) {
        auto screen = std::make_shared<HealthBKViewController>();
        screen->setBaiKeType(type);
        nav_ = showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    bool tapHeader(HealthBKViewController& screen, int section) {
        auto& table = *screen.categoryTable();
        // The furthest the table can scroll, or 0 when its content is shorter than its bounds.
        const double most = std::max(0.0, table.contentSize().height - table.bounds().height());
        // The drag is the present offset less the wanted one. With the table at 0, a header at
        // 1200 and a limit of 900, the target is 900 and the drag is -900; the header then lies
        // 300 below the top but still in view.
        dragScroll(table, pf::Point{0, table.contentOffset().y - std::min(most, table.rectForHeaderInSection(section).y())});
        // Header views are looked up by tag, so layout must first bring in the ones for the new
        // offset.
        window().layoutIfNeeded();
        pf::View* header = findByTag(table, HealthBKViewController::kFirstHeaderTag + section);
        // False means that the header was not found or did not take the tap, so callers assert on
        // the result.
        if (!header || !tap(*header)) return false;
        drain();
        return true;
    }
    // The entry requests of the category sections (the full list of the index has no Category).
    std::vector<RecordedRequest> entryRequests(const std::string& list) {
        std::vector<RecordedRequest> out;
        for (auto& r : op.requestsFor(list))
            if (r.queryItem("Category")) out.push_back(r);
        return out;
    }
    std::shared_ptr<pf::NavigationController> nav_;
};

TEST_F(HealthBKScreenTest, SectionsFollowEachTypesArrangementAndOpenWithTheirOwnEntries) {
    // The groups are the sections where headers must land. In type 1, section 22 has one header
    // above it, so it is the 22nd sub-category and takes position 5 + 21 = 26. In type 2 the
    // reply's first sub-category, position 5, belongs right after the header at section 30, hence
    // section 31. A screen that simply followed the reply's order would fail both.
    const struct {
        int type, count;
        std::vector<int> groups;
        int section, position;
        const char* list;
    } cases[] = {{1, 53, {0, 23, 27, 34, 44}, 22, 26, "api/Sick/TJXMList"},
                 {2, 43, {0, 7, 30, 34, 39}, 31, 5, "api/Sick/SickList"}};
    for (const auto& c : cases) {
        op.onJson(c.type == 1 ? "api/Sick/TJXMCategory" : "api/Sick/SickCategory", categoryReply(c.count));
        op.onJson(c.list, "{\"data\":[" + examEntry("7055", "血压偏高", "xueyapiangao") + "]}");
        auto screen = open(c.type);
        // Categories arrive asynchronously, and the table has its full number of sections once
        // they are in place.
        ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfSections() == c.count; })) << c.type;
        std::vector<int> groups;
        for (int s = 0; s < c.count; ++s)
            if (HealthBKViewController::isGroupName(screen->sectionTitle(s))) groups.push_back(s);
        EXPECT_EQ(groups, c.groups) << c.type;
        // A group header opens nothing; a sub-category asks for the category at its position.
        ASSERT_TRUE(tapHeader(*screen, c.groups[1]));
        // Requests are filtered by Category because the index fetches its full list from the same
        // address when the screen opens.
        EXPECT_TRUE(entryRequests(c.list).empty());
        ASSERT_TRUE(tapHeader(*screen, c.section));
        ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfRowsInSection(c.section) == 1; }));
        const auto sent = entryRequests(c.list).back();
        EXPECT_EQ(sent.queryItem("Category"), "C" + std::to_string(c.position));
        EXPECT_EQ(sent.queryItem("YYBH"), "85");
        EXPECT_EQ(sent.queryItem("Pagesize"), "100");
        // Closing and reopening a loaded section asks nothing more.
        ASSERT_TRUE(tapHeader(*screen, c.section));
        ASSERT_TRUE(tapHeader(*screen, c.section));
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(entryRequests(c.list).size(), 1u);
        // The cell puts a space before the entry's name.
        EXPECT_EQ(visibleCellTexts(*screen->categoryTable()), (std::vector<std::string>{" 血压偏高"}));
        if (c.type == 1) shoot("HealthBK-categories");
        // The entry opens its interpretation.
        ASSERT_TRUE(selectRow(*screen->categoryTable(), {c.section, 0}));
        drain();
        if (c.type == 2) {
            auto* page = dynamic_cast<JiBingViewController*>(nav_->topViewController().get());
            ASSERT_NE(page, nullptr);
            // Comparing from the question mark on fixes the whole query, so an extra or reordered
            // parameter would fail, while the host is left open.
            EXPECT_EQ(page->jibingRequest().url.substr(page->jibingRequest().url.find('?')), "?YYBH=85&JBBH=7055");
        } else {
            // The exam item's interpretation is the report reading's.
            EXPECT_EQ(door_fakes::screenName(nav_->topViewController().get()), "reading_doors::openRecognisedItem");
            const auto opened = door_fakes::callsOf("reading_doors::openRecognisedItem");
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].arguments, (std::vector<std::string>{"?", "血压偏高", "7055"}));
        }
    }
}

TEST_F(HealthBKScreenTest, AFewerCategoriesReplyLeavesMissingTitlesEmpty) {
    op.onJson("api/Sick/SickCategory", categoryReply(10));
    auto screen = open(2);
    ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfSections() == 10; }));
    // The arrangement of type 2 is applied to a short reply as it stands. Section 1 takes position
    // 8, sections up to 6 run on to 13, section 7 is a header, and section 8 wants 14, but ten
    // categories end at position 9.
    EXPECT_EQ(screen->sectionTitle(8), "");  // position 14 is not there
    EXPECT_EQ(screen->sectionTitle(7), "体检评估");
    EXPECT_EQ(screen->sectionTitle(1), "分类8");
    ASSERT_TRUE(tapHeader(*screen, 8));  // no category: nothing asked
    // The tap itself lands, yet the section stays closed because there is no category ID to ask
    // with.
    EXPECT_FALSE(screen->isSectionOpen(8));
    EXPECT_TRUE(entryRequests("api/Sick/SickList").empty());
}

TEST_F(HealthBKScreenTest, EntriesOpenedUnderTheStoredCategoriesAreDroppedWhenTheServersCategoriesArrive) {
    // The first visit is there to leave the categories on the phone, so that the second can show
    // them before the server answers.
    op.onJson("api/Sick/SickCategory", categoryReply(43));
    auto screen = open(2);
    ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfSections() == 43; }));
    ASSERT_TRUE(goBack(window()));
    drain();
    // Each gate holds its reply until released. This fixes the order under test: entries are asked
    // under the stored categories, the server's categories arrive, and the old entries reply comes
    // last.
    ReplyGate categories, entries;
    op.onJson("api/Sick/SickCategory", categories.hold({categoryReply(43)}));
    op.onJson("api/Sick/SickList", entries.hold({"{\"data\":[" + examEntry("1", "贫血", "pinxue") + "]}"}));
    screen = open(2);
    ASSERT_EQ(screen->categoryTable()->numberOfSections(), 43);  // the stored ones
    ASSERT_TRUE(tapHeader(*screen, 31));
    ASSERT_TRUE(screen->isSectionOpen(31));
    // The count of 2 includes the first visit's request. Waiting for it makes sure the second one
    // is on its way before its gate is opened.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("api/Sick/SickCategory").size() == 2; }));
    categories.release();
    // The server's reply equals the stored categories, and the section is closed all the same:
    // their arrival is what counts, not a difference.
    ASSERT_TRUE(waitFor([&] { return !screen->isSectionOpen(31); }));
    // This answers the request made before the categories were replaced. Its row must not turn up
    // in section 31, which is now closed.
    entries.release();
    pf::OutsideWork::runMainLoopUntilIdle();
    EXPECT_EQ(screen->categoryTable()->numberOfRowsInSection(31), 0);
    // Opened again, the section asks again: the stale rows were not kept.
    ASSERT_TRUE(tapHeader(*screen, 31));
    // One request from before the categories were replaced and one from after. Had the late rows
    // been kept as loaded, the second would be missing.
    ASSERT_TRUE(waitFor([&] { return entryRequests("api/Sick/SickList").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfRowsInSection(31) == 1; }));
}

TEST_F(HealthBKScreenTest, StoredCategoriesShowFirstAndAFailureCoversTheScreen) {
    op.onJson("api/Sick/TJXMCategory", categoryReply(53));
    // The index list fails during both visits, which is what lets the end of the test expect no
    // stored index.
    op.onJson("Sick/TJXMList", "<html>down</html>", 500);
    auto screen = open(1);
    ASSERT_TRUE(waitFor([&] { return screen->categoryTable()->numberOfSections() == 53; }));
    EXPECT_TRUE(std::filesystem::exists(HealthBKViewController::categoryFile(1)));
    ASSERT_TRUE(goBack(window()));
    drain();

    op.onJson("api/Sick/TJXMCategory", "<html>down</html>", 500);
    screen = open(1);
    // Checked without waiting, so these sections can come from the file alone.
    EXPECT_EQ(screen->categoryTable()->numberOfSections(), 53);  // before the server answers
    // The panel comes up even though stored categories are already showing.
    ASSERT_TRUE(waitFor([&] { return screen->failurePanel() != nullptr; }));
    EXPECT_TRUE(isShown(*screen->failurePanel()));
    EXPECT_NE(findByText(*screen->failurePanel(), "网络异常,请检查你的网络"), nullptr);
    pf::OutsideWork::runMainLoopUntilIdle();
    EXPECT_FALSE(healthBKStore(1).exists());  // the index could not be had: nothing kept
    shoot("HealthBK-failure");
}

TEST_F(HealthBKScreenTest, RepliesWithoutTheirListAreToldAndKeepWhatWasThere) {
    // The told column covers the index and a section's entries, which give the general text when
    // the server has no words. The categories' own failure shows the panel and adds a toast for
    // the server's words, so the words column is empty in the other rows. The second row has
    // ReturnSuccess 1 and still counts as a refusal, because success is false.
    const struct {
        const char* kind;
        std::string reply;
        const char* told;  // the toast of the index and of a category's entries
        const char* words; // what the categories' failure toasts beside the panel ("" none)
    } cases[] = {{"null", "null", "网络不给力哦", ""},
                 {"a refusal with words", R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"解读维护中"})",
                  "解读维护中", "解读维护中"},
                 {"a refusal without words", R"({"success":false,"ReturnSuccess":-1})", "网络不给力哦", ""},
                 {"no JSON", "<html>维护中</html>", "网络不给力哦", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The categories come; the index and a category's entries do not.
        op.onJson("api/Sick/SickCategory", categoryReply(43));
        // The index and the entries of a category share this address, so one reply makes both
        // fail.
        op.onJson("api/Sick/SickList", c.reply);
        // Toasts outlive a step. Without the reset, one left from the previous case could satisfy
        // the wait below.
        pf::Toast::resetForTesting();
        auto screen = open(2);
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.told; })) << lastToast();
        pf::OutsideWork::runMainLoopUntilIdle();  // the server's categories in, over any kept
        ASSERT_EQ(screen->categoryTable()->numberOfSections(), 43);
        EXPECT_TRUE(screen->index().keys.empty());
        // The index has just shown the same text, so it is cleared to make the next toast prove
        // that the entries failed as well.
        pf::Toast::resetForTesting();
        ASSERT_TRUE(tapHeader(*screen, 31));
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.told; })) << lastToast();
        drain();
        if (&c == &cases[1]) shoot("HealthBK-entries-refused");
        // A failed section does not stay open and empty, which leaves the next tap free to try
        // again.
        EXPECT_FALSE(screen->isSectionOpen(31));  // opened again, it asks again
        // Failing entries or a failing index are told by toast; the panel is kept for the
        // categories.
        EXPECT_EQ(screen->failurePanel(), nullptr);
        ASSERT_TRUE(goBack(window()));

        // The categories do not come either: the panel, and the ones kept stay kept.
        op.onJson("api/Sick/SickCategory", c.reply);
        pf::Toast::resetForTesting();
        screen = open(2);
        ASSERT_TRUE(waitFor([&] { return screen->failurePanel() != nullptr; }));
        EXPECT_TRUE(isShown(*screen->failurePanel()));
        // Rows with empty words check the panel and leave the toast alone.
        if (*c.words) {
            EXPECT_TRUE(waitFor([&] { return lastToast() == c.words; })) << lastToast();
        }
        pf::OutsideWork::runMainLoopUntilIdle();
        // These are the categories stored by the successful visit just before; a refused reply
        // must not empty the table.
        EXPECT_EQ(screen->categoryTable()->numberOfSections(), 43);
        // The panel must leave the way back in place, and the next line uses it.
        EXPECT_NE(backControl(window()), nullptr);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
    // Read after the last failed visit: the file still holds a category list, so none of the
    // refused replies was written over it.
    const auto kept = pf::PropertyList::readFile(HealthBKViewController::categoryFile(2));
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->get("data") && kept->get("data")->array());
}

TEST_F(HealthBKScreenTest, TheIndexIsFetchedThenReadFromThePhoneWithAllLetters) {
    op.onJson("api/Sick/SickCategory", categoryReply(43));
    // Three single entries and the twenty added below make 23, matching recordcount, so the list
    // counts as complete and is saved. The twenty share the letter B, which makes that section
    // long enough for a jump to "X" to scroll visibly.
    std::string entries = examEntry("7055", "血压偏高", "xueyapiangao") + "," + examEntry("12", "贫血", "pinxue") + "," +
                          examEntry("14", "便血", "bianxue");
    for (int i = 0; i < 20; ++i) entries += "," + examEntry(std::to_string(100 + i), "白细胞减少" + std::to_string(i), "baixibao");
    op.onJson("api/Sick/SickList", R"({"recordcount":23,"data":[)" + entries + "]}");
    auto screen = open(2);
    ASSERT_TRUE(waitFor([&] { return screen->index().keys.size() == 4; }));
    // A fetched index lists the letters that have entries and puts "#" last. The copy read from
    // the phone further down has all 27 keys with "#" first.
    EXPECT_EQ(screen->index().keys, (std::vector<std::string>{"B", "P", "X", "#"}));
    // The index can be on show before its file is written, so the main loop is emptied before
    // looking for the file.
    pf::OutsideWork::runMainLoopUntilIdle();
    ASSERT_TRUE(healthBKStore(2).exists());
    // Switching to 检查索引 and choosing "X" scrolls past the entries of the keys before it.
    ASSERT_TRUE(tap(*screen->tab(1)));
    advance(0.5);
    drain();
    EXPECT_EQ(screen->currentPage(), 1);
    // The two lists lie side by side, so the second page is exactly one width to the right.
    EXPECT_DOUBLE_EQ(screen->pagingView()->contentOffset().x, screen->pagingView()->bounds().width());
    auto& index = *screen->indexTable();
    EXPECT_EQ(index.sectionIndexTitles(), (std::vector<std::string>{"B", "P", "X", "#"}));
    pf::View* letter = findByText(*screen->indexBar(), "X");
    ASSERT_NE(letter, nullptr);
    ASSERT_TRUE(tap(*letter));
    advance(0.5);
    drain();
    const double most = index.contentSize().height - index.bounds().height();
    // B holds 21 entries, the twenty and 便血, and P holds one, so 22 rows lie above "X".
    EXPECT_GT(index.contentOffset().y, 44 * 10);  // well past the top
    // Section 2 is "X" in the order B, P, X, "#". Few rows follow it, so the table may reach its
    // end before that header gets to the top, hence the smaller of the two offsets.
    EXPECT_DOUBLE_EQ(index.contentOffset().y, std::min(most, index.rectForHeaderInSection(2).y()));
    shoot("HealthBK-index");
    ASSERT_TRUE(goBack(window()));
    drain();

    // Opened again: read from the phone, "#" first and all 26 letters, then changes asked.
    screen = open(2);
    // Read without waiting, as the stored rows are grouped by the time the screen is open.
    EXPECT_EQ(screen->index().keys.size(), 27u);
    EXPECT_EQ(screen->index().keys.front(), "#");
    // This count covers both visits: the first fetched the whole list and asked for no changes,
    // the second asked once.
    EXPECT_EQ(op.requestsFor("api/Sick/SickChangedList").size(), 1u);
    ASSERT_TRUE(tap(*screen->tab(1)));
    advance(0.5);
    drain();
    // The first row of "#" is 7055, the one fixed entry in this reply. Its page must open from
    // here just as it does from a category.
    ASSERT_TRUE(selectRow(*screen->indexTable(), {0, 0}));
    drain();
    auto* page = dynamic_cast<JiBingViewController*>(nav_->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->jibingRequest().url.find("JBBH=7055"), std::string::npos);
}

}  // namespace
