// The device screens where a key is given to a member chosen in the family's member list:
// the binding that follows the choice, against a loopback operator and the real member store.
#include "family/FamilyMemberListVC.h"
#include "tests/devices/DeviceScreenTestSupport.h"

using namespace pf::test;

namespace {

// Follows a key from the tap on an empty slot, through the member list, to the HY_BindSn request
// and the screen that results. The confirmation screen collects its choices and sends them when 确定
// is tapped, one request for each key, while the detail screen binds as soon as the member is
// chosen. The stub's reply decides between success, refusal and failure, and the tests check the
// button, the slot, the toast and the stack. Time is advanced by hand, because the return to the
// catalogue comes a while after the success toast.
class DeviceMemberChoiceTest : public devicetest::DeviceScreenTest {
protected:
    // Chooses in the member list that a slot tap opened: the holder ("自己") or a row.
    void choose(int row) {
        // The list must already be the front screen, so callers tap a slot and drain before they
        // call this. A failed ASSERT ends this helper and not the test.
        auto* list = front<FamilyMemberListVC>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) >= 1; }));
        // A negative number stands for the holder, who has a button of their own and no row.
        if (row < 0) {
            ASSERT_TRUE(tap(*list->meselfButton()));
        } else {
            ASSERT_TRUE(selectRow(*list->tableView(), pf::IndexPath::forRow(row, 0)));
        }
        drain();
    }
};

TEST_F(DeviceMemberChoiceTest, TwoChosenKeysBindAtOnceAndGoBackToTheOneCatalogue) {
    // The binds are answered once the test has seen the button held while they are out.
    ReplyGate gate;
    op.onSoap("HY_BindSn", gate.hold({soapReply("HY_BindSn", returnFields(0, "绑定成功"))}));
    auto catalogue = std::make_shared<QDEquipmentViewController>();
    auto confirm = openForDevice<ConfirmConnectViewController>(0, "A22316050012", catalogue);
    // Nothing is chosen yet, so there is nothing to bind.
    EXPECT_FALSE(confirm->relieveButton()->isEnabled());
    ASSERT_TRUE(tap(confirm->slot(1)->personImage()));
    drain();
    choose(-1);  // 自己
    ASSERT_TRUE(tap(confirm->slot(2)->personImage()));
    drain();
    choose(0);  // 李华
    // The label joins name and member number with a space and a line break; the holder's number is
    // 0.
    EXPECT_EQ(confirm->slot(1)->nameLabel().text(), "自己 \n0");
    EXPECT_EQ(confirm->slot(2)->nameLabel().text(), "李华 \nM1");
    shoot("devices-confirm-chosen");
    ASSERT_TRUE(tapButton("确定"));
    // The button must go off with the tap itself, before any request is seen, or a second tap
    // could send the keys twice.
    EXPECT_FALSE(confirm->relieveButton()->isEnabled());
    // Both requests are out while the gate still holds their replies, which shows that the second
    // does not wait for the first to be answered.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("HY_BindSn").size() == 2; }));
    EXPECT_FALSE(confirm->relieveButton()->isEnabled());
    gate.release();
    ASSERT_TRUE(waitFor([&] { return lastToast() == "绑定成功"; }));
    drain();
    // Both keys are bound: 确定 right after sends nothing again.
    EXPECT_FALSE(confirm->relieveButton()->isEnabled());
    // The result is ignored on purpose, because the button is disabled; what counts is that the
    // number of requests stays at 2.
    tapButton("确定");
    drain();
    EXPECT_EQ(op.requestsFor("HY_BindSn").size(), 2u);
    const auto binds = op.requestsFor("HY_BindSn");
    std::vector<std::string> keys;
    for (const auto& r : binds) {
        const std::string b = r.bodyText();
        // The tag is six characters long, so the one character after it is the key: <AJBM>2 gives
        // 2.
        keys.push_back(b.substr(b.find("<AJBM>") + 6, 1));
        // HYBH, CYBH, CYGX, SHJ, SN, AJBM, CPID, GYSBH, SBLX in this order.
        std::size_t at = 0;
        // Each search starts at the previous match, so an element that comes too early is not
        // found and the check fails. <SHJ is left open to match the tag in whatever form it ends,
        // while the last three entries also fix the values.
        for (const char* e : {"<HYBH>", "<CYBH>", "<CYGX>", "<SHJ", "<SN>", "<AJBM>", "<CPID>4<", "<GYSBH>5<",
                              "<SBLX>1<"}) {
            const auto found = b.find(e, at);
            ASSERT_NE(found, std::string::npos) << e;
            at = found;
        }
    }
    // The two requests may arrive in either order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2"}));
    advance(2.0);
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"QDEquipmentViewController"}));
    // The catalogue asked for the list when it first showed, and asks again after the return so
    // that the new binding appears.
    EXPECT_TRUE(waitFor([&] { return op.requestsFor("GetHY_BindList").size() == 2; }));
}

TEST_F(DeviceMemberChoiceTest, ARefusedBindLeavesTheConfirmationWithItsChoice) {
    op.onSoap("HY_BindSn", soapReply("HY_BindSn", returnFields(1, "该按键已绑定其他用户")));
    auto confirm = openForDevice<ConfirmConnectViewController>(1, "G1");
    ASSERT_TRUE(tap(confirm->slot(1)->personImage()));
    drain();
    choose(0);
    ASSERT_TRUE(tapButton("确定"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "该按键已绑定其他用户"; }));
    // A device with a single key sends an empty AJBM instead of a number.
    EXPECT_EQ(op.sent("HY_BindSn", "AJBM"), "");
    // The same wait after a success brings the catalogue back, so still being on the confirmation
    // here shows that no return was scheduled.
    advance(2.0);
    drain();
    EXPECT_EQ(stack().back(), "ConfirmConnectViewController");
    EXPECT_EQ(confirm->slot(1)->nameLabel().text(), "李华 \nM1");
    EXPECT_TRUE(confirm->relieveButton()->isEnabled());
}

TEST_F(DeviceMemberChoiceTest, OneKeyOfTwoNotBoundIsToldNeverAsABindingThatSucceeded) {
    // The first bind gets no answer; the second is bound.
    int binds = 0;
    op.onSoap("HY_BindSn", [&binds](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        // The counter rises with each request: the first gets status 500, the second and the later
        // retry succeed.
        if (binds++ == 0) return OperatorStub::Reply{"", 0, 500};
        return OperatorStub::Reply{soapReply("HY_BindSn", returnFields(0, "绑定成功"))};
    });
    auto catalogue = std::make_shared<QDEquipmentViewController>();
    auto confirm = openForDevice<ConfirmConnectViewController>(0, "A22316050012", catalogue);
    ASSERT_TRUE(tap(confirm->slot(1)->personImage()));
    drain();
    choose(-1);
    ASSERT_TRUE(tap(confirm->slot(2)->personImage()));
    drain();
    choose(0);
    // toastTexts keeps earlier toasts too, so only those added after this point are examined.
    const std::size_t before = toastTexts().size();
    ASSERT_TRUE(tapButton("确定"));
    // The button was off while the binds were out; its return marks the end of the attempt.
    ASSERT_TRUE(waitFor([&] { return confirm->relieveButton()->isEnabled(); }));
    drain();
    const auto told = toastTexts();
    const std::vector<std::string> shown(told.begin() + std::ptrdiff_t(before), told.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "网络不给力"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "绑定成功"), shown.end());
    advance(2.0);
    drain();
    EXPECT_EQ(stack().back(), "ConfirmConnectViewController");
    // The retry sends only the key left unbound, and then the binding is a success.
    const std::string bound = op.requestsFor("HY_BindSn")[1].bodyText();
    ASSERT_TRUE(tapButton("确定"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "绑定成功"; }));
    const auto sent = op.requestsFor("HY_BindSn");
    ASSERT_EQ(sent.size(), 3u);
    const auto keyOf = [](const std::string& body) { return body.substr(body.find("<AJBM>") + 6, 1); };
    // If key 2 was bound, the third request has to carry key 1.
    EXPECT_NE(keyOf(sent[2].bodyText()), keyOf(bound)) << "a bound key was sent again";
}

TEST_F(DeviceMemberChoiceTest, BindingAFreeKeyInTheDetailFreesItAgainWhenRefused) {
    for (int outcome : {0, 1, 2}) {  // refused, failed, bound
        const bool refused = outcome < 2;
        if (outcome == 1) op.onSoap("HY_BindSn", "", 500);
        else op.onSoap("HY_BindSn", soapReply("HY_BindSn", refused ? returnFields(1, "该按键已绑定其他用户")
                                                                   : returnFields(0, "绑定成功")));
        auto catalogue = std::make_shared<QDEquipmentViewController>();
        auto detail = openForDevice<QDEquipmentDetailViewController>(2, "D1", catalogue);
        EXPECT_EQ(detail->bottomView()->rowCount(), 4u);
        ASSERT_TRUE(tap(detail->onePersonView()->personImage()));
        drain();
        choose(-1);
        // Any toast ends the wait, which works because the previous round cleared its own.
        ASSERT_TRUE(waitFor([&] { return !lastToast().empty(); }));
        drain();
        EXPECT_EQ(lastToast(), outcome == 0 ? "该按键已绑定其他用户" : outcome == 1 ? "网络不给力" : "绑定成功");
        EXPECT_EQ(op.sent("HY_BindSn", "AJBM"), "");
        EXPECT_EQ(op.sent("HY_BindSn", "CPID"), "5");
        // The model is checked after the reply: a refusal or failure must leave the key free, with
        // neither person nor picture, while a success keeps the holder's number 0.
        EXPECT_EQ(detail->model().firstPerson, refused ? "" : "0");
        EXPECT_EQ(detail->model().firstPersonImageURL, refused ? "" : "http://photos.example/me.png");
        advance(2.0);
        drain();
        // A bound key leads back to the catalogue alone; otherwise the detail stays on top of it,
        // which makes two.
        EXPECT_EQ(stack().back(), refused ? "QDEquipmentDetailViewController" : "QDEquipmentViewController");
        EXPECT_EQ(stack().size(), refused ? 2u : 1u);
        // Without this the next round's wait would end at once on the old toast.
        pf::Toast::resetForTesting();
    }
}


TEST_F(DeviceMemberChoiceTest, WithoutTheHoldersRecordTheHolderCannotBeChosen) {
    pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");  // the store seeds no holder
    auto confirm = openForDevice<ConfirmConnectViewController>(1, "G1");
    ASSERT_TRUE(tap(confirm->slot(1)->personImage()));
    drain();
    choose(-1);
    // The choice is turned down on the device itself: the slot keeps its unbound label, the button
    // stays off and no bind is sent.
    EXPECT_EQ(lastToast(), "未能读取本人信息");
    EXPECT_EQ(confirm->slot(1)->nameLabel().text(), "未绑定用户");
    EXPECT_FALSE(confirm->relieveButton()->isEnabled());
    EXPECT_TRUE(op.requestsFor("HY_BindSn").empty());
}

}  // namespace
