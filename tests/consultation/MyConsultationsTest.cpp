// My consultations (我的咨询) driven as a member uses it, against a loopback consultation
// interface and the dialogue store of a fresh application home; and the consultation row.
#include <gtest/gtest.h>

#include "consultation/QRBMessageTableViewCell.h"
#include "screens/QDCommunicateTableViewCell.h"
#include "drivers/LayoutCheck.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"
#include "tests/consultation/MyConsultationsFixture.h"
#include "tests/support/LabelFit.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;

// Builds one record of the type 8 list. The number n marks the record throughout, so question(1,
// "未评价") carries DQYS D1, ZXBH ZX1 and the name 医生1. SFPJ holds the evaluation as the words the
// row shows, and kind goes out as HFLB, where 0 makes the row read [图片].
pf::Value question(int n, const std::string& evaluated, int kind = 1) {
    const std::string number = std::to_string(n);
    return pf::Value(pf::Dict{{"DQYS", pf::Value("D" + number)},
                              {"ZPURL", pf::Value("")},
                              {"XM", pf::Value("医生" + number)},
                              {"ZXBH", pf::Value("ZX" + number)},
                              {"ZHHFSJ", pf::Value("2016-06-1" + number + " 10:00")},
                              {"HFLB", pf::Value(kind)},
                              {"HFWT", pf::Value("血压偏高怎么办" + number)},
                              {"SFPJ", pf::Value(evaluated)}});
}

// Builds one record of the type 16 list. Here the evaluation is a number in SFPL, 0 or 1, unlike
// the words of a question. ZXBH starts with DH, so a request that names it can be told from one
// about a question. The fixed ZXCS 2 and SJZXFY 20 are what the tests below read back as 共咨询2次 and
// 20元.
pf::Value phone(int n, int evaluated = 0, const std::string& duration = "5分钟") {
    const std::string number = std::to_string(n);
    return pf::Value(pf::Dict{{"ZXYSBH", pf::Value("D" + number)},
                              {"ZPURL", pf::Value("")},
                              {"XM", pf::Value("医生" + number)},
                              {"ZCMC", pf::Value("主任医师")},
                              {"YYMC", pf::Value("浙江省人民医院")},
                              {"ZXCS", pf::Value(2)},
                              {"SJZXSC", pf::Value(duration)},
                              {"SJZXFY", pf::Value(20)},
                              {"SFPL", pf::Value(evaluated)},
                              {"ZXBH", pf::Value("DH" + number)}});
}

TEST_F(MyConsultationsTest, AMemberWithoutConsultationsHearsSoOnEachPageHeOpens) {
    auto& s = open();
    // One request of type 8 is enough for an empty answer. The exact count also shows that opening
    // the screen does not ask twice.
    ASSERT_TRUE(waitFor([&] { return requestsOfType("8").size() == 1; }));
    drain();
    EXPECT_EQ(lastToast(), "还未有咨询记录");
    // The free questions are asked ten to a page, counted from page 1. The failed-page test below
    // depends on that size when it answers ten records out of twelve.
    const pf::Value sent = params(requestsOfType("8")[0], ConfigKey::kCipherConsultQuestions);
    EXPECT_EQ(sent.text("HYBH"), kConsultationsMember);
    EXPECT_EQ(sent.text("PageIndex"), "1");
    EXPECT_EQ(sent.text("PageSize"), "10");
    EXPECT_EQ(sent.text("SFJS"), "0");

    // The next page is expected to say the same words, so the toasts are cleared first. Otherwise
    // the one from the first page would satisfy the check.
    pf::Toast::resetForTesting();
    ASSERT_TRUE(page("图文咨询"));
    // No wait for an answer is needed here: this page lists the stored dialogues, and page() has
    // already drained the main queue.
    EXPECT_EQ(lastToast(), "还未有咨询记录");
    EXPECT_EQ(s.selectIndex(), 1);

    pf::Toast::resetForTesting();
    ASSERT_TRUE(page("电话咨询"));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "还未有咨询记录";
    }));
    EXPECT_EQ(requestsOfType("16").size(), 1u);
    // The phone page is asked once, whatever came back; the free page again until it had a list.
    ASSERT_TRUE(page("免费咨询"));
    // The visit to the free page in between makes this a real change of page, not a tap on the
    // button that is already chosen.
    ASSERT_TRUE(page("电话咨询"));
    drain();
    EXPECT_EQ(requestsOfType("16").size(), 1u);
    shoot("MyConsultations-empty");
}

TEST_F(MyConsultationsTest, TwentyFivePhoneConsultationsComeAsTwentyThenFiveThenAllLoaded) {
    // The answer is worked out from the page asked: page 1 gives records 1 to 20, page 2 gives 21
    // to 25. Both report the same total of 25, which is how the screen can tell that more is to
    // come after the first twenty.
    answer("16", [](const RecordedRequest& r) {
        const pf::Value p = params(r, ConfigKey::kCipherConsultPhoneList);
        const int first = p.text("PageIndex") == "2" ? 21 : 1;
        const int count = first == 21 ? 5 : 20;
        pf::Array items;
        for (int i = 0; i < count; ++i) items.push_back(phone(first + i));
        return recordsReply(25, "DHZXList", std::move(items));
    });
    auto& s = open();
    ASSERT_TRUE(page("电话咨询"));
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 20; }));
    drain();
    // The phone list asks for twenty at a time, where the free questions ask for ten.
    EXPECT_EQ(params(requestsOfType("16")[0], ConfigKey::kCipherConsultPhoneList).text("PageSize"), "20");
    // SJZXFY arrives as the bare number 20; the model already holds it with its unit.
    EXPECT_EQ(s.rightArr()[0]->dMoenyInfoStr(), "20元");

    pullUp(*s.rightTableView());
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 25; }));
    EXPECT_EQ(params(requestsOfType("16")[1], ConfigKey::kCipherConsultPhoneList).text("PageIndex"), "2");
    drain();

    // The third pull has nothing left to fetch, as 25 rows are held and the total is 25. The
    // toasts are cleared so that the words checked belong to this pull.
    pf::Toast::resetForTesting();
    pullUp(*s.rightTableView());
    drain();
    EXPECT_EQ(lastToast(), "已经是全部数据了");
    // Still two requests, so the words about all data came from the screen's own count and not
    // from an empty third page.
    EXPECT_EQ(requestsOfType("16").size(), 2u);
    // Scrolled to the end, the second page's last rows show under the first page's.
    const auto shown = textsIn(*s.rightTableView());
    // The row joins name and title with two spaces, so the expected strings must keep both.
    // Doctors 23 and 25 exist only on the second page.
    for (const char* name : {"医生23  主任医师", "医生25  主任医师"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
}

TEST_F(MyConsultationsTest, APullWhileAPageLoadsAsksNothingMoreAndAFailedPageIsAskedAgain) {
    pf::Array first;
    // Ten records against a total of twelve leave two for a second page; with a total of ten the
    // pull below would have nothing to ask for.
    for (int i = 1; i <= 10; ++i) first.push_back(question(i, "未评价"));
    answer("8", recordsReply(12, "TWZXList", first));
    auto& s = open();
    ASSERT_TRUE(waitFor([&] { return s.leftArr().size() == 10; }));
    drain();
    ReplyGate gate;
    // From here an answer waits until the gate is released, and its body is not JSON. The first
    // part keeps page 2 loading for as long as the test needs, the second makes it fail when it
    // comes.
    op.onJson(kWebApi, gate.hold({"not json"}));
    pullUp(*s.leftTableView());
    // The second pull may only be made once the first one's request has reached the server; before
    // that it would not be a pull during a load. The two requests counted are page 1 and page 2.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor(kWebApi).size() == 2; }));
    pullUp(*s.leftTableView());
    drain();
    // The answer must be let go before the wait for the footer, which keeps turning until its
    // request has ended.
    gate.release();
    ASSERT_TRUE(waitFor([&] {
        drain();
        return !s.leftTableView()->refreshFooter()->isRefreshing();
    }));
    drain();
    EXPECT_EQ(lastToast(), "网络不给力");
    // The pull made during the load was dropped, not queued: the failure of page 2 sent nothing
    // further.
    EXPECT_EQ(op.requestsFor(kWebApi).size(), 2u);
    EXPECT_EQ(params(op.requestsFor(kWebApi).back(), ConfigKey::kCipherConsultQuestions).text("PageIndex"), "2");
}

TEST_F(MyConsultationsTest, ARefusalShowsTheServersTextAndAFailedExchangeTheNetworkText) {
    // Each case gives a name for the failure message, the body, the HTTP status and the toast
    // expected. The first two bodies bring a text of their own and the screen shows it; the others
    // bring none, and the network text stands in.
    const FailedAnswer cases[] = {
        {"refused", refused("账号异常"), 200, "账号异常"},
        {"no list", R"({"ReturnSuccess":0,"ReturnMsg":"暂无数据","ResultList":[]})", 200, "暂无数据"},
        // Without a text of its own a refusal says the network text, never an empty toast.
        {"refused without a text", R"({"ReturnSuccess":1})", 200, "网络不给力"},
        {"no list without a text", R"({"ReturnSuccess":0,"ResultList":[]})", 200, "网络不给力"},
        {"server error", "", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        // open() returns as soon as there is a toast, so one left from the case before would end
        // its wait before the new answer had come.
        pf::Toast::resetForTesting();
        // This answers whatever type is asked, so the one call covers both a refusal with status
        // 200 and the empty body with status 500.
        op.onJson(kWebApi, c.body, c.status);
        open();
        ASSERT_TRUE(waitFor([&] { return !lastToast().empty(); })) << c.name;
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_TRUE(screen->leftArr().empty()) << c.name;
    }
}

TEST_F(MyConsultationsTest, DeletingAskedByALongPressKeepsTheRowOnCancelAndDeletesOnConfirm) {
    answer("8", recordsReply(2, "TWZXList", {question(1, "未评价"), question(2, "已评价")}));
    // The two dialogues differ by 1000000 ms, D8 being the later one. That puts D8 at row 0 of the
    // dialogue page, which decides below which of them is deleted.
    storeDialogue("D7", "您好", 1465956000000);
    storeDialogue("D8", "请按时服药", 1465957000000);
    auto& s = open();
    ASSERT_TRUE(waitFor([&] { return s.leftArr().size() == 2; }));
    drain();
    // Looks the cell up anew on each call, because a deletion moves the rows and an older pointer
    // could stand for another row. It returns false when the table has no cell there, so the
    // caller's ASSERT stops the test.
    auto pressRow = [&](pf::TableView& table, int row) {
        auto* cell = table.cellForRowAtIndexPath(pf::IndexPath{0, row}).get();
        return cell && longPress(*cell, 1.0);
    };

    // A web consultation: 取消 keeps it, 确定 sends type 21 "T" and removes the row.
    ASSERT_TRUE(pressRow(*s.leftTableView(), 0));
    EXPECT_EQ(dialogMessage(), "确定要删除此条信息吗？");
    ASSERT_TRUE(tapDialogButton("取消"));
    drain();
    EXPECT_EQ(s.leftArr().size(), 2u);
    // Until the question is confirmed nothing may reach the server, so the count is checked as
    // well as the rows.
    EXPECT_TRUE(requestsOfType("21").empty());
    ASSERT_TRUE(pressRow(*s.leftTableView(), 0));
    ASSERT_TRUE(tapDialogButton("确定"));
    // The row leaves only after the server has answered, hence the wait instead of a plain check.
    ASSERT_TRUE(waitFor([&] { return s.leftArr().size() == 1; }));
    // The number and the kind travel as plain query items, not within the parameters that params()
    // reads. Row 0 was question 1, so the number is ZX1.
    EXPECT_EQ(requestsOfType("21")[0].queryItem("ZXBH"), "ZX1");
    EXPECT_EQ(requestsOfType("21")[0].queryItem("ZXLB"), "T");
    drain();
    EXPECT_EQ(lastToast(), "删除成功");

    // A dialogue: 取消 leaves the store alone, 确定 removes the whole dialogue, asking nothing.
    ASSERT_TRUE(page("图文咨询"));
    ASSERT_EQ(s.middleArr().size(), 2u);
    EXPECT_EQ(s.middleArr()[0].sessionId, "D8");  // newest first
    ASSERT_TRUE(pressRow(*s.middleTableView(), 0));
    ASSERT_TRUE(tapDialogButton("取消"));
    drain();
    // The store itself is read again, since the screen's array alone would not show whether the
    // dialogue was still kept.
    EXPECT_EQ(IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH(kConsultationsMember).size(), 2u);
    ASSERT_TRUE(pressRow(*s.middleTableView(), 0));
    ASSERT_TRUE(tapDialogButton("确定"));
    // Draining is enough: this deletion takes place in the local store and waits for no server.
    drain();
    EXPECT_EQ(s.middleArr().size(), 1u);
    const auto left = IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH(kConsultationsMember);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].sessionId, "D7");
    // The one request of type 21 is still that of the web consultation, so deleting the dialogue
    // sent none.
    EXPECT_EQ(requestsOfType("21").size(), 1u);
}

TEST_F(MyConsultationsTest, APhoneRowIsDeletedOnTheFirstTapAndARefusalKeepsIt) {
    answer("16", recordsReply(2, "DHZXList", {phone(1), phone(2)}));
    // The server's text 删除失败了 differs from the toast awaited below, 删除失败. The test can therefore
    // tell that the screen uses words of its own for a refused deletion.
    answer("21", refused("删除失败了"));
    auto& s = open();
    ASSERT_TRUE(page("电话咨询"));
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 2; }));
    drain();
    // Finds the delete button of a row by its present cell, or nullptr when there is no cell of
    // the expected class. It is called again for each tap, as the row may have been given another
    // cell.
    auto deleteButton = [&](int row) {
        auto* cell = dynamic_cast<QRBMyQuestionTableViewCell*>(s.rightTableView()->cellForRowAtIndexPath({0, row}).get());
        return cell ? cell->ddeleBtn() : nullptr;
    };
    ASSERT_NE(deleteButton(0), nullptr);
    EXPECT_EQ(deleteButton(0)->titleForState(pf::ControlState::Normal), "删除记录");
    pf::Toast::resetForTesting();
    ASSERT_TRUE(tap(*deleteButton(0)));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "删除失败";
    }));
    EXPECT_EQ(s.rightArr().size(), 2u);
    // ZXLB D marks a phone consultation, where the web consultation above sent T. Both kinds share
    // request type 21, so this letter and the number are what tell them apart.
    EXPECT_EQ(requestsOfType("21")[0].queryItem("ZXLB"), "D");
    EXPECT_EQ(requestsOfType("21")[0].queryItem("ZXBH"), "DH1");

    // The same row is tapped again with an accepting answer, which shows that the refusal left the
    // row usable.
    answer("21", kDeleted);
    ASSERT_TRUE(tap(*deleteButton(0)));
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 1; }));
    // dZXFWFS holds the record's ZXBH here. DH1 was at row 0, so DH2 is the one left.
    EXPECT_EQ(s.rightArr()[0]->dZXFWFS(), "DH2");
}

TEST_F(MyConsultationsTest, AQuestionReopensReadOnlyTurnsEvaluatedWithoutAFetchAndTheOpenConsultationStays) {
    answer("8", recordsReply(1, "TWZXList", {question(1, "未评价", 0)}));
    auto& d = pf::UserDefaults::standard();
    // These two values describe an open consultation ZX77 that has nothing to do with the row.
    // Looking at an old question must not write over them, or the member would lose the way back
    // into the open one.
    d.setObject(pf::Value("0"), "isConsulting");
    d.setObject(pf::Value("ZX77"), "Doctor_ZXBH");
    auto& s = open();
    ASSERT_TRUE(waitFor([&] { return s.leftArr().size() == 1; }));
    drain();
    auto* row = dynamic_cast<QDCommunicateTableViewCell*>(s.leftTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->questionLabel()->text(), "[图片]");  // HFLB 0: the latest reply is a picture
    EXPECT_EQ(row->stateLabel()->text(), "未评价");
    shoot("MyConsultations-questions");

    ASSERT_TRUE(selectRow(*s.leftTableView(), pf::IndexPath{0, 0}));
    drain();
    auto* consult = dynamic_cast<QRBConsultDoctorViewController*>(visibleController(window()));
    ASSERT_NE(consult, nullptr);
    EXPECT_EQ(consult->doctorZXBH(), "ZX1");
    // A value of 1 together with the hidden input bar is the read-only state, in contrast to the
    // "0" stored for ZX77.
    EXPECT_EQ(consult->isConsulting(), 1);
    EXPECT_TRUE(consult->isInputViewHidden());

    // Evaluated in there (its evaluation screen reports the success to it): the row reads
    // 已评价 at once, with no new fetch.
    consult->evalutionSuccess();
    // The history request has to be out before the screen is popped; otherwise there could be no
    // late reply for the wait below to let in.
    ASSERT_TRUE(waitFor([&] { return !requestsOfType("11").empty(); }));
    goBack(window());
    drain();
    // The condition is never true, so this only lets the time pass, and its result is ignored on
    // purpose.
    waitFor([] { return false; }, 0.3);  // a late reply of the popped screen
    drain();
    // The cell is fetched again, because the earlier pointer may no longer be the one showing this
    // row.
    row = dynamic_cast<QDCommunicateTableViewCell*>(s.leftTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->stateLabel()->text(), "已评价");
    EXPECT_EQ(requestsOfType("8").size(), 1u);
    EXPECT_EQ(d.stringForKey("isConsulting"), "0");
    EXPECT_EQ(d.stringForKey("Doctor_ZXBH"), "ZX77");
}

// A consultation no doctor has answered carries no doctor in the member's list (DQYS
// absent): its evaluation has nobody to name, the member is told so, and nothing is sent in
// a doctor's place.
TEST_F(MyConsultationsTest, AQuestionWithoutItsDoctorSendsNoEvaluation) {
    pf::Value unanswered = question(1, "未评价");
    // The key is removed and not set to an empty string, since the case in question is a record in
    // which DQYS is absent.
    unanswered.dict()->erase("DQYS");
    answer("8", recordsReply(1, "TWZXList", {unanswered}));
    answer("11", R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"Recordcount":1,"Iswork":1,"SFJS":"1",)"
                 R"("ZXXXList":[{"JLXH":"J1","ZXBH":"ZX1","YHLB":"0","HFLB":"1","HFWT":"头晕怎么办",)"
                 R"("HFSJ":"/Date(1700000000000)/","XM":"张伟","ZPURL":""}]}]})");
    // An evaluation would be accepted if it were sent. That no request of type 12 exists at the
    // end is therefore the screen's decision, not the lack of an answer.
    answer("12", R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})");
    auto& s = open();
    ASSERT_TRUE(waitFor([&] { return s.leftArr().size() == 1; }));
    drain();
    ASSERT_TRUE(selectRow(*s.leftTableView(), pf::IndexPath{0, 0}));
    drain();
    auto* consult = dynamic_cast<QRBConsultDoctorViewController*>(visibleController(window()));
    ASSERT_NE(consult, nullptr);
    // The evaluation row comes after the history and stands last. The check for an empty list must
    // come first, as back() on an empty container is undefined.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return !consult->dataSource().empty() && consult->dataSource().back()->message()->showEvaluateButton();
    }));
    advance(1);  // the loading indicator over the list has gone
    drain();
    auto& table = *consult->tableView();
    // Laying the table out first brings its rows up to date. The evaluation row is then found as
    // the last one, and it must be in sight before its button can be tapped.
    table.layoutIfNeeded();
    const pf::IndexPath last{0, table.numberOfRowsInSection(0) - 1};
    ASSERT_TRUE(swipeRowIntoSight(table, last));
    auto cell = std::dynamic_pointer_cast<QRBMessageTableViewCell>(table.cellForRowAtIndexPath(last));
    ASSERT_TRUE(cell);
    // Counted just before the tap, as the list was already asked once when it opened. Only a
    // request beyond these belongs to the search for the doctor.
    const std::size_t listsAsked = requestsOfType("8").size();
    ASSERT_TRUE(tap(*cell->evaluateButton()));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "暂时无法评价，请稍后再试";
    }));
    EXPECT_GT(requestsOfType("8").size(), listsAsked) << "the list asked who answered";
    EXPECT_EQ(visibleController(window()), consult);
    EXPECT_TRUE(requestsOfType("12").empty());
}

TEST_F(MyConsultationsTest, APhoneRowShowsItsWholeCountDurationAndFeeOnA320PointPhone) {
    // The 120分钟 row is the tight case for the width. One row is evaluated and one is not, so both
    // looks of the button are laid out beside the texts.
    answer("16", recordsReply(2, "DHZXList", {phone(1, 0, "15分钟"), phone(2, 1, "120分钟")}));
    auto& s = open();
    ASSERT_TRUE(page("电话咨询"));
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 2; }));
    drain();
    window().layoutIfNeeded();
    for (const char* text : {"共咨询2次", "咨询时长:15分钟", "咨费:20元", "咨询时长:120分钟"}) {
        auto* label = dynamic_cast<pf::Label*>(findByText(window(), text));
        ASSERT_NE(label, nullptr) << text;
        EXPECT_TRUE(showsWholeText(*label)) << text << " in " << label->bounds().width();
        // A label could also show its whole text by shrinking it. The point size used for drawing
        // must still be 15, which rules that out.
        EXPECT_EQ(label->fontForDrawing().pointSize(), 15) << text;
    }
    advance(3);  // the first page's toast has gone
    drain();
    shoot("MyConsultations-phone-320");
}

TEST_F(MyConsultationsTest, APhoneRowOpensTheDoctorAndItsEvaluationTurnsItEvaluatedOnlyOnSuccess) {
    answer("16", recordsReply(2, "DHZXList", {phone(1), phone(2, 1)}));
    auto& s = open();
    ASSERT_TRUE(page("电话咨询"));
    ASSERT_TRUE(waitFor([&] { return s.rightArr().size() == 2; }));
    drain();

    // SFPL 1: already evaluated, its button does nothing.
    auto* second = dynamic_cast<QRBMyQuestionTableViewCell*>(s.rightTableView()->cellForRowAtIndexPath({0, 1}).get());
    ASSERT_NE(second, nullptr);
    // The tap itself must succeed; only its effect is missing, so the list stays in front.
    ASSERT_TRUE(tap(*second->dEvaluateBtn()));
    drain();
    EXPECT_EQ(visibleController(window()), &s);

    auto* first = dynamic_cast<QRBMyQuestionTableViewCell*>(s.rightTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(tap(*first->dEvaluateBtn()));
    drain();
    // The leading :: names the global ViewController, the evaluation screen, and not the
    // platform's pf::ViewController.
    auto* evaluation = dynamic_cast<::ViewController*>(visibleController(window()));
    ASSERT_NE(evaluation, nullptr);
    EXPECT_EQ(evaluation->ZXBH(), "DH1");
    EXPECT_EQ(evaluation->YSBH(), "D1");
    EXPECT_EQ(evaluation->ZXLB(), "D");
    // A refused evaluation leaves the row as it was; an accepted one turns it 已评价.
    answer("12", refused("评价失败"));
    // The word 提交 is tapped twice: first the button on the screen, which brings up a question,
    // then the button in that dialogue, which sends.
    ASSERT_TRUE(tapButton("提交"));
    ASSERT_TRUE(tapDialogButton("提交"));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "评价失败";
    }));
    // SFPL came as the number 0 and is held as the string "0". It must not change before the
    // server accepts.
    EXPECT_EQ(s.rightArr()[0]->dEvaluateStr(), "0");
    answer("12", R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})");
    ASSERT_TRUE(tapButton("提交"));
    ASSERT_TRUE(tapDialogButton("提交"));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return s.rightArr()[0]->dEvaluateStr() == "1";
    }));
    advance(3);
    drain();
    EXPECT_EQ(visibleController(window()), &s);

    // Selecting the row leads to the doctor, whereas its button led to the evaluation; the two
    // must stay separate.
    ASSERT_TRUE(selectRow(*s.rightTableView(), pf::IndexPath{0, 0}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QDExpertDetailViewController");
}

// The consultation row.

class ConsultationRowTest : public AppTest {
protected:
    // Gives a fresh row, 320 wide and 70 high, laid out at once so that its labels have frames.
    // Tests take a new one for each use of the row, because the loaders fill the same labels in
    // different ways.
    std::shared_ptr<QDCommunicateTableViewCell> cell() {
        auto c = std::make_shared<QDCommunicateTableViewCell>(pf::TableViewCellStyle::Default, "row");
        c->setFrame(pf::Rect(0, 0, 320, 70));
        c->layoutIfNeeded();
        return c;
    }
};

// The two loaders fill the labels the other way round. loadMessageModel puts the message in
// nameLabel and the doctor's line in questionLabel; loadDialogueModel puts the doctor's name in
// nameLabel and the message in questionLabel.
TEST_F(ConsultationRowTest, APictureReadsAsPictureAndFacesAreDrawnInTheText) {
    // The content of the picture is itself a face code. The type must be looked at before the
    // faces are, or the row would draw a face where [图片] belongs.
    IMMessageObject picture = dialogueMessage("D7", "f001", 1465956000000, IMMessageTypeImage);
    IMMessageObject faces = dialogueMessage("D7", "您好f001", 1465956000000);
    auto mine = cell();
    mine->loadMessageModel(picture);
    EXPECT_EQ(mine->nameLabel()->text(), "[图片]");
    EXPECT_FALSE(mine->nameLabel()->attributedText());
    EXPECT_EQ(mine->questionLabel()->text(), "心内科 | 陈志明 主任医师");
    EXPECT_TRUE(mine->stateLabel()->isHidden());
    auto home = cell();
    home->loadDialogueModel(picture);
    EXPECT_EQ(home->questionLabel()->text(), "[图片]");
    EXPECT_EQ(home->nameLabel()->text(), "陈志明");

    home->loadDialogueModel(faces);
    ASSERT_TRUE(home->questionLabel()->attributedText());
    // A face is drawn as an attachment within the text, so counting the runs that have one counts
    // the faces: 您好f001 gives one.
    int faceCount = 0;
    for (const auto& run : home->questionLabel()->attributedText()->runs())
        if (run.attributes.attachment) ++faceCount;
    EXPECT_EQ(faceCount, 1);
    // rfind with position 0 is a test for the beginning of the string: the words before the face
    // are kept in their place.
    EXPECT_EQ(home->questionLabel()->attributedText()->string().rfind("您好", 0), 0u);
}

TEST_F(ConsultationRowTest, TheHomesLatestMessageShowsBothItsLines) {
    // A message of three lines at the faces' type: its first two are drawn, the second
    // ending in an ellipsis, not only the first.
    auto window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto home = cell();
    window->addSubview(home);
    home->loadDialogueModel(dialogueMessage("D7", "您好，血压记录我看过了，晚饭后再测一次发给我f001", 1465956000000));
    window->layoutIfNeeded();
    const pf::Label& text = *home->questionLabel();
    ASSERT_TRUE(text.attributedText());
    // Measures the text at the label's own width with a limit of two lines. The count still tells
    // how many lines the whole text needs, which is why it can exceed 2, while the height is that
    // of the two lines allowed.
    const auto two = pf::TextMeasure::wrappedLines(*text.attributedText(), text.font(), text.bounds().width(), 2);
    ASSERT_GT(two.count, 2);
    // The first check asks that the label takes the height of both lines, with 0.01 allowed for
    // rounding. The second asks that this height fits into the label's frame.
    EXPECT_GE(text.textRectForBounds(text.bounds()).height(), two.height - 0.01);
    EXPECT_LE(two.height, text.bounds().height());
    for (const auto& finding : pf::driver::checkLayout(*window)) {
        // The layout check reports on the whole window, so only a finding about this text is
        // looked at. Its detail must speak of 2 lines shown.
        if (finding.text == text.attributedText()->string()) {
            EXPECT_NE(finding.detail.find("shows 2 in"), std::string::npos) << pf::driver::describeFinding(finding);
        }
    }
}

// Counts the calls and ignores the model and the row, as the test asks only how often a press is
// reported.
struct PressRecorder : DeleteCommunicateCellDelegate {
    int calls = 0;
    void deleteCommunicateWithModel(const QRBDoctorQuestionModel&, const pf::IndexPath&) override { ++calls; }
};

TEST_F(ConsultationRowTest, ALongPressAsksOnceAndNotOnTheHomesRows) {
    auto window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto recorder = std::make_shared<PressRecorder>();
    auto question = std::make_shared<QRBDoctorQuestionModel>();
    question->setDpositionStr(std::string("ZX1"));
    auto q = cell();
    window->addSubview(q);
    q->setDelegate(recorder);
    q->loadDataWithModel(question, pf::IndexPath{0, 0});
    ASSERT_TRUE(longPress(*q, 1.5));
    EXPECT_EQ(recorder->calls, 1);  // once, when recognised; not again when the finger lifts

    int asked = 0;
    auto home = cell();
    window->addSubview(home);
    // The home's row is given a deletion block as well. What keeps the press without effect is
    // loadDialogueModel, not the lack of a block.
    home->deleteIMMessageIndexPathRow(3, [&](int) { ++asked; });
    home->loadDialogueModel(dialogueMessage("D7", "您好", 1465956000000));
    longPress(*home, 1.0);
    EXPECT_EQ(asked, 0);
    auto mine = cell();
    window->addSubview(mine);
    // Starts at a value that no row has, so that 3 can only have come through the block from the
    // number passed along with it.
    int row = -1;
    mine->deleteIMMessageIndexPathRow(3, [&](int r) { row = r; });
    mine->loadMessageModel(dialogueMessage("D7", "您好", 1465956000000));
    ASSERT_TRUE(longPress(*mine, 1.0));
    EXPECT_EQ(row, 3);
}

}  // namespace
