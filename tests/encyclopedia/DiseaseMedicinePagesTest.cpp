// The disease and medicine pages as a person reads them: the header and head blocks, the
// sections that open and close and move what lies below, the badges, the bottom facts, and
// collecting with each page's kind, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/Device.h"
#include "platform/core/OutsideWork.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/encyclopedia/SectionPageTest.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// The fixture's two openers script the record's reply, put the page over a plain root controller
// so that goBack has somewhere to return to, and wait until shareView exists. The tests treat that
// view as the sign that the reply has been turned into a page, so checks made after an opener see
// finished content.
class DiseaseMedicinePagesTest : public SectionPageTest {
protected:
    // The record is the inner XML of JBXXModel, so HTML inside a field has to arrive escaped.
    // Passing nullopt as the number leaves the page without one.
    std::shared_ptr<JBBKDetailViewController> openDisease(const std::string& record,
                                                          std::optional<std::string> number = "JB1001") {
        // The reply is registered before the page is shown, so that the request made by showing it
        // finds this record.
        op.onSoap("GetJBXXModel", soapReply("GetJBXXModel", statusBlock(0, "成功") + "<JBXXModel>" + record +
                                                                  "</JBXXModel>"));
        auto page = std::make_shared<JBBKDetailViewController>();
        page->setJBBH(std::move(number));
        page->setJBMC("冠心病");
        showOver(std::make_shared<pf::ViewController>(), page);
        // A page without a number never gets a shareView, so waiting for one here would only run
        // into the timeout.
        if (page->JBBH()) {
            EXPECT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        }
        return page;
    }
    // The page's own name is fixed to 布洛芬片. A record with a different YPMC therefore shows which
    // texts come from the caller and which from the reply.
    std::shared_ptr<YYBKDetailViewController> openMedicine(const std::string& record) {
        op.onSoap("GetYPXXModel", soapReply("GetYPXXModel", statusBlock(0, "成功") + "<YPXXModel>" + record +
                                                                  "</YPXXModel>"));
        auto page = std::make_shared<YYBKDetailViewController>();
        page->setYPXXBH("YP10001-1");
        page->setYPMC("布洛芬片");
        showOver(std::make_shared<pf::ViewController>(), page);
        EXPECT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        return page;
    }
};

TEST_F(DiseaseMedicinePagesTest, TheDiseaseHeaderJoinsNamesAndTheFirstSectionStartsOpen) {
    // KS, ZZ and ZL carry several values separated by "|", which the page joins with "、". BY holds
    // the literal "(null)", which counts as no text at all.
    auto page = openDisease("<JBMC>冠心病</JBMC><KS>内科|外科</KS><ZZ>胸痛|心悸</ZZ><GS>&lt;p&gt;概述文字&lt;/p&gt;</GS>"
                            "<BY>(null)</BY><ZL>用药|手术</ZL><BFZ>&lt;p&gt;心律失常&lt;/p&gt;</BFZ><IsSC>1</IsSC>");
    auto* content = page->detailView();
    ASSERT_NE(content, nullptr);
    window().layoutIfNeeded();
    EXPECT_EQ(page->title(), "冠心病");
    EXPECT_EQ(content->nameLabel()->text(), "冠心病");
    EXPECT_NE(findByText(*content, "科室 : "), nullptr);
    EXPECT_EQ(content->departmentLabel()->text(), "内科、外科");
    EXPECT_EQ(content->symptomLabel()->text(), "胸痛、心悸");
    // One-line values measure 30 points; the header is both plus 40.
    EXPECT_EQ(content->departmentLabel()->frame().height(), 30);
    // Two one-line values of 30 plus 40 make 100.
    EXPECT_EQ(content->headerView()->frame().height(), 100);
    EXPECT_EQ(content->countTextHeight(""), 30);
    // A section without text gets a fill-in of 29 spaces instead of an empty string.
    EXPECT_EQ(content->textLabel(1)->attributedText()->string(), std::string(29, ' '));
    EXPECT_NE(content->textLabel(3)->attributedText()->string().find("用药、手术"), std::string::npos);
    // The complications end in their paragraph with the plus sign.
    const std::string complications = content->textLabel(7)->attributedText()->string();
    // The substring runs from the last character that is neither newline nor space to the end.
    // Equality with "+" thus also proves that no blank follows the sign.
    EXPECT_EQ(complications.substr(complications.find_last_not_of("\n ")), "+");
    EXPECT_EQ(page->shareView()->collectImageName(), "news_collect_click");
    shoot("disease-page");

    // Only 概述 is open: the other rows follow one another.
    EXPECT_FALSE(content->textLabel(0)->isHidden());
    EXPECT_EQ(top(content->titleRow(0)), bottom(content->headerView()) + 10);
    EXPECT_EQ(top(content->textLabel(0)), bottom(content->titleRow(0)) + 10);
    EXPECT_EQ(top(content->titleRow(1)), bottom(content->textLabel(0)) + 10);
    // The sections are numbered 0 to 7. The loop ends at 6 because each round also reads row i +
    // 1.
    for (int i = 1; i < 7; ++i) {
        EXPECT_TRUE(content->textLabel(i)->isHidden()) << i;
        EXPECT_NEAR(top(content->titleRow(i + 1)), bottom(content->titleRow(i)), 0.11) << i;
    }
}

TEST_F(DiseaseMedicinePagesTest, DiseaseSectionsOpenAndCloseOneByOneMovingWhatLiesBelow) {
    auto page = openDisease("<JBMC>冠心病</JBMC><GS>概述</GS><BY>病因</BY><JC>检查</JC><BFZ>并发症</BFZ>");
    auto* content = page->detailView();
    window().layoutIfNeeded();
    // 概述 closed: 病因's row directly under it; opened again: 10 points under its text.
    ASSERT_TRUE(tapRow(content->titleRow(0)));
    EXPECT_TRUE(content->textLabel(0)->isHidden());
    EXPECT_EQ(content->textLabel(0)->frame().height(), 0);
    EXPECT_EQ(top(content->titleRow(1)), bottom(content->titleRow(0)));
    ASSERT_TRUE(tapRow(content->titleRow(0)));
    EXPECT_EQ(top(content->titleRow(1)), bottom(content->textLabel(0)) + 10);
    EXPECT_GT(content->textLabel(0)->frame().height(), 0);

    // 病因 and 检查 open together; closing 检查 leaves 病因 open.
    ASSERT_TRUE(tapRow(content->titleRow(1)));
    ASSERT_TRUE(tapRow(content->titleRow(4)));
    EXPECT_FALSE(content->textLabel(1)->isHidden());
    EXPECT_FALSE(content->textLabel(4)->isHidden());
    EXPECT_EQ(top(content->titleRow(5)), bottom(content->textLabel(4)) + 10);
    ASSERT_TRUE(tapRow(content->titleRow(4)));
    EXPECT_FALSE(content->textLabel(1)->isHidden());
    EXPECT_TRUE(content->textLabel(4)->isHidden());

    // The last section moves no row.
    dragScroll(*content->scrollView(), {0, -600});
    advance(1);
    std::vector<double> rows;
    for (int i = 0; i < 8; ++i) rows.push_back(top(content->titleRow(i)));
    ASSERT_TRUE(tapRow(content->titleRow(7)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(top(content->titleRow(i)), rows[std::size_t(i)]) << i;
    // The scrollable content has to grow with the opened text and leave at least 40 points under
    // it, or the end of the last section could not be reached.
    EXPECT_GE(content->scrollView()->contentSize().height, bottom(content->textLabel(7)) + 40);
}

TEST_F(DiseaseMedicinePagesTest, BelowSystemSevenEachHeaderValueMeasuresForty) {
    // The version is set before the page is opened, since the header is measured while the page is
    // built. Each value then takes 40, giving 40 + 40 + 40 = 120. ZZ is not in the record, yet its
    // empty value takes a full line too.
    pf::Device::current().setSystemVersion("6.1.3");
    auto page = openDisease("<JBMC>冠心病</JBMC><KS>内科</KS>");
    window().layoutIfNeeded();
    EXPECT_EQ(page->detailView()->headerView()->frame().height(), 120);
}

TEST_F(DiseaseMedicinePagesTest, ADiseasePageWithoutANumberAsksForNothing) {
    auto page = openDisease("<JBMC>x</JBMC>", std::nullopt);
    // Pending work is run out first. Otherwise an empty request list could just mean that the
    // request had not been sent yet.
    drain();
    EXPECT_TRUE(op.requestsFor("GetJBXXModel").empty());
    EXPECT_EQ(page->shareView(), nullptr);
    EXPECT_EQ(page->detailView(), nullptr);
    const auto hud = hudState(*page->view());
    // Having no HUD and having one that is not showing are both accepted.
    EXPECT_TRUE(!hud || !hud->showing);
    // The title comes from setJBMC, so it is there even though no reply was ever read.
    EXPECT_EQ(page->title(), "冠心病");
}

TEST_F(DiseaseMedicinePagesTest, TheMedicineHeadShowsItsSetBadgesClosedUp) {
    // Two flags are 1 and one is 0, and nothing in the record raises badge 3. Badges 0 and 2 show,
    // 1 and 3 hide.
    auto page = openMedicine("<YPMC>布洛芬缓释胶囊</YPMC><GC>0.3g*24粒</GC><OTC>1</OTC><SFJY>0</SFJY><XY>1</XY>");
    auto* head = page->headView();
    ASSERT_NE(head, nullptr);
    window().layoutIfNeeded();
    EXPECT_NE(findByText(*head, "布洛芬缓释胶囊"), nullptr);
    EXPECT_NE(findByText(*head, "0.3g*24粒"), nullptr);
    // The title keeps the name given by setYPMC, while the head shows the record's YPMC.
    EXPECT_EQ(page->title(), "布洛芬片");
    EXPECT_FALSE(head->badge(0)->isHidden());
    EXPECT_TRUE(head->badge(1)->isHidden());
    EXPECT_EQ(head->badge(1)->frame().width(), 0);
    EXPECT_FALSE(head->badge(2)->isHidden());
    EXPECT_TRUE(head->badge(3)->isHidden());
    // A hidden badge gives up its gap as well as its width: badge 2 starts 4 points after badge 0,
    // not 8.
    EXPECT_EQ(head->badge(2)->frame().x(), head->badge(0)->frame().maxX() + 4);
    EXPECT_EQ(head->badge(0)->text(), "处");
    EXPECT_EQ(head->badge(2)->text(), "西");
    shoot("medicine-page");
}

TEST_F(DiseaseMedicinePagesTest, MedicineSectionsMoveEverythingBelowThemDown) {
    auto page = openMedicine("<YPMC>布洛芬片</YPMC><CF>(null)</CF><YL>&lt;p&gt;口服，一次1片&lt;/p&gt;&lt;p&gt;一日2次&lt;/p&gt;</YL>"
                             "<MS>白色片</MS>");
    window().layoutIfNeeded();
    // All twelve closed: the rows follow one another under the head, the bottom block 15 under.
    EXPECT_EQ(top(page->titleRow(0)), bottom(page->headView()) + 10);
    // Twelve rows, 0 to 11, make eleven neighbouring pairs.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(top(page->titleRow(i + 1)), bottom(page->titleRow(i))) << i;
    EXPECT_EQ(top(page->bottomView()), bottom(page->titleRow(11)) + 15);
    // The medicine page's fill-in is 87 spaces, where the disease page uses 29.
    EXPECT_EQ(page->textLabel(0)->attributedText()->string(), std::string(87, ' '));

    // These positions with everything closed are the baseline for both the opening and the closing
    // below.
    const double below = top(page->titleRow(3)), bottomTop = top(page->bottomView());
    ASSERT_TRUE(tapRow(page->titleRow(2)));  // 用法用量
    const double text = page->textLabel(2)->frame().height();
    EXPECT_GT(text, 0);
    EXPECT_EQ(top(page->textLabel(2)), bottom(page->titleRow(2)) + 10);
    // Opening adds the text's height plus 10 points above and 10 below it. A text 50 points high
    // would push the row and the bottom block down by 70.
    EXPECT_EQ(top(page->titleRow(3)), below + text + 20);
    EXPECT_EQ(top(page->bottomView()), bottomTop + text + 20);
    shoot("medicine-page-dosage");
    ASSERT_TRUE(tapRow(page->titleRow(2)));
    EXPECT_EQ(top(page->titleRow(3)), below);
    EXPECT_EQ(top(page->bottomView()), bottomTop);

    // 性状, the last, moves only the bottom block.
    dragScroll(*page->backScrollView(), {0, -600});
    advance(1);
    ASSERT_TRUE(tapRow(page->titleRow(11)));
    EXPECT_EQ(top(page->titleRow(11)), bottom(page->titleRow(10)));
    // Under the last section the gap is the bottom block's 15, not the 10 that a following row
    // would get.
    EXPECT_EQ(top(page->bottomView()), bottom(page->textLabel(11)) + 15);
    EXPECT_GE(page->backScrollView()->contentSize().height, bottom(page->bottomView()) + 40);
}

TEST_F(DiseaseMedicinePagesTest, ASectionTheHtmlReaderRefusesShowsThePagesFillInNeverItsMarkup) {
    // A section nested deeper than the HTML reader takes, escaped as the reply carries it.
    std::string deep;
    // The tags are escaped so that the SOAP reply itself stays flat. The nesting of 1000 appears
    // only when the field's text is read as HTML.
    for (int i = 0; i < 1000; ++i) deep += "&lt;div&gt;";
    deep += "概述文字";
    for (int i = 0; i < 1000; ++i) deep += "&lt;/div&gt;";

    auto disease = openDisease("<JBMC>冠心病</JBMC><GS>" + deep + "</GS><BY>病因</BY>");
    window().layoutIfNeeded();
    // Section 0 of the disease page starts open, so no tap is needed here. The medicine sections
    // start closed and need one.
    pf::Label* open = disease->detailView()->textLabel(0);
    EXPECT_EQ(open->attributedText()->string(), std::string(29, ' '));
    // The height limit shows that the label is sized for the short fill-in and not for the refused
    // markup.
    EXPECT_LT(open->frame().height(), 40);
    EXPECT_EQ(top(disease->detailView()->titleRow(1)), bottom(open) + 10);
    shoot("disease-page-refused-section");

    auto medicine = openMedicine("<YPMC>布洛芬片</YPMC><YL>" + deep + "</YL>");
    window().layoutIfNeeded();
    ASSERT_TRUE(tapRow(medicine->titleRow(2)));  // 用法用量
    EXPECT_EQ(medicine->textLabel(2)->attributedText()->string(), std::string(87, ' '));
    EXPECT_LT(medicine->textLabel(2)->frame().height(), 60);
}

TEST_F(DiseaseMedicinePagesTest, EachBottomFactReadsNotYetExactlyWhenItsOwnFieldHasNothing) {
    const char* fields[] = {"ZCFS", "BZ", "YXQ", "GYZZ", "GSMC"};
    const char* nothing[] = {"", "(null)", "<null>", nullptr};
    for (int missing = 0; missing < 5; ++missing) {
        // The kinds of nothing take turns by missing % 4: field 0 is an empty element, 1 holds
        // "(null)", 2 holds "<null>", 3 is left out altogether, and 4 is empty again.
        const char* empty = nothing[missing % 4];
        std::string record;
        for (int i = 0; i < 5; ++i) {
            // Every other field gets its index as its value, such as 值3, so a value landing in the
            // wrong row would be noticed. "<null>" is sent escaped, because raw it would be read
            // as an XML element.
            if (i != missing) record += std::string("<") + fields[i] + ">值" + std::to_string(i) + "</" + fields[i] + ">";
            else if (empty)
                record += std::string("<") + fields[i] + ">" + (std::string(empty) == "<null>" ? "&lt;null&gt;" : empty) +
                          "</" + fields[i] + ">";
        }
        auto page = openMedicine(record);
        for (int i = 0; i < 5; ++i) {
            const std::string shown = page->bottomView()->row(i)->contentLabel()->text();
            EXPECT_EQ(shown, i == missing ? "暂未更新，敬请期待" : "值" + std::to_string(i)) << fields[missing] << " row " << i;
        }
        // Each round leaves its page and runs out the pending work before the next record is
        // scripted.
        ASSERT_TRUE(goBack(window())) << fields[missing];
        drain();
    }
}

TEST_F(DiseaseMedicinePagesTest, CollectingSendsEachPagesKindAndNumber) {
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    op.onJson("InforCollect", R"({"success":true})");
    const struct {
        bool disease;
        const char* kind;
        const char* number;
    } cases[] = {{true, "1", "JB1001"}, {false, "2", "YP10001-1"}};
    for (const auto& c : cases) {
        // Clearing the earlier traffic lets the count of one request below speak for this page
        // alone.
        server.clear();
        // The raw pointer only borrows the page. The shared pointer made inside each branch ends
        // with it, so keep holds the page alive for the checks that follow.
        EncyDetailViewController* page = nullptr;
        std::shared_ptr<pf::ViewController> keep;
        if (c.disease) {
            auto p = openDisease("<JBMC>冠心病</JBMC><IsSC>0</IsSC>");
            page = p.get();
            keep = p;
        } else {
            auto p = openMedicine("<YPMC>布洛芬片</YPMC><IsSC>0</IsSC>");
            page = p.get();
            keep = p;
        }
        ASSERT_TRUE(tap(*page->shareView()->collectButton())) << c.kind;
        // The record starts at IsSC 0, so reaching 1 shows that the reply to the tap has been
        // handled. Only then are the request and the toast looked at.
        ASSERT_TRUE(waitFor([&] { return page->isCollect() == 1; })) << c.kind;
        const auto sent = op.requestsFor("InforCollect");
        ASSERT_EQ(sent.size(), 1u) << c.kind;
        EXPECT_EQ(sent[0].queryItem("XXLB"), c.kind);
        EXPECT_EQ(sent[0].queryItem("XXBH"), c.number);
        EXPECT_EQ(lastToast(), "收藏成功");
        ASSERT_TRUE(goBack(window())) << c.kind;
        drain();
    }
}

TEST_F(DiseaseMedicinePagesTest, AStatusBesideTheRecordIsNotReadAndItsWordsAreNeverTold) {
    // A status with words and no ReturnSuccess, or a refusal's: the replies carry no verdict,
    // the record is the answer and the words are none of the page's.
    for (const std::string& status : {std::string("<Status><ReturnMsg>成功</ReturnMsg></Status>"),
                                      statusBlock(1, "查询失败")}) {
        // The reply is scripted by hand because openDisease always sends a status of 0.
        op.onSoap("GetJBXXModel", soapReply("GetJBXXModel", status + "<JBXXModel><JBMC>高血压</JBMC><GS>概述</GS>"
                                                                     "<IsSC>1</IsSC></JBXXModel>"));
        // Toasts are reset each round, so that one left from before cannot be mistaken for this
        // page's.
        pf::Toast::resetForTesting();
        auto page = std::make_shared<JBBKDetailViewController>();
        page->setJBBH("JB1");
        page->setJBMC("高血压");
        showOver(std::make_shared<pf::ViewController>(), page);
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; })) << status;
        // Work still queued on the main loop is finished first, so a late toast would already be
        // there when the list is expected to be empty.
        pf::OutsideWork::runMainLoopUntilIdle();
        EXPECT_EQ(page->detailView()->nameLabel()->text(), "高血压");
        EXPECT_EQ(page->isCollect(), 1);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{}) << status;
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(DiseaseMedicinePagesTest, AReplyWithoutTheRecordBuildsAnEmptyPage) {
    const struct {
        const char* method;
        const char* record;
    } cases[] = {{"GetJBXXModel", "JBXXModel"}, {"GetYPXXModel", "YPXXModel"}};
    // The disease reply carries a status but no record, and the medicine result is completely
    // empty. In both cases shareView still has to appear.
    for (const auto& c : cases) {
        // A result that holds nothing at all is such a reply as well.
        op.onSoap(c.method, soapReply(c.method, std::string(c.method) == "GetJBXXModel" ? statusBlock(0, "成功") : ""));
        std::shared_ptr<EncyDetailViewController> page;
        if (std::string(c.method) == "GetJBXXModel") {
            auto p = std::make_shared<JBBKDetailViewController>();
            p->setJBBH("JB1");
            page = p;
        } else {
            auto p = std::make_shared<YYBKDetailViewController>();
            p->setYPXXBH("YP1");
            page = p;
        }
        showOver(std::make_shared<pf::ViewController>(), page);
        ASSERT_TRUE(waitFor([&] { return page->shareView() != nullptr; })) << c.method;
        // A missing IsSC counts as not collected.
        EXPECT_EQ(page->isCollect(), 0);
        // The cast picks the checks for the kind of page. Only two kinds are made above, so the
        // other branch can rely on its disease page.
        if (auto* medicine = dynamic_cast<YYBKDetailViewController*>(page.get())) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(medicine->bottomView()->row(i)->contentLabel()->text(), "暂未更新，敬请期待");
            EXPECT_TRUE(medicine->headView()->badge(0)->isHidden());
        } else {
            auto* disease = dynamic_cast<JBBKDetailViewController*>(page.get());
            // No name was set and none arrived, so the label is empty, while the first section
            // still gets its 29-space fill-in.
            EXPECT_EQ(disease->detailView()->nameLabel()->text(), "");
            EXPECT_EQ(disease->detailView()->textLabel(0)->attributedText()->string(), std::string(29, ' '));
        }
    }
}

}  // namespace
