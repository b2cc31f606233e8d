// The profile editor as a member uses it: the profile shown in view mode, edit mode and the
// confirmation, what a save sends (sex, nickname only when changed, the picked photograph),
// the server's answers, and the way in from one's own community centre.
#include "community/members/QDMyProfileViewController.h"

#include "community/circles/ShareData.h"
#include "community/members/MemberCalls.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/CameraAccess.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace {

using namespace communitytest;

constexpr const char* kProfileLoad = "getPersonInfo_PersonalCenter.do";
constexpr const char* kProfileSave = "modifyUserDetail_User.do";

// Sex and name are values, so a test can pass a number, a text or null. The fixed fields mix forms
// on purpose: the id is a number and the circle count a text, and both have to be read.
pf::Value profileReply(pf::Value sex, pf::Value name, const std::string& remark = "每天走一万步") {
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"userInfo", pf::Value(pf::Dict{{"id", pf::Value(10086)},
                                                              {"sex", std::move(sex)},
                                                              {"fanshot", pf::Value(12)},
                                                              {"remark", pf::Value(remark)},
                                                              {"cricleCount", pf::Value("3")},
                                                              {"logoUrl", pf::Value("")},
                                                              {"name", std::move(name)}})}});
}

// The message comes first and the result second. Both are plain strings, so swapped arguments
// would still compile and turn an accepted save into a refusal.
pf::Value saveReply(const std::string& message, const std::string& result) {
    return pf::Value(pf::Dict{{"message", pf::Value(message)}, {"result", pf::Value(result)}});
}

// Draws a plain picture in memory, so the photograph test needs no image file.
std::shared_ptr<pf::Image> profilePhoto() {
    pf::GraphicsContext ctx(pf::Size{80, 80}, true, 1);
    ctx.setFillColor(pf::Color::rgb(60, 140, 200));
    ctx.fillRect(pf::Rect(0, 0, 80, 80));
    return ctx.makeImage();
}

// Serves a default profile and an accepted save. A test that needs another answer calls serve()
// again, before open() for the profile or before submit() for the save. The order of use is
// open(), edit(), then submit(), since the same button enters edit mode and asks for the
// confirmation.
class ProfileEditorTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // ShareData is shared by the whole process, so a sign-in left by an earlier test is
        // dropped first. The reset has to come before storeSignIn(), or it would wipe the new one.
        ShareData::resetForTesting();
        // Two sign-ins are set up: this one supplies the telephone number the page shows and
        // sends, and the community one below supplies the user id.
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}, {"SJHM", pf::Value("13800138000")}});
        ShareData::sharedData().storeSignIn(std::string("HY20160001"), "10086", "阿伟");
        serve(kProfileLoad, profileReply(pf::Value(0), pf::Value("阿伟")));
        // As the community server answers a save: its "result" is the English "success".
        serve(kProfileSave, saveReply("用户资料修改成功", "success"));
    }
    // Makes a new screen at each call and waits until its load indicator is gone. The refresh
    // counter is not set back, so it adds up over the screens one test opens.
    void open() {
        screen = std::make_shared<QDMyProfileViewController>();
        screen->ReturnPersonInfBlock = [this] { ++refreshes; };
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        ASSERT_TRUE(waitFor([&] { return !busy(); }));
        drain();
    }
    // A view without an indicator counts as idle, the same as one whose indicator is hidden.
    bool busy() {
        auto hud = pf::test::hudState(*screen->contentView());
        return hud && hud->showing;
    }
    pf::TextField& nickField() { return *screen->headerView()->nickTF(); }
    std::string nickLabel() { return screen->headerView()->nickTFLabel()->text(); }
    void edit() { ASSERT_TRUE(pf::test::tap(*screen->editButton())); }
    // Leaves edit mode and answers the confirmation.
    void submit(const char* answer = "确定") {
        ASSERT_TRUE(pf::test::tap(*screen->editButton()));
        ASSERT_TRUE(pf::test::tapDialogButton(answer));
        drain();
        // Only a confirmed dialog starts a save. After a cancel there is no request whose end
        // could be waited for.
        if (std::string(answer) == "确定") {
            ASSERT_TRUE(waitFor([&] { return !busy(); }));
        }
        drain();
    }
    void retype(pf::TextField& field, const std::string& text) {
        ASSERT_TRUE(pf::test::type(field, ""));  // focus
        // Typing adds to what the field holds, so the old text is removed first. An empty new text
        // then simply leaves the field cleared.
        pf::test::deleteBackward(field, 0, true);
        if (!text.empty()) {
            ASSERT_TRUE(pf::test::type(field, text));
        }
        pf::test::tapAt(window(), {312, 80});  // the background, beside the nickname: the keyboard goes
        EXPECT_FALSE(field.isFirstResponder());
    }
    // Reads the latest save request. At least one must have been sent, because back() has no
    // meaning on an empty list.
    Form lastSave() { return formOf(asked(kProfileSave).back()); }
    // A missing field gives "<not sent>" and not an empty string. The difference matters for the
    // nickname, which is often sent with an empty value.
    std::string sent(const std::string& key) {
        for (const auto& [name, value] : lastSave().texts)
            if (name == key) return value;
        return "<not sent>";
    }
    // Tells whether tapping the avatar brings up the photograph choice, and cancels the choice so
    // it does not cover the page for the next step. It uses EXPECT because ASSERT is allowed only
    // in functions that return nothing.
    bool avatarOffersChoice() {
        EXPECT_TRUE(pf::test::tap(*screen->headerView()->iconView()));
        drain();
        const bool offered = button("相册") != nullptr;
        if (offered) {
            EXPECT_TRUE(pf::test::tapDialogButton("取消"));
        }
        drain();
        return offered;
    }
    // Replaced by each open(). The community centre test fills it with the screen the centre
    // pushed, so that the same helpers work there.
    std::shared_ptr<QDMyProfileViewController> screen;
    // Counts the calls of the screen's callback, which comes after an accepted save and not after
    // a refused, failed or cancelled one.
    int refreshes = 0;
};

TEST(ProfileReply, ReadsEveryFieldAndTellsANullNameFromAGivenOne) {
    // The name is given as the number 7 and must come out as the text "7", in the model and in the
    // separate name alike.
    auto read = member_calls::readProfile(profileReply(pf::Value(2), pf::Value(7)));
    auto model = read.model;
    EXPECT_EQ(model.userID(), "10086");
    EXPECT_EQ(model.userSex(), 2);
    EXPECT_EQ(model.userFanshot(), 12);
    EXPECT_EQ(model.cricleCount(), 3) << "a count in text form";
    EXPECT_EQ(model.userRemark(), "每天走一万步");
    EXPECT_EQ(model.userName(), "7");
    EXPECT_EQ(read.name, "7");
    // A null name reads as an empty string in the model, which is enough for display. Only the
    // separate optional tells it apart from a name that was given.
    read = member_calls::readProfile(profileReply(pf::Value(), pf::Value()));
    model = read.model;
    EXPECT_EQ(model.userSex(), 0);
    EXPECT_EQ(model.userName(), "");
    EXPECT_EQ(read.name, std::nullopt);
    // A refusal without a profile gives a model of empty and zero values, and no name.
    read = member_calls::readProfile(pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
    model = read.model;
    EXPECT_EQ(model.userID(), "");
    EXPECT_EQ(model.userFanshot(), 0);
    EXPECT_EQ(read.name, std::nullopt);
}

TEST_F(ProfileEditorTest, ShowsTheProfileInViewModeUnderItsHead) {
    // The server writes the profile URL-encoded: "+" stays a plus, "%20" a space.
    const std::string json = pf::Json::write(profileReply(pf::Value(0), pf::Value("阿伟"), "血压+血糖 都稳"));
    // The plus sign is not among the characters kept, so it travels as %2B and each space as %20.
    // Decoding must restore both, which the signature text below shows.
    serveText(kProfileLoad, pf::Text::percentEscapeKeeping(json, "-_.*"));
    open();
    EXPECT_EQ(asked(kProfileLoad).back().queryItem("userId"), "10086");
    EXPECT_NE(pf::test::findByText(window(), "个人资料"), nullptr);
    auto& head = *screen->headerView();
    EXPECT_EQ(head.iconView()->frame(), pf::Rect(20, 30, 60, 60));
    EXPECT_EQ(head.frame().height(), head.totoalHeight());
    EXPECT_EQ(head.horLineView()->frame().maxY(), head.totoalHeight());
    EXPECT_EQ(nickLabel(), "阿伟");
    EXPECT_TRUE(head.nickTF()->isHidden());
    EXPECT_EQ(screen->signLabel()->text(), "血压+血糖 都稳");
    EXPECT_EQ(screen->phoneNumLabel()->text(), "13800138000");
    EXPECT_EQ(screen->genderSwitch()->displayedTexts(), std::vector<std::string>{"女"});
    EXPECT_FALSE(screen->genderSwitch()->isEnabled());
    // Five rows 45 points apart under the head, the button 20 below the last rule.
    const double top = head.frame().maxY();
    EXPECT_EQ(screen->signLabel()->frame().minY(), top + 5);
    // The telephone is the fifth row: four rows of 45 above it and 5 inside it put the label 185
    // below the head.
    EXPECT_EQ(screen->phoneNumLabel()->frame().minY(), top + 4 * 45 + 5);
    // The fifth row begins 180 below the head; its 44, the rule's 1 and the gap of 20 put the
    // button at 245. Its width is 320 less 15 on either side.
    EXPECT_EQ(screen->editButton()->frame(), pf::Rect(15, top + 4 * 45 + 44 + 1 + 20, 290, 35));
    EXPECT_EQ(screen->editButton()->currentTitle(), "编辑个人资料");
    for (const char* title : {"个性签名", "生       日", "性       别", "所在城市", "手机号码", "昵称"})
        EXPECT_NE(pf::test::findByText(*screen->contentView(), title), nullptr) << title;
    EXPECT_FALSE(avatarOffersChoice()) << "the avatar is not for view mode";
    shoot("ProfileEditor-view");

    edit();
    EXPECT_EQ(screen->editButton()->currentTitle(), "提  交");
    EXPECT_FALSE(nickField().isHidden());
    // The edit fields start with the texts the labels showed, so a member who changes nothing
    // submits the loaded values.
    EXPECT_EQ(nickField().text(), "阿伟");
    EXPECT_EQ(screen->signTF()->text(), "血压+血糖 都稳");
    EXPECT_TRUE(screen->genderSwitch()->isEnabled());
    shoot("ProfileEditor-edit");
}

TEST_F(ProfileEditorTest, TheSwitchShowsTheStoredSexAndASaveSendsWhatItShows) {
    // The stored value 2 is the telling case: the switch can show just two states, so it appears
    // as "男" and is saved as 1, not as 2. Flipping 1 gives "女" and 0.
    const struct {
        int sex;
        bool flip;
        const char* shown;
        const char* sent;
    } cases[] = {{0, false, "女", "0"}, {0, true, "男", "1"}, {1, false, "男", "1"}, {2, false, "男", "1"}, {1, true, "女", "0"}};
    for (const auto& c : cases) {
        serve(kProfileLoad, profileReply(pf::Value(c.sex), pf::Value("阿伟")));
        open();
        edit();
        if (c.flip) {
            ASSERT_TRUE(pf::test::tap(*screen->genderSwitch()));
        }
        EXPECT_EQ(screen->genderSwitch()->displayedTexts().front(), c.shown) << c.sex << c.flip;
        submit();
        EXPECT_EQ(sent("sex"), c.sent) << c.sex << c.flip;
    }
}

// The nickname is compared with a reference, at first the loaded name, and goes out empty when
// they are equal. A successful save makes the value it sent the new reference. So "阿伟" unchanged
// sends "", the next save finds "阿伟" different from "" and sends it, and "小伟" goes out until the
// server accepts it.
TEST_F(ProfileEditorTest, ASaveSendsEveryValueAndTheNicknameOnlyWhenItChanged) {
    open();
    edit();
    submit();
    // The whole list is compared, in order, so an additional, missing or moved field fails the
    // test. The age is sent although it is empty.
    const std::vector<std::pair<std::string, std::string>> first{{"age", ""},
                                                                  {"name", ""},
                                                                  {"remark", "每天走一万步"},
                                                                  {"sex", "0"},
                                                                  {"telephone", "13800138000"},
                                                                  {"userId", "10086"}};
    EXPECT_EQ(lastSave().texts, first);
    EXPECT_EQ(lastSave().fileHeaders, "") << "no photograph, no file part";
    EXPECT_EQ(lastToast(), "用户资料修改成功") << "the member reads the confirmation in Chinese";
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(screen->editButton()->currentTitle(), "编辑个人资料");
    // Taken unchanged: the reference is now empty, so the next save names it.
    edit();
    submit();
    EXPECT_EQ(sent("name"), "阿伟");

    // A refusal shows the server's word and keeps the reference: the same new name goes again.
    serve(kProfileSave, saveReply("昵称已被占用", "fail"));
    edit();
    retype(nickField(), "小伟");
    retype(*screen->signTF(), "");
    submit();
    EXPECT_EQ(sent("name"), "小伟");
    // A cleared signature is sent as an empty value. It is not left out, as the helper would then
    // give "<not sent>".
    EXPECT_EQ(sent("remark"), "");
    EXPECT_EQ(lastToast(), "昵称已被占用");
    EXPECT_EQ(refreshes, 2);
    // A failed save stays in edit mode with what was typed: it is never shown as saved.
    const auto stillEditing = [&](const char* what) {
        // The fields must hold what was typed while the hidden labels still hold what was last
        // saved. If the labels changed before the server agreed, the page would later show values
        // that were never stored.
        EXPECT_EQ(screen->editButton()->currentTitle(), "提  交") << what;
        EXPECT_FALSE(nickField().isHidden()) << what;
        EXPECT_EQ(nickField().text(), "小伟") << what;
        EXPECT_FALSE(screen->signTF()->isHidden()) << what;
        EXPECT_TRUE(screen->headerView()->nickTFLabel()->isHidden()) << what;
        EXPECT_TRUE(screen->signLabel()->isHidden()) << what;
        EXPECT_EQ(nickLabel(), "阿伟") << what << ": the label keeps what was saved";
        EXPECT_EQ(screen->signLabel()->text(), "每天走一万步") << what;
    };
    stillEditing("refused");
    serve(kProfileSave, saveReply("", ""), 500);
    // No edit() before this: the refusal left the page in edit mode, so the button already means
    // submit.
    submit();
    EXPECT_EQ(sent("name"), "小伟");
    EXPECT_EQ(lastToast(), "网络不给力");
    stillEditing("no answer");
    // A cancelled confirmation leaves it in edit mode too.
    submit("取消");
    stillEditing("cancelled");
    serve(kProfileSave, saveReply("用户资料修改成功", "success"));
    submit();
    EXPECT_EQ(sent("name"), "小伟");
    // Only the success shows it as saved.
    EXPECT_EQ(screen->editButton()->currentTitle(), "编辑个人资料");
    EXPECT_EQ(nickLabel(), "小伟");
    EXPECT_FALSE(screen->headerView()->nickTFLabel()->isHidden());
    EXPECT_TRUE(nickField().isHidden());
    // The signature was cleared in the same edit, so the accepted save empties its label as well.
    EXPECT_EQ(screen->signLabel()->text(), "");
    edit();
    submit();
    EXPECT_EQ(sent("name"), "") << "taken now";
    // Four accepted saves: two with the old name, the one that carried "小伟" through, and the last
    // unchanged one. The refused, the failed and the cancelled attempts add nothing.
    EXPECT_EQ(refreshes, 4);
}

TEST_F(ProfileEditorTest, ARefusalWithoutTheServersWordOrAReplyThatDoesNotReadIsToldAsAFailure) {
    open();
    // Half of an accepted reply: the bytes begin like a success, but the JSON is never closed, so
    // it must not count as one.
    const std::string cut = gb18030(pf::Json::write(saveReply("用户资料修改成功", "success")));
    const std::pair<const char*, std::string> replies[] = {
        {"refused without a word", gb18030(pf::Json::write(saveReply("", "fail")))},
        {"refused with a number for its word", gb18030(R"({"message":12345,"result":"fail"})")},
        {"empty", ""},
        {"null", "null"},
        {"cut off", cut.substr(0, cut.size() / 2)},
    };
    // Called once, before the loop, because a failed save leaves the page in edit mode. Calling it
    // again would open the confirmation instead.
    edit();
    for (const auto& [what, bytes] : replies) {
        serveText(kProfileSave, bytes);
        const std::size_t toasts = pf::test::toastTexts().size();
        submit();
        // The expected text is the same in each pass, so the count is what proves that this reply
        // brought a toast of its own.
        ASSERT_GT(pf::test::toastTexts().size(), toasts) << what;
        EXPECT_EQ(lastToast(), "网络不给力") << what;
        EXPECT_EQ(screen->editButton()->currentTitle(), "提  交") << what;
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ProfileEditorTest, TheNicknameAndSignatureStopAtTheirLimitsWhenPastedOrTyped) {
    open();
    edit();
    std::string signature, nickname;
    for (int i = 0; i < 34000; ++i) signature += "稳";
    for (int i = 0; i < 40; ++i) nickname += "伟";
    retype(*screen->signTF(), "");
    ASSERT_TRUE(pf::test::paste(*screen->signTF(), signature));
    // Typed into a field the paste has already filled, so the character must be turned away. The
    // saved signature below ends without it.
    ASSERT_TRUE(pf::test::type(*screen->signTF(), "!"));
    retype(nickField(), "");
    ASSERT_TRUE(pf::test::paste(nickField(), nickname));
    pf::test::tapAt(window(), {312, 80});
    submit();
    // The limits are 50 and 32 characters, while substr counts bytes. Each of these characters
    // takes three bytes in UTF-8, so the expected texts are 150 and 96 bytes long.
    EXPECT_EQ(sent("remark"), signature.substr(0, 50 * 3));
    EXPECT_EQ(sent("name"), nickname.substr(0, 32 * 3));
}

TEST_F(ProfileEditorTest, ANullNameShowsEmptyAndItsFirstSaveSendsTheEmptyLabel) {
    serve(kProfileLoad, profileReply(pf::Value(1), pf::Value()));
    open();
    EXPECT_EQ(nickLabel(), "");
    edit();
    submit();
    // The field must be present with an empty value. Had it been left out of the form, the helper
    // would give "<not sent>".
    EXPECT_EQ(sent("name"), "");
}

TEST_F(ProfileEditorTest, APickedPhotographSurvivesACancelledConfirmAndGoesWithTheNextSave) {
    open();
    edit();
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconView()));
    drain();
    ASSERT_TRUE(tapButton("相册"));
    drain();
    // The library picker is a controller of its own presented over the page. The cast gives null
    // for another kind of controller, which the check below turns into a failure.
    auto* picker = dynamic_cast<pf::ImagePickerController*>(pf::test::presentedController(window()));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), pf::ImagePickerSourceType::PhotoLibrary);
    EXPECT_TRUE(picker->allowsEditing());
    ASSERT_TRUE(picker->pick(profilePhoto()));
    drain();
    // The picture on the page and the one kept for the upload must be the same image, so the
    // member sees what will be sent.
    EXPECT_EQ(screen->headerView()->iconView()->image(), screen->upLoadImage());
    ASSERT_TRUE(pf::test::tap(*screen->editButton()));
    auto dialog = pf::test::visibleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dynamic_cast<pf::View&>(*dialog).tag(), QDMyProfileViewController::kConfirmTag);
    EXPECT_EQ(pf::test::dialogMessage(), "您确定要修改信息?");
    ASSERT_TRUE(pf::test::tapDialogButton("取消"));
    drain();
    // Also makes sure that the request read further down is the one sent by the second
    // confirmation.
    EXPECT_TRUE(asked(kProfileSave).empty());
    EXPECT_NE(screen->upLoadImage(), nullptr);
    // The cancel left the page in edit mode, so submit() can follow at once. The picture must have
    // been kept until here.
    submit();
    EXPECT_NE(lastSave().fileHeaders.find("name=\"uploadFile\"; filename=\"uploadFileFileName.png\""), std::string::npos);
    EXPECT_NE(lastSave().fileHeaders.find("image/jpeg"), std::string::npos);

    // Without a camera the choice says so.
    pf::CameraAccess::setHasCamera(false);
    // The accepted save returned the page to view mode, where the avatar offers no choice, so edit
    // mode is entered again first.
    edit();
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconView()));
    drain();
    ASSERT_TRUE(tapButton("拍照"));
    drain();
    EXPECT_EQ(pf::test::dialogMessage(), "您的设备没有相机");
    ASSERT_TRUE(pf::test::tapDialogButton("确定"));
}

TEST_F(ProfileEditorTest, AFailedLoadLeavesThePageEmptyAndNoSignInLeavesItUneditable) {
    serve(kProfileLoad, pf::Value(), 500);
    open();
    EXPECT_EQ(lastToast(), "网络不给力");
    // A failed request builds neither head nor button. The helpers that reach through them cannot
    // be used on this screen.
    EXPECT_EQ(screen->editButton(), nullptr);
    EXPECT_EQ(screen->headerView(), nullptr);

    // A reply without a profile still builds the page, empty.
    serve(kProfileLoad, pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
    open();
    EXPECT_EQ(nickLabel(), "");
    EXPECT_EQ(screen->signLabel()->text(), "");
    // With no profile the sex is 0, which the switch shows as "女".
    EXPECT_EQ(screen->genderSwitch()->displayedTexts().front(), "女");

    // Without a community sign-in of this run nothing can be edited or sent.
    ShareData::resetForTesting();
    serve(kProfileLoad, profileReply(pf::Value(1), pf::Value("阿伟")));
    // The load itself succeeds here, so the disabled button comes from the missing community
    // sign-in and not from an empty profile.
    open();
    EXPECT_FALSE(screen->editButton()->isEnabled());
    // The tap may well be refused, so its result is not checked. What counts is that the title
    // stays and nothing is sent.
    pf::test::tap(*screen->editButton());
    EXPECT_EQ(screen->editButton()->currentTitle(), "编辑个人资料");
    EXPECT_TRUE(asked(kProfileSave).empty());
}

// A reply that holds no profile must not let a save write the empty page over the member's
// real profile: the member is told the load failed and nothing can be edited or sent.
TEST_F(ProfileEditorTest, NothingIsSavedOverTheProfileAfterALoadThatBroughtNone) {
    // A profile without the server's verdict, or under a refusal, is none either (the
    // community server keeps no session: its refusal is told as the page's failure).
    pf::Value unjudged = profileReply(pf::Value(1), pf::Value("阿伟"));
    // Apart from the missing verdict this reply holds a complete profile, signature included. An
    // empty signature label below therefore shows that the profile was rejected as a whole.
    unjudged.dict()->erase("result");
    pf::Value refused = profileReply(pf::Value(1), pf::Value("阿伟"));
    refused.dict()->set("result", pf::Value("fail"));
    const pf::Value replies[] = {pf::Value(pf::Dict{{"result", pf::Value("fail")}}),
                                 pf::Value(pf::Dict{{"userInfo", pf::Value()}}),
                                 pf::Value(pf::Dict{{"userInfo", pf::Value("")}}), unjudged, refused};
    for (const pf::Value& reply : replies) {
        const std::string shown = pf::Json::write(reply);
        serve(kProfileLoad, reply);
        const std::size_t toasts = pf::test::toastTexts().size();
        open();
        // Exactly one new toast: the member is told of the failed load, and told once.
        EXPECT_EQ(pf::test::toastTexts().size(), toasts + 1) << shown;
        EXPECT_EQ(lastToast(), "网络不给力") << shown;
        EXPECT_FALSE(screen->editButton()->isEnabled()) << shown;
        EXPECT_EQ(screen->signLabel()->text(), "") << shown << ": none of the reply's profile shows";
        shoot("ProfileEditor-no-profile");
        // The member tries edit, submit and confirm all the same.
        pf::test::tap(*screen->editButton());
        pf::test::tap(*screen->editButton());
        // With the button disabled no dialog is expected. Should one appear it is confirmed, so
        // that a save that could slip through would be sent and caught by the last check.
        if (pf::test::visibleDialog()) {
            EXPECT_TRUE(pf::test::tapDialogButton("确定"));
        }
        drain();
        ASSERT_TRUE(waitFor([&] { return !busy(); }));
        EXPECT_EQ(screen->editButton()->currentTitle(), "编辑个人资料") << shown;
        EXPECT_TRUE(screen->headerView()->nickTF()->isHidden()) << shown;
        EXPECT_TRUE(asked(kProfileSave).empty()) << shown;
    }
}

TEST_F(ProfileEditorTest, TheCentreOpensItAndReloadsAfterASave) {
    serve("getUserId_User.do", signInReply(pf::Value(10086), pf::Value("阿伟")));
    serve("getPersonCenterInfo_PersonalCenter.do", pf::Value(pf::Dict{{"userInfo", pf::Value(pf::Dict{})}}));
    auto centre = std::make_shared<QDPesonnalCommunityVC>();
    showOver(std::make_shared<pf::ViewController>(), centre, true);
    // The fixture's busy() looks at the editor screen, which does not exist yet, so the centre's
    // indicator needs a check of its own.
    auto centreBusy = [&] {
        auto hud = pf::test::hudState(*centre->contentView());
        return hud && hud->showing;
    };
    // Waits for the centre's first load to go out and finish. The later wait for two requests then
    // marks the reload and not this load.
    ASSERT_TRUE(waitFor([&] { return asked("getPersonCenterInfo_PersonalCenter.do").size() == 1 && !centreBusy(); }));
    drain();
    centre->tableView()->layoutIfNeeded();
    ASSERT_TRUE(pf::test::selectRow(*centre->tableView(), pf::IndexPath::forRow(0, 1)));
    drain();
    // The editor is taken from the navigation stack, so it carries the callback the centre gave
    // it. One made by open() would count refreshes and leave the centre alone.
    screen = std::dynamic_pointer_cast<QDMyProfileViewController>(centre->navigationController()->topViewController());
    ASSERT_NE(screen, nullptr);
    // The button exists only after the profile has arrived and the page has been built, so its
    // presence marks the end of the load.
    ASSERT_TRUE(waitFor([&] { return screen->editButton() != nullptr; }));
    drain();
    edit();
    submit();
    // The second request is the reload started by the accepted save; the test itself does nothing
    // to the centre in between.
    ASSERT_TRUE(waitFor([&] { return asked("getPersonCenterInfo_PersonalCenter.do").size() == 2 && !centreBusy(); }));
    drain();
    // The reload's indicator goes with its reply.
    for (pf::View* over : {centre->contentView().get(), static_cast<pf::View*>(centre->tableView().get())}) {
        // The content view and the table are both checked, so an indicator left on either one is
        // found.
        auto hud = pf::test::hudState(*over);
        EXPECT_FALSE(hud && hud->showing);
    }
}

}  // namespace
