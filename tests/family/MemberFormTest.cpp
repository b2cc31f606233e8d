/*
 * Fills in, saves and reopens the member form as a person would, with typing, the relation dialog,
 * the birthday wheel and the head-icon chooser, against a loopback server. The helpers work on the
 * form that openForm() made last, so that call comes first. A save runs the checks, uploads a
 * photo if one was picked, sends OperateMember, and on success tells the opener and shows a toast
 * before the form closes. The tests follow this through the request bodies, the toasts, the member
 * store and the navigation stack, with a clock that stands at 2016-06-15.
 */
#include <gtest/gtest.h>

#include "family/FamilyMemberListVC.h"
#include "records/PersonManager.h"
#include "family/VKNAddFamilyMembersVC.h"
#include "family/VKNChooseHeadIconVC.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TableView.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using namespace pf::test;

// Takes the place of the screen that opened the form. Both persons stay null until the form
// reports a success, so the tests can wait for them or check that nothing was reported.
class Opener : public VKNAddPersonViewDelegate {
public:
    void addPersonViewSucess(const std::shared_ptr<PersonInfo>& p) override { added = p; }
    void updatePersonViewSucess(const std::shared_ptr<PersonInfo>& p, const pf::IndexPath& i) override {
        updated = p, index = i;
    }
    std::shared_ptr<PersonInfo> added, updated;
    pf::IndexPath index;
};

class MemberFormTest : public familytest::FamilyScreenTest {
protected:
    void SetUp() override {
        FamilyScreenTest::SetUp();
        // The usual answer to a save: it gives the member the number M9. A test that needs a
        // failure sets its own answer after this one.
        answer("YHJK_BGLR.asmx", "OperateMember",
               soapReply("OperateMember", status(0) + "<MemberList><CYBH>M9</CYBH><CSNY>20000301</CSNY><GXBH>3</GXBH>"
                                                      "</MemberList>"));
    }
    // With an old person the form opens for editing, without one for adding. Person, row and
    // delegate are set before the form goes on screen. Row 3 has no meaning here; it only has to
    // come back in the update report.
    std::shared_ptr<VKNAddFamilyMembersVC> openForm(std::shared_ptr<PersonInfo> old = nullptr) {
        // Each call makes a new form, and the helpers act on that one from then on.
        form = std::make_shared<VKNAddFamilyMembersVC>();
        if (old) {
            form->setOldPersonInfo(old);
            form->setEditPersonIndex(pf::IndexPath::forRow(3, 0));
        }
        form->setMemberDelegate(&opener);
        open(form);
        return form;
    }
    // A failed ASSERT ends this helper only, not the test that called it; the same holds for the
    // other void helpers here.
    void chooseRelation(const std::string& name) {
        tap(*form->relationTF());
        drain();
        ASSERT_EQ(dialogTitle(), "成员关系");
        ASSERT_TRUE(tapDialogButton(name));
    }
    void chooseBirthday(int y, int m, int d) {
        tap(*form->birthdayTF());
        ASSERT_TRUE(form->birthdayChooseView());
        // Builds the date with padded parts, so 2000, 3, 1 becomes "2000-03-01". The wheel is set
        // directly, and the tap on 完成 is what brings the date into the field.
        form->birthdayChooseView()->pickerView()->setDate(*VKNCommonUtil::dateYYMMDDWithStringEx(
            std::to_string(y) + "-" + (m < 10 ? "0" : "") + std::to_string(m) + "-" + (d < 10 ? "0" : "") +
            std::to_string(d)));
        ASSERT_TRUE(tap(*findByText(window(), "完成")));
    }
    // Opens the head-icon chooser from the form's picture.
    VKNChooseHeadIconVC* openChooser() {
        tap(*form->iconImgView());
        drain();
        // Lets the push finish before the visible screen is read. The result is null if the
        // chooser did not open, so callers check it.
        advance(0.5);
        return dynamic_cast<VKNChooseHeadIconVC*>(visibleController(window()));
    }
    // The reply may still be on its way when this returns. Tests wait for the request, the toast
    // or the opener's report before they look at the outcome.
    void save() {
        ASSERT_TRUE(tap(*form->rightBarButton()));
        drain();
    }
    // Waits until a request for the method has arrived and returns the body of the latest one. If
    // none comes, the failure is recorded and the empty text makes the searches after it fail
    // instead of reading past the list.
    std::string sentBody(const std::string& method) {
        EXPECT_TRUE(waitFor([&] { return !requestsFor(method).empty(); }));
        auto r = requestsFor(method);
        return r.empty() ? "" : r.back().bodyText();
    }
    Opener opener;
    std::shared_ptr<VKNAddFamilyMembersVC> form;
};

TEST_F(MemberFormTest, AddingWithASystemPortraitSavesAndClosesTheForm) {
    // One update time is there beforehand; a successful add must append a second, which is counted
    // at the end.
    pf::UserDefaults::standard().setObject(pf::Value(pf::Array{"t0"}), "AllMember_UpdateTime_List");
    openForm();
    EXPECT_EQ(form->titleLbl()->text(), "添加成员");
    // Nothing has been entered yet, so there is nothing to save; the name alone is enough to
    // enable the button.
    EXPECT_FALSE(form->rightBarButton()->isEnabled());
    ASSERT_TRUE(type(*form->nameTF(), "王小红"));
    EXPECT_TRUE(form->rightBarButton()->isEnabled());
    chooseRelation("女儿");
    // Nobody tapped a sex button: 女儿 sets it by itself.
    EXPECT_TRUE(form->womanButton()->isSelected());
    EXPECT_FALSE(form->manButton()->isSelected());
    chooseBirthday(2000, 3, 1);
    EXPECT_EQ(form->birthdayTF()->text(), "2000-03-01");
    EXPECT_EQ(findByText(window(), "完成"), nullptr) << "the picker left the window";

    auto* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // Section 1 holds the system portraits, and the row is the portrait's number: row 4 goes out
    // as CYTX 4. The choice takes effect with the chooser's right bar button.
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(4, 1)));  // 男孩
    ASSERT_TRUE(tap(*chooser->rightBarButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNAddFamilyMembersVC");

    auto shot = shoot("VKNAddFamilyMembersVC-filled");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(100, 100), pf::Color::whiteColor())) << "the white block of rows";

    save();
    const std::string body = sentBody("OperateMember");
    // A new member has no number yet, so CYBH goes out empty. The birthday loses its dashes on the
    // way, 2000-03-01 to 20000301, and the sex is the one the relation set.
    for (const char* part : {"<CYBH></CYBH>", "<CYMC>王小红</CYMC>", "<CYTX>4</CYTX>", "<HYBH>HY1</HYBH>",
                             "<CYXH>0</CYXH>", "<GX>女儿</GX>", "<GXBH>3</GXBH>", "<CSNY>20000301</CSNY>", "<XB>女</XB>",
                             "<type>Add</type>"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    ASSERT_TRUE(waitFor([&] { return opener.added != nullptr; }));
    EXPECT_EQ(toastTexts().back(), "添加成功");
    // The number comes from the service's reply; the form had none to give.
    EXPECT_EQ(opener.added->personId(), "M9");
    EXPECT_EQ(opener.added->personIconUrl(), "4");
    EXPECT_EQ(opener.added->age(), 2016 - 2000 + 1);
    // The form also puts the member into the store, under the number from the reply and the
    // account's own HYBH.
    auto stored = PersonManager::sharedManager().personInfoWithPersonId(std::string("M9"), std::string("HY1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->personGXBH(), "3");
    EXPECT_EQ(pf::UserDefaults::standard().arrayForKey("AllMember_UpdateTime_List")->size(), 2u);
    // The form stays on top while the toast shows and leaves by itself after a delay; 1.1 seconds
    // are enough for it to be gone.
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNAddFamilyMembersVC");
    advance(1.1);
    drain();
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"opener"}));
}

TEST_F(MemberFormTest, APhotoIsUploadedFirstAndItsAddressSaved) {
    answer("Doctor.asmx", "UploadPersonPhoto",
           soapReply("UploadPersonPhoto", "<ReturnSuccess>0</ReturnSuccess><ReturnValue>http://img/p1.jpg</ReturnValue>"));
    openForm();
    type(*form->nameTF(), "老张");
    chooseRelation("父亲");
    EXPECT_TRUE(form->manButton()->isSelected());
    chooseBirthday(1950, 6, 6);
    auto* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The pick is set up before the album row is tapped, so that the image picker has its answer
    // when it opens.
    pf::ImagePickerController::scriptPick(pf::Image::imageNamed("relationship_type_big_02"));
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(1, 0)));  // the album
    drain();
    // Work queued before and after the picker's time has passed must both run. The chooser then
    // closes without its right bar button: a picked photo goes back to the form directly.
    advance(1);
    drain();
    ASSERT_EQ(navigationStackClassNames(window()).back(), "VKNAddFamilyMembersVC");
    save();
    const std::string upload = sentBody("UploadPersonPhoto");
    EXPECT_NE(upload.find("<HYLX>3</HYLX>"), std::string::npos);
    EXPECT_NE(upload.find("<FileExtName>JPG</FileExtName>"), std::string::npos);
    EXPECT_NE(upload.find("<HYBH></HYBH>"), std::string::npos) << "the member number of a new member: empty";
    const std::string body = sentBody("OperateMember");
    // The address can only come from the upload's reply, so the member request has to wait for it.
    EXPECT_NE(body.find("<CYTX>http://img/p1.jpg</CYTX>"), std::string::npos);
    EXPECT_NE(body.find("<GXBH>5</GXBH>"), std::string::npos);
}

TEST_F(MemberFormTest, WithoutAHeadImageChoiceCytxGoesOutAsNull) {
    openForm();
    type(*form->nameTF(), "小李");
    chooseRelation("其他");
    chooseBirthday(1990, 7, 4);
    save();
    // With no icon chosen, CYTX carries the text "(null)", unlike the number of a new member,
    // which goes out empty.
    EXPECT_NE(sentBody("OperateMember").find("<CYTX>(null)</CYTX>"), std::string::npos);
}

TEST_F(MemberFormTest, ChecksStopTheSaveWithTheirMessage) {
    // Each case spoils one field and fills in the others, so the message can come from that
    // field's check alone. A null relation means the dialog is not opened.
    const struct {
        std::string name;
        const char* relation;
        bool birthday;
        const char* toast;    // nullptr: the alert
    } cases[] = {
        {"", "夫妻", true, "请输入姓名"},
        {"一二三四五六七八九十一二三四五六七", "夫妻", true, "姓名字数不能超过16字"},
        {"自己", "夫妻", true, nullptr},
        {"赵六", nullptr, true, "请选择成员关系"},
        {"赵六", "夫妻", false, "请选择出生日期"},
    };
    for (const auto& c : cases) {
        // Clears the toasts of the round before, because the whole list is compared with the one
        // expected message.
        pf::Toast::resetForTesting();
        openForm();
        if (!c.name.empty()) type(*form->nameTF(), c.name);
        if (c.relation) chooseRelation(c.relation);
        if (c.birthday) chooseBirthday(1980, 1, 1);
        // Enabled by hand, so that the tap reaches the checks even in the case where no name was
        // typed.
        form->rightBarButton()->setEnabled(true);
        save();
        if (c.toast) {
            EXPECT_EQ(toastTexts(), (std::vector<std::string>{c.toast})) << c.name;
        } else {
            // A name already taken is told in an alert, not a toast. It is closed again so that it
            // does not cover the next round's form.
            EXPECT_EQ(dialogMessage(), "姓名已经存在，请重新输入");
            tapDialogButton("确定");
        }
    }
    // Asked once after the loop: not one of the rounds may have sent a member.
    EXPECT_TRUE(requestsFor("OperateMember").empty());
}

// A name is counted as a person reads it, and what would make it read as another name (a
// right-to-left override turns "明小张" into "张小明" on screen) is taken out before it is sent.
TEST_F(MemberFormTest, NamesAreCountedAsSeenAndLoseTheirDirectionControls) {
    // Nine faces are 18 UTF-16 units. Counted by units they would be over 16; counted as seen they
    // are nine and pass.
    std::string nineEmoji;
    for (int i = 0; i < 9; ++i) nineEmoji += "😀";
    // The second name starts with the override; the third wraps 李四 in an isolate with a mark
    // between the two characters, and only those two may be sent.
    const struct {
        std::string typed, sent;
    } cases[] = {
        {nineEmoji, nineEmoji},
        {"\u202e明小张", "明小张"},
        {"\u2067李\u200f四\u2069", "李四"},
    };
    for (const auto& c : cases) {
        // Drops the earlier rounds' requests, so that sentBody() waits for this round's and does
        // not return an old body at once.
        server.clear();
        pf::Toast::resetForTesting();
        openForm();
        type(*form->nameTF(), c.typed);
        chooseRelation("其他");
        chooseBirthday(1990, 7, 4);
        save();
        // Other toasts may appear here; only the one about the length would be wrong.
        EXPECT_TRUE(toastTexts().empty() || toastTexts().front() != "姓名字数不能超过16字") << c.sent;
        EXPECT_NE(sentBody("OperateMember").find("<CYMC>" + c.sent + "</CYMC>"), std::string::npos) << c.sent;
        // The field takes the cleaned name too, so the member sees what was sent.
        EXPECT_EQ(form->nameTF()->text(), c.sent);
    }
}

TEST_F(MemberFormTest, EditingSendsAnUpdateAndKeepsTheUpdateTimes) {
    // Two update times to start with. An update adds none, so two must remain at the end, where an
    // add would make three.
    pf::UserDefaults::standard().setObject(pf::Value(pf::Array{"t0", "t1"}), "AllMember_UpdateTime_List");
    auto old = std::make_shared<PersonInfo>();
    old->setPersonId(std::string("M1")), old->setName(std::string("李华")), old->setRelation(std::string("夫妻"));
    // Sex 1 is shown as the woman's button, and the stored 19820304 appears in the field with
    // dashes.
    old->setSex(1), old->setPersonCSNY(std::string("19820304")), old->setPersonHYBH(std::string("HY1"));
    old->setPersonIconUrl(std::string("3"));
    openForm(old);
    EXPECT_EQ(form->titleLbl()->text(), "修改成员");
    EXPECT_EQ(form->nameTF()->text(), "李华");
    EXPECT_EQ(form->birthdayTF()->text(), "1982-03-04");
    EXPECT_TRUE(form->womanButton()->isSelected());
    auto* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The icon "3" is a portrait's number, not an address, so the chooser opens with row 3 of
    // section 1 marked.
    EXPECT_EQ(chooser->selectedSysIcon(), 3);
    auto cell = std::dynamic_pointer_cast<ChooseIconCell>(chooser->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(3, 1)));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isIconSelected());
    // The mark comes from the old person and not from a tap, so there is nothing to confirm yet.
    EXPECT_FALSE(chooser->rightBarButton()->isUserInteractionEnabled());
    auto shot = shoot("VKNChooseHeadIconVC-marked");
    ASSERT_TRUE(goBack(window()));

    save();  // the opening of the chooser counts as a change; the same name is accepted
    const std::string body = sentBody("OperateMember");
    for (const char* part : {"<CYBH>M1</CYBH>", "<CYTX>3</CYTX>", "<type>Update</type>", "<XB>女</XB>"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    ASSERT_TRUE(waitFor([&] { return opener.updated != nullptr; }));
    EXPECT_EQ(toastTexts().back(), "修改成功");
    EXPECT_EQ(opener.index, pf::IndexPath::forRow(3, 0));
    // The old person was given no GXBH and the reply says 3, yet the result is 1: the number
    // follows the relation 夫妻, not the reply.
    EXPECT_EQ(opener.updated->personGXBH(), "1");
    EXPECT_EQ(pf::UserDefaults::standard().arrayForKey("AllMember_UpdateTime_List")->size(), 2u);
}

// A save that failed keeps the form as typed, and 保存 takes the next tap at once: the member
// tries again by tapping again, with no change first.
TEST_F(MemberFormTest, AFailedSaveIsTriedAgainByTappingAgain) {
    // The first reply is a refusal, whose words become the toast; the second breaks off inside its
    // first tag and ends in the general network message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {soapReply("OperateMember", status(-1, "成员已存在")), "成员已存在"},
        {"<soap:Envelope", "网络不给力"},
    };
    for (const auto& [body, text] : cases) {
        SCOPED_TRACE(text);
        pf::Toast::resetForTesting();
        answer("YHJK_BGLR.asmx", "OperateMember", body);
        openForm();
        type(*form->nameTF(), "周七");
        chooseRelation("兄弟姐妹");
        chooseBirthday(1985, 5, 5);
        // The server still holds the requests of the earlier round, so the two taps are counted
        // from here.
        const std::size_t before = requestsFor("OperateMember").size();
        save();
        ASSERT_TRUE(waitFor([] { return !toastTexts().empty(); }));
        EXPECT_EQ(toastTexts().back(), text);
        EXPECT_TRUE(form->rightBarButton()->isEnabled());
        EXPECT_EQ(form->nameTF()->text(), "周七");
        // Nothing is changed between the taps, so a button left disabled by the failed save would
        // send no second request.
        save();
        EXPECT_TRUE(waitFor([&] { return requestsFor("OperateMember").size() == before + 2; }));
        ASSERT_TRUE(waitFor([] { return toastTexts().size() == 2u; }));
        // Longer than the delay after which a successful save closes the form, so a form closing
        // by mistake would be gone by now.
        advance(2);
        EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNAddFamilyMembersVC");
        EXPECT_EQ(opener.added, nullptr);
    }
}

TEST_F(MemberFormTest, TheChooserMarksOnePortraitAndHasNoCameraWithoutOne) {
    openForm();
    auto* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(4, 1)));
    // The second choice must take the mark away from row 4, not add one.
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(5, 1)));
    int marked = 0;
    for (int r = 0; r < 7; ++r) {
        // The table may have no cell for a row that is out of sight; the cast then gives null and
        // the row is passed over.
        auto c = std::dynamic_pointer_cast<ChooseIconCell>(chooser->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(r, 1)));
        if (c && c->isIconSelected()) {
            ++marked;
            EXPECT_EQ(r, 5);
        }
    }
    EXPECT_EQ(marked, 1);
    pf::CameraAccess::setHasCamera(false);
    // The first row of section 0 is the camera. Without one the tap ends in an alert, and the
    // chooser stays on top once it is closed.
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(0, 0)));
    EXPECT_EQ(dialogTitle(), "温馨提示");
    EXPECT_EQ(dialogMessage(), "您的设备没有相机");
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNChooseHeadIconVC");
    // Cancelling the album must leave no picker presented and keep the chooser open, unlike a
    // pick, which goes back to the form.
    pf::ImagePickerController::scriptCancel();
    ASSERT_TRUE(selectRow(*chooser->tableView(), pf::IndexPath::forRow(1, 0)));
    drain();
    advance(1);
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VKNChooseHeadIconVC");
    EXPECT_EQ(presentedController(window()), nullptr);
}

TEST_F(MemberFormTest, TheBirthdayWheelRunsFrom1900ToToday) {
    openForm();
    tap(*form->birthdayTF());
    auto picker = form->birthdayChooseView()->pickerView();
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDateEx(*picker->minimumDate()), "1900-01-01");
    // The upper end is the test clock's today, so nobody can be born in the future.
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDateEx(*picker->maximumDate()), "2016-06-15");
    picker->setDate(*VKNCommonUtil::dateYYMMDDWithStringEx("1800-05-05"));
    // A date outside the range is moved to the nearer end, not refused: 1800 becomes 1900-01-01,
    // and 2030 becomes 2016-06-15.
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDateEx(picker->date()), "1900-01-01");
    picker->setDate(*VKNCommonUtil::dateYYMMDDWithStringEx("2030-05-05"));
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDateEx(picker->date()), "2016-06-15");
    auto shot = shoot("BirthdayChooseView-open");
    ASSERT_TRUE(shot);
    // Samples 15 points above the lower edge of a window 568 high, where the open panel lies.
    EXPECT_TRUE(regionShows(*shot, around(160, 568 - 15), pf::Color::whiteColor(), {0.2})) << "the white panel";
    // "取消" leaves the field as it was.
    ASSERT_TRUE(tap(*findByText(window(), "取消")));
    EXPECT_EQ(form->birthdayTF()->text(), "");
    EXPECT_EQ(findByText(window(), "取消"), nullptr);
}

}  // namespace
