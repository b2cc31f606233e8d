#pragma once
// The device screens' tests: a signed-in member with two members of the family, the device
// binding service answered by a loopback operator, and the catalogue's pages opened over the
// device list.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "devices/BindingEquipmentVC.h"
#include "devices/ConfirmConnectViewController.h"
#include "devices/QDEquipmentDetailViewController.h"
#include "devices/QDEquipmentManagerViewController.h"
#include "devices/QDEquipmentTableViewCell.h"
#include "devices/QDEquipmentViewController.h"
#include "devices/ScanInputVC.h"
#include "devices/ScanQRCodesVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/LabelFit.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenTest.h"

namespace devicetest {

using pf::test::soapReply;
using pf::test::statusBlock;

inline std::string bindRow(const char* cpid, const char* hybh, const char* key, const char* sn, const char* member,
                    const char* name) {
    return std::string("<HYBDSBRetInfo><CPID>") + cpid + "</CPID><HYBH>" + hybh + "</HYBH><AJBH>" + key +
           "</AJBH><SN>" + sn + "</SN><ZHSYSJ>2016-06-03T08:15:00</ZHSYSJ><CYBH>" + member + "</CYBH><BDXM>" + name +
           "</BDXM><CYTX>1</CYTX></HYBDSBRetInfo>";
}

inline std::string bindList(const std::string& rows) {
    return soapReply("GetHY_BindList", statusBlock(0, "成功") + "<LS>" + rows + "</LS>");
}

inline std::string member(const char* cybh, const char* name, const char* gx, const char* gxbh) {
    return std::string("<HY_JTCY><CYBH>") + cybh + "</CYBH><CYMC>" + name + "</CYMC><HYBH>HY1</HYBH><GX>" + gx +
           "</GX><GXBH>" + gxbh + "</GXBH></HY_JTCY>";
}

class DeviceScreenTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setBool(true, "familyIntroduce");
        pf::test::signInAs(pf::Dict{{"HYBH", "HY1"}, {"XM", "王明"}, {"ZPURL", "http://photos.example/me.png"}});
        op.onSoap("GetMemberList", soapReply("GetMemberList", statusBlock(0, "") + "<MemberList>" +
                                                                   member("M0", "王明", "自己", "0") +
                                                                   member("M1", "李华", "夫妻", "1") + "</MemberList>"));
        op.onSoap("GetHY_BindList", bindList(""));
        useScreen(320, 568);
    }
    static EquipmentModel product(std::size_t row) { return EquipmentModel::catalogue()[row]; }
    // A page of the catalogue's device at `row` with serial number `sn`, opened over the
    // device list.
    template <class Page>
    std::shared_ptr<Page> openForDevice(std::size_t row, const std::string& sn,
                                        std::shared_ptr<QDEquipmentViewController> catalogue =
                                            std::make_shared<QDEquipmentViewController>()) {
        auto page = std::make_shared<Page>();
        EquipmentModel device = product(row);
        device.SNCode = sn;
        page->setModel(device);
        showOver(catalogue, page, true);
        return page;
    }
    // The scrolling page a view lies on, or null.
    static pf::View* scrollingPageOf(pf::View* view) {
        while (view && view->className() != "ScrollView") view = view->superview();
        return view;
    }
    template <class Screen>
    Screen* front() {
        return dynamic_cast<Screen*>(pf::driver::visibleController(window()));
    }
    std::vector<std::string> stack() { return pf::driver::navigationStackClassNames(window()); }
    // Whether anything is drawn (darker than the white panel) inside a box of a picture.
    static bool inkIn(const pf::Image& shot, pf::Rect box) {
        for (double y = box.minY(); y < box.maxY(); y += 1)
            for (double x = box.minX(); x < box.maxX(); x += 1)
                if (pixel(shot, x, y).r < 0.9) return true;
        return false;
    }
};

}  // namespace devicetest
