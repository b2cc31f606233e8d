// Alerts with styled titles and messages, a content view and tinted actions; the dialog
// that shows the caller's own content above a row of buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {
using DialogExtrasTest = UiTest;


// Whether a colour shows anywhere in the view's rectangle of the window snapshot.
bool shows(Window& w, View& v, Color c) {
    // A scale of 1 makes one pixel equal one point, so the view's rectangle in window coordinates
    // can index the image directly.
    auto img = w.snapshotImage(1);
    Rect r = v.convertRect_toView(v.bounds(), nullptr);
    // The edges are truncated to whole pixels and the far edge is left out: a view from x = 10 to
    // x = 60 reads columns 10 to 59. An empty rectangle reads nothing and gives false.
    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
        for (int x = int(r.minX()); x < int(r.maxX()); ++x)
            if (colorsNear(img->pixelAt(x, y), c)) return true;
    return false;
}
}  // namespace

TEST_F(DialogExtrasTest, SheetShowsItsStyledTitleAndMessageAndTintedActions) {
    auto screen = std::make_shared<ViewController>();
    setRootViewController(window(), screen);
    drain();
    // A void-reading question: a grey title with the time, a grey 14-point message.
    Color grey = Color::rgb(190, 190, 190), tint = Color::rgb(58, 162, 203);
    // Passing no font leaves the run without one of its own, so only its colour is set.
    auto attrs = [](Color c, std::optional<Font> f) {
        TextAttributes a;
        a.foregroundColor = c;
        a.font = f;
        return a;
    };
    AttributedString title("作废提示", attrs(grey, std::nullopt));
    title.append("2026-12-14 09:30", attrs(grey, Font::systemFont(14)));
    AttributedString message("如果不是本人数据，请作废数据。",
                             attrs(Color::rgb(180, 180, 180), Font::systemFont(14)));
    // The plain title ends in a newline that the styled one lacks, and the plain message is
    // absent. The text checks below can therefore tell that the attributed versions are the ones
    // being read.
    auto sheet = AlertController::alertControllerWithTitle("作废提示2026-12-14 09:30\n", std::nullopt,
                                                           AlertControllerStyle::ActionSheet);
    sheet->setAttributedTitle(title);
    sheet->setAttributedMessage(message);
    sheet->setActionTintColor(tint);
    bool voided = false;
    sheet->addAction({"取消", AlertActionStyle::Cancel, nullptr});
    sheet->addAction({"作废", AlertActionStyle::Default, [&](const AlertAction&) { voided = true; }});
    screen->presentViewController(sheet, false);
    drain();

    EXPECT_EQ(dialogTitle(), title.string()) << "drivers read the styled text";
    EXPECT_EQ(dialogMessage(), message.string());
    auto* titleLabel = dynamic_cast<Label*>(findByText(window(), title.string()));
    ASSERT_NE(titleLabel, nullptr);
    // The label must hold attributed text, not just the same characters, or the colours of the
    // runs would be lost.
    ASSERT_TRUE(titleLabel->attributedText());
    EXPECT_TRUE(shows(window(), *titleLabel, grey));
    auto* button = findByText(window(), "作废");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shows(window(), *button, tint));
    // Finding the tint is not enough by itself, since a button could mix two colours; this one
    // must be absent from the whole button.
    EXPECT_FALSE(shows(window(), *button, Color::rgb(0, 122, 255)));
    writeGalleryImage(*window().snapshotImage(2), "alert-sheet-styled-title");
    // The handler holds a reference to the local flag, and the flag is read with no drain in
    // between, so the handler has to run before the tap call returns.
    EXPECT_TRUE(tapDialogButton("作废"));
    EXPECT_TRUE(voided);
}

TEST_F(DialogExtrasTest, AlertCarriesTheCallersViewBetweenTextAndButtons) {
    auto screen = std::make_shared<ViewController>();
    setRootViewController(window(), screen);
    drain();
    auto content = std::make_shared<View>(Rect(0, 0, 200, 60));
    content->setBackgroundColor(Color::rgb(255, 200, 0));
    auto alert = AlertController::alertControllerWithTitle("选择", "请选择日期", AlertControllerStyle::Alert);
    alert->setContentView(content);
    alert->addAction({"确定", AlertActionStyle::Default, nullptr});
    screen->presentViewController(alert, false);
    drain();
    // The content must be in the window before its rectangle is converted to window coordinates
    // and compared with the labels there.
    ASSERT_NE(content->window(), nullptr);
    Rect inWindow = content->convertRect_toView(content->bounds(), nullptr);
    // A text that is not found gives an empty rectangle instead of a null dereference.
    auto where = [&](const std::string& text) {
        View* v = findByText(window(), text);
        return v ? v->convertRect_toView(v->bounds(), nullptr) : Rect();
    };
    // The alert may move the caller's view but must keep its 200 by 60 size.
    EXPECT_EQ(inWindow.size, (Size{200, 60}));
    EXPECT_GE(inWindow.minY(), where("请选择日期").maxY());
    EXPECT_LE(inWindow.maxY(), where("确定").minY());
    // The window is 320 points wide, so a centred view has its middle at 160; half a point is
    // allowed for rounding.
    EXPECT_NEAR(inWindow.midX(), 160, 0.5);
    EXPECT_TRUE(tapDialogButton("确定"));
    drain();
    // The test still holds the content, so a null window shows that closing the alert took the
    // view out of the hierarchy, not that the view was destroyed.
    EXPECT_EQ(content->window(), nullptr);
}

TEST_F(DialogExtrasTest, DialogViewShowsTheCallersContentAndReportsItsButtons) {
    // The delegate closes the dialog from inside its own callback, so the dialog has to cope with
    // being closed while it is still reporting a tap. The owner is declared before the dialog and
    // handed over by address, so it must outlive it.
    struct Owner : DialogViewDelegate {
        std::vector<int> taps;
        void dialogButtonTouchUpInside(DialogView& d, int index) override {
            taps.push_back(index);
            d.close();
        }
    } owner;
    // A notice of screen width - 20 by 200 with a bold heading and a long message.
    auto content = std::make_shared<View>(Rect(0, 0, 300, 200));
    auto heading = std::make_shared<Label>(Rect(10, 0, 280, 60));
    heading->setText("温馨提示");
    heading->setFont(Font::boldSystemFont(22));
    auto body = std::make_shared<Label>(Rect(10, 80, 280, 100));
    body->setText("注册成功,您的初始密码为:123456 请妥善保管,以便下次登录使用");
    body->setNumberOfLines(0);
    body->setFont(Font::boldSystemFont(16));
    content->addSubview(heading);
    content->addSubview(body);

    auto dialog = DialogView::create();
    dialog->setContainerView(content);
    dialog->setButtonTitles({"确定"});
    dialog->setDelegate(&owner);
    EXPECT_TRUE(dialog->useMotionEffects());
    dialog->show();
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"确定"}));
    // No message was set on this dialog; the text read here comes from the labels in its content.
    // The heading is therefore searched for as a part of it, after checking that there is any text
    // to dereference.
    ASSERT_TRUE(dialogMessage());
    EXPECT_NE(dialogMessage()->find("温馨提示"), std::string::npos);
    // The box is as wide as the content, 300, which leaves 10 points on each side of a 320-point
    // window. Its height is the content's 200 plus 50 for the button row, so its top is (568 -
    // 250) / 2 = 159.
    EXPECT_EQ(dialog->boxFrame(), Rect(10, (568 - 250) / 2.0, 300, 250));
    auto shot = window().snapshotImage(2);
    writeGalleryImage(*shot, "dialog-view-content");
    // With the box's corner at (10, 159), x = 15 lies 5 points inside its left edge and x = 5 lies
    // 5 points outside it, both 6 points below the top.
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(15, 165), Color::whiteColor())) << "the white box";
    EXPECT_FALSE(pf::test::regionShows(*shot, pf::test::around(5, 165), Color::whiteColor())) << "dimmed around it";

    // Taps go through the real button.
    ASSERT_TRUE(tap(*findByText(window(), "确定")));
    // Button numbers start at 0, and exactly one entry shows that a single tap is reported once.
    EXPECT_EQ(owner.taps, (std::vector<int>{0}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_FALSE(dialog->tapDialogButton(0)) << "closed: no more taps";
}
