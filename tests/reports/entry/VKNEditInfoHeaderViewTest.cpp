/*
 * Puts the header alone on a pushed screen and fills its member, date and institution through the
 * fields' pickers, the keyboard or the setters. Each way in has to leave the stored value and the
 * field's text in agreement, so the tests look at both. show() comes first and also waits out the
 * header's picker delay.
 */
#include "reports/entry/VKNEditInfoHeaderView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "tests/reports/entry/EntryTestSupport.h"
#include "tests/support/Gallery.h"

using namespace pf::test;
using namespace entrytest;

namespace {

using Tag = ExpandReportHeadView::Tag;

class VKNEditInfoHeaderViewTest : public EntryTest {
protected:
    // No screen builds the header: it is shown in a plain pushed screen under the bar.
    std::shared_ptr<VKNEditInfoHeaderView> show() {
        auto screen = std::make_shared<pf::ViewController>();
        nav = showOver(std::make_shared<pf::ViewController>(), screen, true);
        // The size passed here is not kept: the header takes a width of 320 and its own height,
        // and holds on to the origin.
        auto header = VKNEditInfoHeaderView::initWithFrame(pf::Rect(0, 64, 100, 10), "基本信息", "体检信息");
        screen->view()->addSubview(header);
        advance(VKNEditInfoHeaderView::kPickerDelay);
        drain();
        return header;
    }
    std::shared_ptr<pf::NavigationController> nav;
};

TEST_F(VKNEditInfoHeaderViewTest, MemberDateAndInstitutionArePickedAndShownInTheFields) {
    AdminInfo::sharedManager().setInsitutionArray({"杭州市第一人民医院", "浙江省人民医院"});
    auto header = show();
    EXPECT_EQ(header->frame(), pf::Rect(0, 64, 320, VKNEditInfoHeaderView::kHeight));
    EXPECT_EQ(header->personField()->placeholder(), "点击选择");
    EXPECT_EQ(header->instutationField()->placeholder(), "点击输入");
    shootWindow(window(), "edit-info-header-empty");

    ASSERT_TRUE(pick(*header, Tag::kPersonTag, "李小雨"));
    EXPECT_EQ(header->person(), daughter);
    EXPECT_EQ(header->personField()->text(), "李小雨");

    ASSERT_TRUE(pick(*header, Tag::kInstitutionTag, "浙江省人民医院"));
    EXPECT_EQ(header->insitution(), "浙江省人民医院");
    EXPECT_EQ(header->instutationField()->text(), "浙江省人民医院");

    ASSERT_TRUE(tap(*dynamic_cast<pf::Button*>(findByTag(*header, Tag::kDateTag))));
    drain();
    // The wheel is not turned, so 完成 takes the date the picker opened with.
    ASSERT_TRUE(tapText("完成"));
    drain();
    ASSERT_TRUE(header->physicalDate());
    EXPECT_EQ(header->dateField()->text(), VKNCommonUtil::stringYYMMDDWithDateEx(*header->physicalDate()));
    EXPECT_EQ(header->dateField()->text().size(), 10u);
    // A field may still be editing; giving up the first responder puts its keyboard or picker away
    // before the picture is taken.
    if (window().firstResponder()) window().firstResponder()->resignFirstResponder();
    drain();
    shootWindow(window(), "edit-info-header-filled");
}

TEST_F(VKNEditInfoHeaderViewTest, TypingTheInstitutionStoresTheTypedText) {
    auto header = show();
    header->setInsitution(std::string("社区医院"));
    ASSERT_TRUE(tap(*header->instutationField()));
    // The field starts with the name set above, which has to go first or the typed text would be
    // joined to it.
    deleteBackward(*header->instutationField(), 0, true);
    ASSERT_TRUE(type(*header->instutationField(), "杭州市第一人民医院"));
    pressReturn(*header->instutationField());
    drain();
    EXPECT_EQ(header->insitution(), "杭州市第一人民医院");
    EXPECT_EQ(header->instutationField()->inputView(), nullptr);
}

TEST_F(VKNEditInfoHeaderViewTest, EmptySettersTakeTheHomesMemberAndToday) {
    // The number is a place in the member list: 1 and 0 each find a member, while 7 and -1 lie
    // outside it and leave the header without a person.
    struct Case {
        std::int64_t selected;
        std::string shown;
    } cases[] = {{1, "李小雨"}, {0, "王芳"}, {7, ""}, {-1, ""}};
    auto header = show();
    for (const auto& c : cases) {
        pf::UserDefaults::standard().setObject(pf::Value(c.selected), "HealthReport_SelectedTag");
        // A null person makes the header read the number stored just above.
        header->setPerson(nullptr);
        EXPECT_EQ(header->personField()->text(), c.shown) << c.selected;
        EXPECT_EQ(header->person() != nullptr, !c.shown.empty()) << c.selected;
    }
    header->setPhysicalDate(std::nullopt);
    EXPECT_EQ(header->dateField()->text(), VKNCommonUtil::stringYYMMDDWithDateEx(pf::Date::now()));
}

TEST_F(VKNEditInfoHeaderViewTest, TheMemberListsNewMemberBarOpensTheNewMemberForm) {
    auto header = show();
    ASSERT_TRUE(tap(*dynamic_cast<pf::Button*>(findByTag(*header, Tag::kPersonTag))));
    drain();
    window().layoutIfNeeded();
    ASSERT_TRUE(tapText("新建联系人"));
    drain();
    EXPECT_FALSE(header->personField()->isFirstResponder());
    // The header's own screen is a plain ViewController, so another class name means a new screen
    // on top.
    EXPECT_NE(nav->topViewController()->className(), "ViewController");
}

}  // namespace
