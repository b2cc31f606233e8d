/*
 * Signs a member in by writing the account straight into the defaults, opens the personal
 * information screen and works it the way a finger would. signIn() has to come before open(),
 * since the screen is covered by the sign-in screen when nobody is signed in. Saves are accepted
 * unless a test replaces the reply. The helpers come in steps: a name is typed and the test taps
 * the confirm button itself, while a date is picked on the wheels and then confirmed.
 */
#pragma once
// The personal information screen's fixture: the stored account and the screen.
#include "account/LoginAccount.h"
#include "account/OBTopView.h"
#include "account/PersonalInformation.h"
#include "drivers/LayoutCheck.h"
#include "platform/core/Crypto.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextSwitch.h"
#include "tests/account/AccountScreenTest.h"

namespace accounttest {

using namespace pf::test;

class PersonalInformationTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    }
    // The birthday carries a time part by default, so tests can tell the stored text from the
    // shortened one in the row. Passing nullopt leaves CSRQ out altogether, which is not the same
    // as storing it empty.
    void signIn(std::optional<std::string> birthday = "1981-04-12 00:00:00") {
        pf::Dict d{{"HYBH", "HY1"}, {"XM", "张伟"}, {"NC", "阿伟"}, {"XB", "男"}, {"SSDQ", "浙江省杭州市"},
                   {"SJHM", "13800138000"}, {"ZPURL", ""}};
        if (birthday) d.set("CSRQ", *birthday);
        defaults().setObject(pf::Value(d), "DoctorDict");
        defaults().setObject("1", "isload");
        defaults().setObject("HY1", "SQL__LOCAL_HYBH");
    }
    std::shared_ptr<PersonalInformation> open() { return push(std::make_shared<PersonalInformation>()); }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    // A missing account and a missing key both read as an empty string.
    std::string stored(const std::string& key) {
        auto d = defaults().objectForKey("DoctorDict");
        return d ? d->text(key).value_or("") : "";
    }
    // "?" stands for a row without a cell, so it cannot be mistaken for a row whose detail is
    // empty.
    std::string detailOfRow(PersonalInformation& s, int section, int row) {
        auto cell = s.tableView()->cellForRowAtIndexPath(pf::IndexPath{section, row});
        return cell ? cell->detailTextLabel()->text() : "?";
    }
    std::string textOfRow(PersonalInformation& s, int section, int row) {
        auto cell = s.tableView()->cellForRowAtIndexPath(pf::IndexPath{section, row});
        return cell ? cell->textLabel()->text() : "?";
    }
    // The name prompt, opened from the header's name and filled.
    void typeName(PersonalInformation& s, const std::string& name) {
        // A prompt that is still open, as after a refused save, is used again instead of tapping
        // the header beneath it.
        if (!s.popview()) {
            ASSERT_TRUE(tap(*s.topView()->userNameBtn()));
        }
        ASSERT_NE(s.popview(), nullptr);
        s.popview()->updataUserNameTextField().setText(name);
    }
    // The wheels turned with a finger, as the member picks a date.
    void pickDate(PersonalInformation& s, int year, int month, int day) {
        // Wheel rows count from 0: year 1981 is row 81, February is row 1 and the 29th is row 28.
        auto* p = s.picker();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(turnWheel(*p, 0, year - 1900)) << "the year wheel turns";
        EXPECT_TRUE(turnWheel(*p, 1, month - 1)) << "the month wheel turns";
        EXPECT_TRUE(turnWheel(*p, 2, day - 1)) << "the day wheel turns";
    }
    void confirmDate(PersonalInformation& s) {
        // Tag 500 is shared by the buttons on both sides of the wheels, so the position decides:
        // the confirming one begins to the right of x = 100.
        auto* ok = dynamic_cast<pf::Button*>(findView(*s.view(), [](const pf::View& v) {
            return v.tag() == 500 && dynamic_cast<const pf::Button*>(&v) && v.frame().minX() > 100;
        }));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(tap(*ok));
        drain();
    }
};

}  // namespace accounttest
