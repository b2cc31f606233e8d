#pragma once
// The base of a screen's tests: a key window, the operator's services stood in by an
// operator stub (the configuration pointed at it, a fresh login key stored), and what a
// test does with a screen as a person would: show it, find a button or a field, tap,
// read the last toast, sign in, shoot a picture into the gallery and read its pixels.
// A subsystem's fixture derives from it and keeps only its data.
//
//     class FamilyScreenTest : public pf::test::ScreenTest { ... the family's replies ... };
//     TEST_F(FamilyScreenTest, SavesANewMember) {
//         op.onSoap("OperateMember", soapReply("OperateMember", statusBlock(0, "添加成功")));
//         showOver(std::make_shared<pf::ViewController>(), std::make_shared<VKNAddFamilyMembersVC>());
//         type(*field("请输入姓名"), "王芳");
//         ASSERT_TRUE(tapButton("保存"));
//         EXPECT_TRUE(waitFor([&] { return lastToast() == "添加成功"; }));
//         auto shot = shoot("family-member-saved");
//         EXPECT_TRUE(regionShows(*shot, around(10, 80), pf::Color::whiteColor()));
//     }
#include <memory>
#include <string>

#include "drivers/ListDriver.h"
#include "drivers/ScreenDriver.h"
#include "platform/core/Value.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/OperatorStub.h"
#include "tests/support/SoapReplies.h"
#include "tests/support/UiDriver.h"

namespace pf::test {

// The keys the account facade writes at sign-in: "isload", "SQL__LOCAL_HYBH" (the account's
// HYBH), "DoctorDict" (the account's record) and, with an SJHM, "APP_Mobile_Number".
void signInAs(const Dict& account);
// What the account's sign-out leaves for the other features, where its doors are fakes:
// "isload" 0, the member's keys gone, AccountDoors::kDidSignOutNotification posted and then
// the shop's "YOUZAN_User_LoginOut".
void signOutAsTheAccountDoes();

class ScreenTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- showing a screen ----
    // A navigation stack with the screen at its root, as the window's root.
    std::shared_ptr<NavigationController> showAsRoot(std::shared_ptr<ViewController> screen, bool barHidden = false);
    // A navigation stack with below at its root and the screen pushed over it.
    std::shared_ptr<NavigationController> showOver(std::shared_ptr<ViewController> below,
                                                   std::shared_ptr<ViewController> screen, bool barHidden = false,
                                                   bool animated = false);
    // Plays another phone: the screen and the window take that size.
    void useScreen(double width, double height);

    // ---- finding and tapping ----
    // The visible button with this title (a bar title of the same text is not a button).
    Button* button(const std::string& title);
    // Taps the button and lets the main queue run what the tap started.
    bool tapButton(const std::string& title);
    // The text field with this placeholder.
    TextField* field(const std::string& placeholder);
    // Taps the first visible view showing the text.
    bool tapText(const std::string& text);
    // The text of the last toast shown ("" when none was).
    std::string lastToast() const;

    // ---- pictures ----
    // The window rendered into <build>/gallery/<name>.png; the picture.
    std::shared_ptr<Image> shoot(const std::string& name);
    // The colour at a point of a picture, in points.
    static Color pixel(const Image& image, double x, double y) { return pixelAt(image, x, y); }

    OperatorStub op;
    LoopbackServer& server = op.server();
    std::shared_ptr<NavigationController> nav;
};

}  // namespace pf::test
