// The device screens as a member uses them, against a loopback operator and the real
// member store of a fresh application home.
#include "tests/devices/DeviceScreenTestSupport.h"

using namespace pf::test;

namespace {

using devicetest::bindList;
using devicetest::bindRow;
using DeviceScreensTest = devicetest::DeviceScreenTest;

// The catalogue asks for the bindings when it opens and gives a bound product 添加 in place of 绑定. A
// failed load leaves the three buttons at 绑定 and says why: the service's own message when the
// status block carries one, 网络不给力 when the reply has no status block, is not SOAP or comes back as
// 500.
TEST_F(DeviceScreensTest, TheCatalogueMarksBoundProductsAndShowsWhyALoadFailed) {
    const struct {
        std::string reply;
        std::vector<std::string> buttons;
        std::string toast;
        // Defaults to 200, so just the last case, with 500, has to name it.
        int status = 200;
    } cases[] = {
        {bindList(bindRow("3", "HY9", "", "G1", "C1", "某人")), {"绑定", "添加", "绑定"}, ""},
        {soapReply("GetHY_BindList", statusBlock(2, "查询失败")), {"绑定", "绑定", "绑定"}, "查询失败"},
        {soapReply("GetHY_BindList", "<LS></LS>"), {"绑定", "绑定", "绑定"}, "网络不给力"},
        {"<html><body>维护中</body></html>", {"绑定", "绑定", "绑定"}, "网络不给力"},
        {"", {"绑定", "绑定", "绑定"}, "网络不给力", 500},
    };
    for (const auto& c : cases) {
        // The last three cases end in the same toast; without the reset, the wait below could be
        // met by the one before.
        pf::Toast::resetForTesting();
        op.onSoap("GetHY_BindList", c.reply, c.status);
        auto catalogue = std::make_shared<QDEquipmentViewController>();
        showAsRoot(catalogue, true);
        auto titles = [&] {
            std::vector<std::string> shown;
            for (int row = 0; row < 3; ++row) {
                // A cell that is not there gives an empty title, so the wait goes on instead of a
                // null cell being used.
                auto cell = std::dynamic_pointer_cast<QDEquipmentTableViewCell>(
                    catalogue->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0)));
                shown.push_back(cell ? cell->selectButton().currentTitle().value_or("") : "");
            }
            return shown;
        };
        // Buttons at 绑定 could also belong to a page that has not loaded yet, so the request and
        // the toast are waited for along with the titles.
        ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetHY_BindList").size() > 0 && titles() == c.buttons &&
                                         lastToast() == c.toast; }))
            << c.reply;
        // The progress display gets a second to go away, and it must not stay after a failure
        // either.
        advance(1);
        EXPECT_FALSE(hudState(*catalogue->tableView())) << c.reply;
        server.clear();
    }
    shoot("devices-catalogue");
}

// An undecided permission opens the scanner as a granted one does. Denied and restricted keep the
// member on the entry page, with a toast that names the setting to change.
TEST_F(DeviceScreensTest, TheCameraDecidesWhetherTheScannerOpens) {
    const struct {
        pf::CameraAuthorization status;
        bool opens;
    } cases[] = {{pf::CameraAuthorization::Denied, false},
                 {pf::CameraAuthorization::Restricted, false},
                 {pf::CameraAuthorization::NotDetermined, true},
                 {pf::CameraAuthorization::Authorized, true}};
    for (const auto& c : cases) {
        pf::CameraAccess::setStatus(c.status);
        auto entry = std::make_shared<BindingEquipmentVC>();
        entry->setEModel(product(1));
        showOver(std::make_shared<QDEquipmentViewController>(), entry, true);
        // Where to find the serial number depends on the product: these words are for product 3,
        // while those for product 4 speak of opening the back cover.
        EXPECT_NE(findByText(window(), "设备底部即可看见设备SN号"), nullptr);
        ASSERT_TRUE(tapButton("扫一扫"));
        EXPECT_EQ(stack().back(), c.opens ? "ScanQRCodesVC" : "BindingEquipmentVC");
        if (!c.opens) {
            EXPECT_EQ(lastToast(), "相机访问权限未打开，请在设置-隐私-相机中允许悠衡家园访问");
        }
    }
}

// Follows one scan from the entry page to the confirmation and back. The first code starts the
// check and blocks the manual entry until the outcome is known. The taken keys in the answer reach
// the confirmation, so key 1 shows as bound to another user and key 2 as free.
TEST_F(DeviceScreensTest, AScannedCodeIsCheckedOnceAndOpensTheConfirmationWithItsTakenKeys) {
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    op.onSoap("GetBDAJBySN",
              soapReply("GetBDAJBySN", statusBlock(0, "成功") + "<LS><string>1</string></LS>"), 200, 0.2);
    auto entry = std::make_shared<BindingEquipmentVC>();
    entry->setEModel(product(0));
    showOver(std::make_shared<QDEquipmentViewController>(), entry, true);
    EXPECT_NE(findByText(window(), "开启后盖，即可看到SN号"), nullptr);
    ASSERT_TRUE(tapButton("扫一扫"));
    auto* scanner = front<ScanQRCodesVC>();
    ASSERT_NE(scanner, nullptr);
    // On 320 x 568 the reader is 335 high and the manual entry spans y 355 to 390.
    EXPECT_EQ(scanner->readview()->frame().height(), 335);
    EXPECT_EQ(scanner->missButton()->frame().minY(), 355);
    EXPECT_EQ(scanner->missButton()->frame().maxY(), 390);
    // These are the values for a reader 335 high: (335 - 220) / 2 / 335 = 0.1716 and 220/320 =
    // 0.6875.
    const pf::Rect roi = scanner->readview()->session()->rectOfInterest();
    EXPECT_NEAR(roi.x(), 0.1716, 1e-4);
    EXPECT_NEAR(roi.height(), 0.6875, 1e-6);
    shoot("devices-scanner");

    // The leading space belongs to the code: it is kept both in the request and in the model
    // passed to the confirmation.
    ASSERT_EQ(pf::CodeCaptureSession::deliver({{pf::code_type::QR, " A223 16050012"}}), 1);
    drain();
    // A second code arrives while the first check is open. It must not start a check of its own,
    // which the count of one request below confirms.
    pf::CodeCaptureSession::deliver({{pf::code_type::EAN13, "6901234567892"}});
    drain();
    EXPECT_FALSE(scanner->missButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return findByText(window(), "识别成功\nSN: A223 16050012") != nullptr; }));
    EXPECT_EQ(op.requestsFor("GetBDAJBySN").size(), 1u);
    const std::string body = op.requestsFor("GetBDAJBySN").front().bodyText();
    // Compares positions in the raw envelope, because reading the elements one by one would not
    // show that the product number comes before the serial number.
    EXPECT_LT(body.find("<CPID>4</CPID>"), body.find("<SN> A223 16050012</SN>"));
    EXPECT_NE(findByText(window(), "识别成功\nSN: A223 16050012"), nullptr);
    // Moves the clock on by 2.5 seconds in two steps before the confirmation is looked for, which
    // leaves time for the success label and the change of page.
    advance(1.5);
    advance(1.0);
    drain();
    auto* confirm = front<ConfirmConnectViewController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->model().SNCode, " A223 16050012");
    EXPECT_EQ(confirm->slot(1)->nameLabel().text(), "已绑定其他用户");
    EXPECT_EQ(confirm->slot(2)->nameLabel().text(), "未绑定用户");
    // Key 2's slot shows key 2's (orange) icon, not key 1's (blue) again.
    const auto icon = confirm->slot(2)->headImageView().image();
    ASSERT_TRUE(icon);
    auto shot = shoot("devices-confirm-taken");
    auto& head = confirm->slot(2)->headImageView();
    // Converted to window coordinates, as the picture is of the screen. The sample lies an eighth
    // of the icon's width in from its left edge, at mid height.
    const pf::Rect shown = head.convertRect_toView(head.bounds(), nullptr);
    EXPECT_TRUE(regionHolds(*shot, around(shown.minX() + shown.width() / 8, shown.midY(), 2),
                            [](pf::Color c) { return c.r > c.b; }, "more red than blue"));

    // Back on the scanner it scans again without the success label.
    ASSERT_TRUE(goBack(window()));
    drain();
    EXPECT_EQ(findByText(window(), "识别成功\nSN: A223 16050012"), nullptr);
    // The same scanner is still on the stack, so returning has to undo what the scan left behind:
    // the label, the disabled manual entry and the stopped session.
    EXPECT_TRUE(scanner->missButton()->isEnabled());
    EXPECT_TRUE(scanner->readview()->session()->isRunning());
}

// Runs the same course for a refusal by the service and for a failed transport; the expected toast
// is what differs. The manual entry is usable as soon as the toast shows, while the camera stays
// stopped for two more seconds.
TEST_F(DeviceScreensTest, ARefusedOrFailedCheckScansAgainTwoSecondsLater) {
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    for (bool transport : {false, true}) {
        if (transport) op.onSoap("GetBDAJBySN", "", 500);
        else op.onSoap("GetBDAJBySN", soapReply("GetBDAJBySN", statusBlock(1, "设备不存在，请核对SN号")));
        auto scanner = std::make_shared<ScanQRCodesVC>();
        scanner->setEModel(product(1));
        showOver(std::make_shared<QDEquipmentViewController>(), scanner, true);
        pf::CodeCaptureSession::deliver({{pf::code_type::QR, "X1"}});
        drain();
        ASSERT_TRUE(waitFor([&] { return lastToast() == (transport ? "网络不给力" : "设备不存在，请核对SN号"); }));
        EXPECT_TRUE(scanner->missButton()->isEnabled());
        // Checked before the clock moves: the session must still be stopped here for the restart
        // after 2.0 to mean anything.
        EXPECT_FALSE(scanner->readview()->session()->isRunning());
        advance(2.0);
        EXPECT_TRUE(scanner->readview()->session()->isRunning());
        EXPECT_FALSE(scanner->readview()->is_Anmotion());
    }
}

// A scanned code is bound as a typed SN is (32 characters): a longer one goes nowhere, is
// refused as a failed check is, and scanning resumes; one of the most goes out whole.
TEST_F(DeviceScreensTest, AScannedCodeLongerThanAnSNIsRefusedWithoutARequest) {
    pf::CameraAccess::setStatus(pf::CameraAuthorization::Authorized);
    // The service's refusal has its own words, so the toast tells a code stopped on the phone from
    // one the service turned down.
    op.onSoap("GetBDAJBySN", soapReply("GetBDAJBySN", statusBlock(1, "设备不存在，请核对SN号")));
    auto scanner = std::make_shared<ScanQRCodesVC>();
    scanner->setEModel(product(1));
    showOver(std::make_shared<QDEquipmentViewController>(), scanner, true);
    pf::CodeCaptureSession::deliver({{pf::code_type::QR, std::string(100000, '7')}});
    drain();
    // Not the network: the member is asked again to aim at the device's SN code.
    EXPECT_EQ(lastToast(), "请将手机镜头对准设备SN编码区域，让二维码(条码)在取景框内清晰可见");
    shoot("scanner-code-longer-than-an-sn");
    EXPECT_TRUE(op.requestsFor("GetBDAJBySN").empty());
    EXPECT_TRUE(scanner->missButton()->isEnabled());
    // The session stands still for two seconds after a refusal, so the next code has to wait until
    // it runs again.
    advance(2.0);
    ASSERT_TRUE(scanner->readview()->session()->isRunning());
    // A code of exactly 32 characters passes, so the limit is inclusive. The service's refusal
    // shows that the request went out, and the SN sent has lost nothing.
    pf::CodeCaptureSession::deliver({{pf::code_type::QR, std::string(32, '7')}});
    drain();
    ASSERT_TRUE(waitFor([&] { return lastToast() == "设备不存在，请核对SN号"; }));
    EXPECT_EQ(op.sent("GetBDAJBySN", "SN"), std::string(32, '7'));
}

TEST_F(DeviceScreensTest, ATypedSerialNumberIsSentAsTypedAndEscaped) {
    // The reply has no list of taken keys, which counts as none taken and not as a failure.
    op.onSoap("GetBDAJBySN", soapReply("GetBDAJBySN", statusBlock(0, "成功")));
    auto input = std::make_shared<ScanInputVC>();
    EquipmentModel meter = product(1);
    meter.firstPersonUsed = "1";  // left over from an earlier check
    input->setEModel(meter);
    showOver(std::make_shared<QDEquipmentViewController>(), input, true);
    EXPECT_FALSE(input->doneButton()->isEnabled());
    // Put into the envelope raw, this text would close the SN element and open a CPID of its own.
    // Escaped, it remains content, and the product number sent is still 3.
    ASSERT_TRUE(type(*input->snInputTF(), "</SN><CPID>1"));
    EXPECT_TRUE(input->doneButton()->isEnabled());
    ASSERT_TRUE(tapButton("确 定"));
    ASSERT_TRUE(waitFor([&] { return front<ConfirmConnectViewController>() != nullptr; }));
    // The envelope carries the text escaped, as one SN.
    EXPECT_EQ(op.sent("GetBDAJBySN", "SN"), "&lt;/SN&gt;&lt;CPID&gt;1");
    EXPECT_EQ(op.sent("GetBDAJBySN", "CPID"), "3");
    auto* confirm = front<ConfirmConnectViewController>();
    // The model came in with firstPersonUsed set. The new check found no key taken, so the old
    // flag is gone and the slot is free.
    EXPECT_EQ(confirm->slot(1)->nameLabel().text(), "未绑定用户");
    // A product with one key has no second slot and slot(2) is null, so a caller must test it
    // before use.
    EXPECT_EQ(confirm->slot(2), nullptr);
}

TEST_F(DeviceScreensTest, TheSafetyHintShowsItsLastLineAboveThePagesLowerEdge) {
    // Rows 0 and 1 are the two-key monitor and the one-key meter, so the hint is measured on a
    // page with two slots and on one with a single slot.
    for (std::size_t row = 0; row < 2; ++row) {
        const EquipmentModel device = product(row);
        SCOPED_TRACE(device.maxConnect);
        openForDevice<ConfirmConnectViewController>(row, "A22316050012");
        // Lays the page out now, so that the frames measured below are final.
        window().layoutIfNeeded();
        auto* hint = dynamic_cast<pf::Label*>(findByText(window(), "温馨提示：\n　　（1）每个设备的每个按键，只能绑定一个用户。\n　　（2）务必以绑定的设备按键进行测量，以免数据匹配错误。"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(showsWholeText(*hint));
        // Unscrolled, the hint's lines end above the lower edge of the scrolling page.
        pf::View* page = scrollingPageOf(hint);
        ASSERT_NE(page, nullptr);
        // Measures the text lines and not the label's frame, which may be taller than its text.
        // Both edges are compared in window coordinates because the hint lies inside a scrolling
        // page.
        const pf::Rect text = hint->convertRect_toView(hint->textRectForBounds(hint->bounds()), nullptr);
        EXPECT_LE(text.maxY(), page->convertRect_toView(page->bounds(), nullptr).maxY());
        if (device.maxConnect == 2) shoot("ConfirmConnectViewController-two-keys");
    }
}

TEST_F(DeviceScreensTest, TheDetailsPageReachesTheFootOfTheScreenWithItsButtonInView) {
    // Nothing lies below the page: on a 568-point phone the glucose meter's longer
    // description leaves 解除绑定 in view without a scroll.
    for (std::size_t row = 0; row < EquipmentModel::catalogue().size(); ++row) {
        const EquipmentModel device = product(row);
        SCOPED_TRACE(device.name);
        auto detail = openForDevice<QDEquipmentDetailViewController>(row, "D1");
        window().layoutIfNeeded();
        pf::View* page = scrollingPageOf(detail->relieveButton());
        ASSERT_NE(page, nullptr);
        const pf::Rect shown = page->convertRect_toView(page->bounds(), nullptr);
        // Equality is asked for, since a page ending higher would leave a strip unused at the foot
        // of the screen.
        EXPECT_DOUBLE_EQ(shown.maxY(), window().bounds().maxY());
        // The page has not been scrolled, so a button whose lower edge lies within it here is in
        // view as soon as the page opens.
        const pf::Rect button = detail->relieveButton()->convertRect_toView(detail->relieveButton()->bounds(), nullptr);
        EXPECT_LE(button.maxY(), shown.maxY());
        if (device.measureItem == "血糖") shoot("QDEquipmentDetailViewController-meter");
    }
}

// Goes the whole way from the grouped list to the unbinding. Device A has two members of this
// account, M0 on key 1 and M1 on key 2, which lets both keys be armed; B's second key belongs to
// HY9.
TEST_F(DeviceScreensTest, TheListGroupsDevicesAndTheDetailSelectsArmsAndUnbinds) {
    op.onSoap("GetHY_BindList", bindList(bindRow("4", "HY1", "1", "A", "M0", "王明") +
                                         bindRow("4", "HY1", "1", "B", "M1", "李华") +
                                         bindRow("4", "HY1", "2", "A", "M1", "李华") +
                                         bindRow("4", "HY9", "2", "B", "X1", "别人")));
    op.onSoap("HY_UnBindSn", soapReply("HY_UnBindSn", returnFields(0, "解绑成功")));
    auto manager = std::make_shared<QDEquipmentManagerViewController>();
    EquipmentModel monitor = product(0);
    monitor.connect = "1";
    manager->setModel(monitor);
    int changes = 0;
    manager->didChangeEquipment([&] { ++changes; });
    showOver(std::make_shared<QDEquipmentViewController>(), manager, true);
    ASSERT_TRUE(waitFor([&] { return manager->dataSource().size() == 2; }));
    drain();
    EXPECT_EQ(manager->dataSource()[0].SNCode, "B");
    EXPECT_EQ(manager->dataSource()[1].SNCode, "A");
    shoot("devices-manager");

    ASSERT_TRUE(selectRow(*manager->tableView(), pf::IndexPath::forRow(1, 0)));
    drain();
    auto* detail = front<QDEquipmentDetailViewController>();
    ASSERT_NE(detail, nullptr);
    auto& keys = *detail->twoPersonView();
    // Reads both rings and the button as one value, so a tap that changes one of them wrongly
    // shows up.
    auto ringsAndButton = [&] {
        return std::tuple{!keys.redCircleView(1).isHidden(), !keys.redCircleView(2).isHidden(),
                          detail->relieveButton()->isEnabled()};
    };
    // Each key keeps its own flag, and arming the other key does not clear it. Tap 1 sets flag 1;
    // tap 2 sets flag 2 and moves the ring, with flag 1 still set. The next tap on key 1 therefore
    // counts as its second and leaves nothing armed, and the one after arms it again. Key 2 then
    // goes through the same two steps.
    ASSERT_TRUE(tap(keys.selectPerson(1)));
    EXPECT_EQ(ringsAndButton(), std::tuple(true, false, true));
    ASSERT_TRUE(tap(keys.selectPerson(2)));
    EXPECT_EQ(ringsAndButton(), std::tuple(false, true, true));
    EXPECT_EQ(detail->relievePersonID(), "M1");
    ASSERT_TRUE(tap(keys.selectPerson(1)));  // key 1's flag is set: idle
    EXPECT_EQ(ringsAndButton(), std::tuple(false, false, false));
    ASSERT_TRUE(tap(keys.selectPerson(1)));
    EXPECT_EQ(ringsAndButton(), std::tuple(true, false, true));
    ASSERT_TRUE(tap(keys.selectPerson(2)));  // key 2's flag is set: idle
    EXPECT_EQ(ringsAndButton(), std::tuple(false, false, false));
    ASSERT_TRUE(tap(keys.selectPerson(2)));
    EXPECT_EQ(ringsAndButton(), std::tuple(false, true, true));
    auto shot = shoot("devices-detail-armed");
    // The header's grey SN line under the name is drawn, not dropped as a line too many.
    EXPECT_TRUE(inkIn(*shot, pf::Rect(116, 64 + 62, 80, 22)));
    ASSERT_TRUE(tapButton("解除绑定"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "解绑成功"; }));
    drain();
    // The request names the key armed last, 2, with its member M1, although key 1 was armed before
    // it.
    EXPECT_EQ(op.sent("HY_UnBindSn", "AJBM"), "2");
    EXPECT_EQ(op.sent("HY_UnBindSn", "CYBH"), "M1");
    const std::string body = op.requestsFor("HY_UnBindSn").back().bodyText();
    EXPECT_LT(body.find("<GYSBH>"), body.find("<HYBH>"));
    // The slot is freed on the open page itself and the arming goes with it, so the disabled
    // button cannot send the same unbinding twice.
    EXPECT_EQ(keys.nameLabel(2).text(), "未绑定用户");
    EXPECT_EQ(ringsAndButton(), std::tuple(false, false, false));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(waitFor([&] { return op.requestsFor("GetHY_BindList").size() >= 3; }));
}

TEST_F(DeviceScreensTest, AFailedListLoadLeavesAnEmptyListAndEachFailureSaysWhy) {
    EquipmentModel monitor = product(0);
    monitor.connect = "1";
    const struct {
        std::string body;
        int status;
        const char* toast;
    } cases[] = {
        {soapReply("GetHY_BindList", statusBlock(3, "查询失败")), 200, "查询失败"},
        {"", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        // Puts the good reply back, which the pass before replaced by its failing one.
        op.onSoap("GetHY_BindList", bindList(bindRow("4", "HY1", "1", "A", "M0", "王明")));
        auto manager = std::make_shared<QDEquipmentManagerViewController>();
        manager->setModel(monitor);
        showOver(std::make_shared<QDEquipmentViewController>(), manager, true);
        // The first load has to show its row, or an empty list after the failure would prove
        // nothing.
        ASSERT_TRUE(waitFor([&] { return manager->tableView()->numberOfRowsInSection(0) == 1; }));
        // The next load fails: the list it emptied shows no row of the groups it dropped.
        op.onSoap("GetHY_BindList", c.body, c.status);
        manager->downloadData();
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.toast; })) << c.toast;
        // Data and table are checked apart, since emptying the data does not by itself show that
        // the table was reloaded.
        EXPECT_TRUE(manager->dataSource().empty());
        EXPECT_EQ(manager->tableView()->numberOfRowsInSection(0), 0);
    }
}

// A gate holds the reply back so that the state during the call can be seen, then lets the refusal
// or the transport failure through. Either way the model, the slot, the button and the listener
// must be as they were before the attempt.
TEST_F(DeviceScreensTest, ARefusedOrFailedUnbindChangesNothing) {
    EquipmentModel meter = product(1);
    meter.SNCode = "G1";
    meter.firstPerson = "M1";
    meter.firstPersonName = "李华";
    for (bool transport : {false, true}) {
        pf::Toast::resetForTesting();
        ReplyGate gate;
        if (transport) op.onSoap("HY_UnBindSn", gate.hold({"", 0, 500}));
        else op.onSoap("HY_UnBindSn", gate.hold({soapReply("HY_UnBindSn", returnFields(1, "解绑失败"))}));
        auto detail = std::make_shared<QDEquipmentDetailViewController>();
        detail->setModel(meter);
        bool told = false;
        detail->didRelieveSuccessPersonInfo([&] { told = true; });
        showOver(std::make_shared<QDEquipmentViewController>(), detail, true);
        EXPECT_EQ(detail->bottomView()->descriptionLabel()->text(), "李华的血糖仪");
        // Tapping the picture arms the slot, and that enables the button.
        ASSERT_TRUE(tap(detail->onePersonView()->personImage()));
        EXPECT_TRUE(detail->relieveButton()->isEnabled());
        ASSERT_TRUE(tapButton("解除绑定"));
        // Has to be read before gate.release, as the button comes back on once the failure
        // arrives.
        EXPECT_FALSE(detail->relieveButton()->isEnabled());  // while the call runs
        gate.release();
        ASSERT_TRUE(waitFor([&] { return lastToast() == (transport ? "网络不给力" : "解绑失败"); }));
        drain();
        // A one-key product sends an empty key number, where the two-key monitor sent 2 for its
        // second key.
        EXPECT_EQ(op.sent("HY_UnBindSn", "AJBM"), "");
        EXPECT_EQ(detail->model().firstPerson, "M1");
        EXPECT_EQ(detail->onePersonView()->nameLabel().text(), "李华 \nM1");
        // The slot stays armed after the failure, so the member can try again with one press.
        EXPECT_TRUE(detail->relieveButton()->isEnabled());
        // The listener is for successful unbindings; were it called here, its owner would take the
        // person for unbound.
        EXPECT_FALSE(told);
    }
}

}  // namespace
