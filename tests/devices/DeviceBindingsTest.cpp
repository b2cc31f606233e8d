/*
 * Checks the binding rules and the small views of the device pages without a screen flow. Reply
 * texts built by the helpers go through TxtReportNetService's readers, and the rows they yield are
 * handed to markBound; groupDevices gets rows built by hand instead. The plain tests compare
 * returned values, while those on the UiTest fixture read labels, flags and scan regions back from
 * live views. The catalogue's order, product 4, then 3, then 5, underlies the indexes used in the
 * cases.
 */
#include "devices/DeviceBindings.h"

#include <gtest/gtest.h>

#include "devices/OnePersonConnectView.h"
#include "devices/PersonSlot.h"
#include "devices/QRCodeReaderView.h"
#include "devices/TwoPersonConnectView.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/Window.h"
#include "services/TxtReportNetService.h"
#include "tests/support/AppTest.h"
#include "tests/support/UiDriver.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;
namespace db = device_bindings;

namespace {

// The catalogue's first entry, product 4, which has two keys. It is held in a static so that the
// returned reference stays valid after the call.
const EquipmentModel& monitor() {
    static const EquipmentModel m = EquipmentModel::catalogue()[0];
    return m;
}

// The name is made from the member number, so M1 comes with 名M1, and the closing "1" is the same
// in each row.
DeviceBindingRow row(const char* cpid, const char* hybh, const char* key, const char* sn, const char* time,
                     const char* member) {
    return {cpid, hybh, key, sn, time, member, std::string("名") + member, "1"};
}

pf::Bytes replyOf(const std::string& method, const std::string& inner) {
    const std::string reply = soapReply(method, inner);
    return pf::Bytes(reply.begin(), reply.end());
}

std::vector<DeviceBindingRow> bindingsOf(const std::string& inner) {
    // A failed read is recorded by EXPECT_TRUE and the helper goes on with an empty list, so the
    // caller's own checks still run.
    const auto read = TxtReportNetService::readBindingList(replyOf("GetHY_BindList", inner));
    EXPECT_TRUE(read.ok());
    return read.value() ? *read.value() : std::vector<DeviceBindingRow>();
}

// The taken keys of a GetBDAJBySN reply as the devices read them.
std::vector<long long> takenKeysOf(const std::string& inner) {
    const auto read = TxtReportNetService::readTakenKeys(replyOf("GetBDAJBySN", inner));
    EXPECT_TRUE(read.ok());
    std::vector<long long> keys;
    // The service hands the keys over as text; integerOf turns "2" into 2, so the tests compare
    // numbers. An absent value leaves the vector empty.
    if (read.value())
        for (const std::string& text : *read.value()) keys.push_back(db::integerOf(text));
    return keys;
}

}  // namespace

// Rows with one serial number fold into one device, the key number choosing the first or second
// person. The row's account decides the used flag: on B the own M2 leaves it empty, and X1 of HY9
// sets it to "1".
TEST(DeviceBindingsTest, TheMonitorsDevicesGroupBySerialNumberOwnRowsFirst) {
    // Own A key 1, own B key 1, own A key 2, another account's B key 2; an own key 3, a
    // meter row and a device held only by others add nothing.
    const std::vector<DeviceBindingRow> rows = {
        row("4", "HY1", "1", "A", "2016-06-01T08:00:00", "M1"), row("4", "HY1", "1", "B", "2016-06-02T08:00:00", "M2"),
        row("4", "HY1", "2", "A", "2016-06-03T08:00:00", "M3"), row("4", "HY9", "2", "B", "2016-06-04T08:00:00", "X1"),
        row("4", "HY1", "3", "C", "2016-06-05T08:00:00", "M4"), row("3", "HY1", "", "D", "2016-06-05T08:00:00", "M5"),
        row("4", "HY9", "1", "E", "2016-06-05T08:00:00", "X2"),
    };
    const auto devices = db::groupDevices(monitor(), rows, "HY1");
    ASSERT_EQ(devices.size(), 2u);
    // B comes out ahead of A although A's row is the first in the input, so the result does not
    // follow input order.
    EXPECT_EQ(devices[0].SNCode, "B");
    EXPECT_EQ(devices[0].firstPerson, "M2");
    EXPECT_EQ(devices[0].secondPerson, "X1");
    EXPECT_EQ(devices[0].secondPersonUsed, "1");
    EXPECT_EQ(devices[0].firstPersonUsed, "");
    EXPECT_EQ(devices[1].SNCode, "A");
    EXPECT_EQ(devices[1].firstPerson, "M1");
    EXPECT_EQ(devices[1].secondPerson, "M3");
    // A has rows of 1 June and 3 June, and the device takes the later time.
    EXPECT_EQ(devices[1].time, "2016-06-03T08:00:00");
    EXPECT_EQ(devices[1].name, "优派云智血压计");
    EXPECT_EQ(devices[1].equipmentID, "4");

    // For a one-key product other accounts' rows are ignored; an empty key is key 1.
    const auto meters = db::groupDevices(EquipmentModel::catalogue()[1], rows, "HY1");
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_EQ(meters[0].SNCode, "D");
    EXPECT_EQ(meters[0].firstPerson, "M5");
}

// The product number alone decides connect: the row for product 3 belongs to HY9 and still marks
// it. In the second case 4 and 5 are marked, while 77 matches no product and changes nothing.
TEST(DeviceBindingsTest, ASingleEntryIsAListOfOneAndMarksItsProduct) {
    struct Case {
        const char* inner;
        std::vector<std::string> connected;  // connect of the three products
    } cases[] = {
        {"<LS><HYBDSBRetInfo><CPID>3</CPID><HYBH>HY9</HYBH><SN>S</SN></HYBDSBRetInfo></LS>", {"", "1", ""}},
        {"<LS><HYBDSBRetInfo><CPID>4</CPID></HYBDSBRetInfo><HYBDSBRetInfo><CPID>5</CPID></HYBDSBRetInfo>"
         "<HYBDSBRetInfo><CPID>77</CPID></HYBDSBRetInfo></LS>",
         {"1", "", "1"}},
        {"<LS></LS>", {"", "", ""}},
    };
    for (const Case& c : cases) {
        // A fresh catalogue in each pass keeps the marks of one case out of the next.
        auto catalogue = EquipmentModel::catalogue();
        db::markBound(catalogue, bindingsOf(statusBlock(0, "成功") + c.inner));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(catalogue[i].connect, c.connected[i]) << c.inner;
    }
    // One string element must read as a list just as several do, so a lone 2 gives {2}.
    EXPECT_EQ(takenKeysOf(statusBlock(0, "") + "<LS><string>2</string></LS>"),
              (std::vector<long long>{2}));
    EXPECT_EQ(takenKeysOf(statusBlock(0, "") + "<LS><string>1</string><string>2</string></LS>"),
              (std::vector<long long>{1, 2}));
}

TEST(DeviceBindingsTest, TheCatalogueHoldsEveryValueAndCopiesAreWhole) {
    const auto c = EquipmentModel::catalogue();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].equipmentDescription, "测量血压及脉搏,GPRS连接，支持双用户");
    EXPECT_EQ(c[1].equipmentDescription, "测量血糖浓度,GPRS连接");
    EXPECT_EQ((std::vector<std::string>{c[0].equipmentID, c[1].equipmentID, c[2].equipmentID}),
              (std::vector<std::string>{"4", "3", "5"}));
    EXPECT_EQ((std::vector<std::string>{c[0].manufacturerID, c[1].manufacturerID, c[2].manufacturerID}),
              (std::vector<std::string>{"5", "5", "4"}));
    EXPECT_EQ((std::vector<std::string>{c[0].equipmentStyleID, c[1].equipmentStyleID, c[2].equipmentStyleID}),
              (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(c[2].Version, "达悦diacheck-710");
    EquipmentModel odd = c[0];
    // The copy brings a negative count up to 0, while the serial number and the used flag pass
    // through unchanged.
    odd.maxConnect = -3;
    odd.SNCode = "S1";
    odd.firstPersonUsed = "1";
    const EquipmentModel copy = EquipmentModel::creatNewEquipmentModel(odd);
    EXPECT_EQ(copy.maxConnect, 0);
    EXPECT_EQ(copy.SNCode, "S1");
    EXPECT_EQ(copy.firstPersonUsed, "1");
    odd.clearDevice();
    // Joining the two texts checks both at once, since the sum is empty just when both parts are.
    EXPECT_EQ(odd.SNCode + odd.firstPersonUsed, "");
}

// Length is counted in characters, not bytes: 张 takes three bytes in UTF-8 and still yields a
// picture. The digit 7 becomes 07, another single character falls back to 00, and two characters
// or none give an empty name.
TEST(DeviceBindingsTest, APictureTextOfOneCharacterIsARelationPicture) {
    const struct { const char* text; const char* picture; } cases[] = {
        {"7", "relationship_type_big_07"}, {"a", "relationship_type_big_00"}, {"12", ""}, {"", ""},
        {"张", "relationship_type_big_00"},
    };
    for (const auto& c : cases) EXPECT_EQ(person_slot::relationPictureName(c.text), c.picture) << c.text;
}

// The axes swap: x and width are measured along the reader's 335 height, y and height along its
// 320 width. The width is 220/335 = 0.6567 and the height 220/320 = 0.6875. x is the centred
// margin, (335 - 220) / 2 / 335 = 0.1716, and not the box's own 70/335 = 0.209.
TEST(DeviceBindingsTest, TheScanRegionIsTheBoxInTheCamerasFrame) {
    const pf::Rect crop = QRCodeReaderView::getScanCrop(pf::Rect(50, 70, 220, 220), pf::Rect(0, 0, 320, 335));
    EXPECT_NEAR(crop.x(), 0.1716, 1e-4);
    EXPECT_NEAR(crop.y(), 0.15625, 1e-6);
    EXPECT_NEAR(crop.width(), 0.6567, 1e-4);
    EXPECT_NEAR(crop.height(), 0.6875, 1e-6);
}

TEST(DeviceBindingsTest, ServerTimesShowAsDaysAndAnythingElseAsNothing) {
    // The default zone is shared state, so it is fixed for this test and put back at the end.
    pf::TimeZone::setDefault("Asia/Shanghai");
    EXPECT_EQ(db::dayOf("2016-06-03T08:15:00"), "2016-06-03");
    // A space in place of the T is not accepted as a server time and gives an empty text.
    EXPECT_EQ(db::dayOf("2016-06-03 08:15:00"), "");
    EXPECT_EQ(db::dayOf(""), "");
    pf::TimeZone::resetForTesting();
}

class DeviceViewsTest : public UiTest {};

TEST_F(DeviceViewsTest, ASlotsFirstTapHandsNoThenYesAndATakenSlotTakesNoTaps) {
    auto shown = std::make_shared<OnePersonConnectView>();
    shown->setFrame(pf::Rect(0, 100, 320, 80));
    window().addSubview(shown);
    OnePersonConnectView& slot = *shown;
    std::vector<bool> handed;
    // The callback gets the state as it was before the tap, so the first tap hands over false and
    // the second true.
    slot.relieveButton([&](bool before) { handed.push_back(before); });
    EquipmentModel m = EquipmentModel::catalogue()[0];
    slot.loadFirstPersonWithModel(m);
    EXPECT_EQ(slot.nameLabel().text(), "未绑定用户");
    EXPECT_TRUE(slot.personImage().isUserInteractionEnabled());  // a free slot is tappable
    ASSERT_TRUE(tap(slot.personImage()));
    ASSERT_TRUE(tap(slot.personImage()));
    EXPECT_EQ(handed, (std::vector<bool>{false, true}));
    // Taken wins over a member number here; loadDataWithModel does not look at the flag.
    m.firstPerson = "0";
    m.firstPersonName = "王0明";
    m.firstPersonUsed = "1";
    // This loader shows the name, a space, a line break and the member number. The number "0"
    // counts as a member here, not as an absent one.
    slot.loadDataWithModel(m);
    EXPECT_EQ(slot.nameLabel().text(), "王0明 \n0");
    slot.loadFirstPersonWithModel(m);
    EXPECT_EQ(slot.nameLabel().text(), "已绑定其他用户");
    EXPECT_FALSE(slot.personImage().isUserInteractionEnabled());
    // In the two-slot view a taken flag without a member is a free key.
    TwoPersonConnectView two;
    EquipmentModel free = EquipmentModel::catalogue()[0];
    free.secondPersonUsed = "1";
    two.loadDataWithModel(free);
    EXPECT_EQ(two.nameLabel(2).text(), "未绑定用户");
}

// At a height of 104 the 220 box would cover 220/104, more than twice the frame, so the region has
// to be limited. placeIn then works it out afresh from the final frame.
TEST_F(DeviceViewsTest, TheReaderSearchesTheBoxWithinThePicture) {
    // Made with a provisional height smaller than the box, the region stays inside 0..1.
    QRCodeReaderView reader(pf::Rect(0, 0, 320, 104));
    const pf::Rect provisional = reader.session()->rectOfInterest();
    EXPECT_GE(provisional.x(), 0);
    // The small allowance absorbs rounding when x and width add up to 1.
    EXPECT_LE(provisional.x() + provisional.width(), 1 + 1e-9);
    EXPECT_EQ(reader.totalHeight(), 310);
    reader.placeIn(pf::Rect(0, 0, 320, 335));
    EXPECT_NEAR(reader.session()->rectOfInterest().x(), 0.1716, 1e-4);
    EXPECT_NEAR(reader.session()->rectOfInterest().width(), 0.6567, 1e-4);
}
