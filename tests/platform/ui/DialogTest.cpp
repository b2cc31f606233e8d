/*
 * Shows alerts, action sheets, alert controllers and the copy menu in a test window and checks
 * what the user sees and which callbacks run, in which order. Buttons are pressed either by title
 * through tapDialogButton or by a touch on the view found by its text; the second way also fails
 * when something covers the button. Delegate calls and button actions are logged as strings, so
 * one comparison covers both the order and the number of calls. The helpers look up whichever
 * dialog is showing, so a dialog has to be closed before the next one with the same titles is
 * measured. Tests of alert controllers first install a root screen to present from.
 */
#include <gtest/gtest.h>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

// Logs the callbacks of both dialog kinds in one list, so their relative order can be compared
// even when an alert and a sheet share the recorder.
struct Recorder : AlertViewDelegate, ActionSheetDelegate {
    void clickedButtonAtIndex(AlertView& a, int i) override {
        calls.push_back("clicked " + std::to_string(i));
        // The field is read during the click, before the dismissal callbacks. An alert without
        // fields returns null here and leaves the typed text as it was.
        if (auto* f = a.textFieldAtIndex(0)) typed = f->text();
    }
    // Declaring these two names here hides the functions of the same name inherited from
    // ActionSheetDelegate, so the using-declarations below bring them back into scope. They are
    // not overridden for sheets, which is why a sheet adds only its "sheet n" entry to the log.
    void willDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("willDismiss " + std::to_string(i)); }
    void didDismissWithButtonIndex(AlertView&, int i) override { calls.push_back("didDismiss " + std::to_string(i)); }
    void clickedButtonAtIndex(ActionSheet&, int i) override { calls.push_back("sheet " + std::to_string(i)); }
    using ActionSheetDelegate::didDismissWithButtonIndex;
    using ActionSheetDelegate::willDismissWithButtonIndex;
    std::vector<std::string> calls;
    std::string typed;
};

using DialogTest = UiTest;

TEST_F(DialogTest, AlertViewReportsTheIndexOfTheTappedButton) {
    struct Case {
        std::string button;
        int index;
    };
    // The cancel button takes index 0 and the other titles follow in the order given, so the third
    // button reports 2. Each round uses a fresh recorder, so no calls carry over.
    for (const Case& c : {Case{"取消", 0}, Case{"确定", 1}, Case{"重试", 2}}) {
        SCOPED_TRACE(c.button);
        Recorder r;
        auto alert = AlertView::create("提示", "网络不给力哦", &r, "取消", {"确定", "重试"});
        alert->setTag(42);
        alert->show();
        EXPECT_EQ(dialogTitle(), "提示");
        EXPECT_EQ(dialogMessage(), "网络不给力哦");
        EXPECT_NE(findByText(window(), c.button), nullptr) << "the alert is laid over the window";
        EXPECT_TRUE(tapDialogButton(c.button));
        std::string i = std::to_string(c.index);
        // The whole sequence is compared straight after the tap, with no drain, so all three
        // callbacks must have run by the time the tap call returns.
        EXPECT_EQ(r.calls, (std::vector<std::string>{"clicked " + i, "willDismiss " + i, "didDismiss " + i}));
        EXPECT_EQ(visibleDialog(), nullptr);
        // Besides no longer counting as the visible dialog, the alert must have taken its views
        // out of the window.
        EXPECT_EQ(findByText(window(), c.button), nullptr);
        EXPECT_EQ(alert->tag(), 42);
    }
}

TEST_F(DialogTest, DialogsStayOverScreensMadeAfterThemUnderTheKeyboardAndToasts) {
    // A dialog shows, then the screen behind it is replaced (a reply arriving late makes
    // the main interface): a finger still reaches the dialog's buttons.
    Recorder r;
    // There is no cancel title, so the only button gets index 0.
    auto alert = AlertView::create("提示", "已自动注销登录", &r, std::nullopt, {"确定"});
    alert->show();
    auto sheet = ActionSheet::create("选择", &r, "取消", std::nullopt, {"拍照"});
    sheet->showInView(&window());
    // This view covers the whole window and is added last. If it went on top as an ordinary
    // subview does, it would take every touch meant for the dialogs.
    auto later = std::make_shared<View>(window().bounds());
    window().addSubview(later);
    auto subviews = window().subviews();
    ASSERT_GE(subviews.size(), 3u);
    // The window must have slipped the new view in below both dialogs, leaving the alert second
    // from the end and the sheet last.
    EXPECT_EQ(subviews[subviews.size() - 2].get(), alert.get()) << "dialogs keep the order they came in";
    EXPECT_EQ(subviews.back().get(), sheet.get());
    View* take = findByText(window(), "拍照");
    ASSERT_NE(take, nullptr);
    // The sheet lies over the alert, so it has to be answered first; its closing uncovers the
    // alert's button.
    EXPECT_TRUE(tap(*take)) << "the sheet is covered";
    View* ok = findByText(window(), "确定");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(tap(*ok)) << "the alert is covered";
    // The alert's callbacks follow in the same log, so only the first entry belongs to the sheet.
    EXPECT_EQ(r.calls.front(), "sheet 0");
    EXPECT_EQ(visibleDialog(), nullptr);

    // An alert with a field: the keyboard comes over the alert, a toast over both.
    auto input = AlertView::create("输入邀请码", std::nullopt, &r, "取消", {"确定"});
    input->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    input->show();
    // Nothing has tapped the field: showing an alert with a text input must focus it and bring up
    // the keyboard by itself.
    ASSERT_NE(window().keyboardView(), nullptr);
    auto toast = Toast::makeToast(window(), "已复制");
    // Another full-window view arrives last and must again land below. The final three subviews
    // then stay alert, keyboard and toast, from back to front.
    window().addSubview(std::make_shared<View>(window().bounds()));
    subviews = window().subviews();
    ASSERT_GE(subviews.size(), 3u);
    EXPECT_EQ(subviews[subviews.size() - 3].get(), input.get());
    EXPECT_EQ(subviews[subviews.size() - 2].get(), window().keyboardView());
    EXPECT_EQ(subviews.back().get(), toast.get());
    tapDialogButton("取消");
}

TEST_F(DialogTest, ADialogTakesTheKeyboardFromTheScreenSoItsButtonsCanBeTapped) {
    // A member typing on a screen near its foot is asked to confirm: the keyboard goes, and
    // the buttons the keyboard would lie over take a finger.
    auto field = std::make_shared<TextField>(Rect(10, 300, 300, 30));
    window().addSubview(field);
    ASSERT_TRUE(tap(*field));
    ASSERT_NE(window().keyboardView(), nullptr);
    Recorder r;
    // Without a cancel title both buttons are numbered as given, so the first one is 0 even though
    // the second one is worded as a cancel.
    auto alert = AlertView::create("提示", "您当前选中的充值金额为50元，请务必确认您选择的金额与充值卡面额一致，以免给您带来不必要的损失",
                                   &r, std::nullopt, {"确定", "取消"});
    alert->show();
    // Hiding the keyboard view alone would not do: the field must also give up its focus, and both
    // must have happened by the time show() returns.
    EXPECT_EQ(window().keyboardView(), nullptr);
    EXPECT_FALSE(field->isFirstResponder());
    View* ok = findByText(window(), "确定");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(tap(*ok)) << "the alert's button is covered";
    // The dismissal callbacks are logged after the click, so the first entry is the one that names
    // the tapped button.
    EXPECT_EQ(r.calls.front(), "clicked 0");

    // A sheet takes it too.
    ASSERT_TRUE(tap(*field));
    // The tap just made on the field reached the screen again, so the closed alert no longer
    // blocks it, and the field is focused once more before the sheet shows.
    auto sheet = ActionSheet::create("选择", &r, "取消", std::nullopt, {"拍照"});
    sheet->showInView(&window());
    EXPECT_EQ(window().keyboardView(), nullptr);
    View* take = findByText(window(), "拍照");
    ASSERT_NE(take, nullptr);
    EXPECT_TRUE(tap(*take));
}

TEST_F(DialogTest, AlertButtonsAnswerARealTapAndTextInputReachesTheDelegate) {
    Recorder r;
    auto alert = AlertView::create("输入邀请码", std::nullopt, &r, "取消", {"确定"});
    alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    alert->show();
    ASSERT_NE(alert->textFieldAtIndex(0), nullptr);
    // This style has exactly one field, and asking for an index past the last gives null.
    EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
    EXPECT_TRUE(type(*alert->textFieldAtIndex(0), "YH2016"));
    View* ok = findByText(window(), "确定");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(tap(*ok));
    EXPECT_EQ(r.calls.front(), "clicked 1");
    // The recorder copied the text during the click callback, so this proves that the typed text
    // was still readable there.
    EXPECT_EQ(r.typed, "YH2016");
}

TEST_F(DialogTest, DismissingFromCodeSkipsTheClickAndAGoneDelegateIsNotCalled) {
    Recorder r;
    auto alert = AlertView::create("提示", "已发验证码", &r, "确定");
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    // A dismissal from code is not a click, so the log starts with the dismissal callbacks and
    // carries the index that was passed in.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"willDismiss 0", "didDismiss 0"}));

    auto owner = std::make_shared<Recorder>();
    auto orphan = AlertView::create("提示", "m", nullptr, "确定");
    // A weak pointer lets the alert notice that its delegate is gone; a raw pointer would be left
    // dangling by the reset below.
    orphan->setDelegate(std::weak_ptr<AlertViewDelegate>(owner));
    orphan->show();
    owner.reset();  // the screen that asked went away while the alert showed
    // With the delegate gone the button must still be found and answer the tap; nobody is told
    // about it.
    EXPECT_TRUE(tapDialogButton("确定"));
}

TEST_F(DialogTest, TwoAlertButtonsSitSideBySideCancelFirstAndMoreGoOnePerRowCancelLast) {
    // Gives the rectangle in window coordinates, so buttons with different parent views can be
    // compared.
    auto where = [&](const std::string& text) {
        View* v = findByText(window(), text);
        return v ? v->convertRect_toView(v->bounds(), nullptr) : Rect();
    };
    auto alert = AlertView::create("提示", std::nullopt, nullptr, "取消", {"确定"});
    alert->show();
    EXPECT_LE(where("取消").maxX(), where("确定").minX());
    EXPECT_EQ(where("取消").midY(), where("确定").midY());
    // The next alert has a button with the same cancel title, so this one must go first or the
    // lookup by text could find the wrong button.
    alert->dismissWithClickedButtonIndex(0, false);

    auto screen = std::make_shared<ViewController>();
    setRootViewController(window(), screen);
    drain();
    auto three = AlertController::alertControllerWithTitle("提示", std::nullopt, AlertControllerStyle::Alert);
    // Cancel is added first on purpose: the checks below expect it under both other buttons, so
    // its place comes from its style and not from the order of adding.
    three->addAction({"取消", AlertActionStyle::Cancel, nullptr});
    three->addAction({"拍照", AlertActionStyle::Default, nullptr});
    three->addAction({"相册", AlertActionStyle::Default, nullptr});
    screen->presentViewController(three, false);
    drain();
    EXPECT_GE(where("相册").minY(), where("拍照").maxY());
    EXPECT_GE(where("取消").minY(), where("相册").maxY());
}

TEST_F(DialogTest, ActionSheetNumbersDestructiveThenOthersThenCancel) {
    Recorder r;
    auto sheet = ActionSheet::create("选择图片", &r, "取消", "删除", {"拍照", "从相册选择"});
    // The numbers run from top to bottom: destructive 0, the two others 1 and 2, cancel 3. The
    // second other button is therefore 1 + 1 = 2, the index the delegate reports below.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(&window());
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"删除", "拍照", "从相册选择", "取消"}));
    EXPECT_TRUE(tapDialogButton("从相册选择"));
    EXPECT_EQ(r.calls, std::vector<std::string>{"sheet 2"});
    EXPECT_FALSE(tapDialogButton("取消")) << "already dismissed";
}

TEST_F(DialogTest, AButtonsOwnActionRunsOnceAfterTheDelegateAndTheDialogClosed) {
    struct Case {
        std::string kind, button;
        std::vector<std::string> calls;
    };
    // Alert cases count cancel as 0 and the added button as 1; sheet cases count 0, 1, 2 in the
    // order of adding. The last entry comes from the button's own action, and its "closed" ending
    // means no dialog was visible when it ran.
    const std::vector<Case> cases{
        {"alert", "删除", {"clicked 1", "willDismiss 1", "didDismiss 1", "删除 closed"}},
        {"alert", "取消", {"clicked 0", "willDismiss 0", "didDismiss 0", "取消 closed"}},
        {"sheet", "拍照", {"sheet 1", "拍照 closed"}},
        {"sheet", "删除", {"sheet 0", "删除 closed"}},
        {"sheet", "取消", {"sheet 2", "取消 closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.button);
        Recorder r;
        // The title is copied into the inner function because the parameter is gone once the outer
        // one returns. Visibility is checked when the action runs, not when it is made, so a call
        // made too early would log "shown".
        auto action = [&r](const std::string& title) {
            return [&r, title] { r.calls.push_back(title + (visibleDialog() ? " shown" : " closed")); };
        };
        // Holds either kind of dialog past the end of its branch, so the checks after the tap do
        // not depend on the window keeping it alive.
        std::shared_ptr<View> dialog;
        if (c.kind == "alert") {
            auto alert = AlertView::create("删除报告", "确定删除吗？", &r, std::nullopt);
            // Adding a button returns its index, the same number the delegate later receives.
            EXPECT_EQ(alert->addCancelButton("取消", action("取消")), 0);
            EXPECT_EQ(alert->addButton("删除", action("删除")), 1);
            EXPECT_EQ(alert->cancelButtonIndex(), 0);
            alert->show();
            dialog = alert;
        } else {
            auto sheet = ActionSheet::create(std::nullopt, &r, std::nullopt, std::nullopt);
            EXPECT_EQ(sheet->addDestructiveButton("删除", action("删除")), 0);
            EXPECT_EQ(sheet->addButton("拍照", action("拍照")), 1);
            EXPECT_EQ(sheet->addCancelButton("取消", action("取消")), 2);
            sheet->showInView(&window());
            EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"删除", "拍照", "取消"}));
            dialog = sheet;
        }
        View* button = findByText(window(), c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(tap(*button));
        // Lets any late work run before the log is compared, so an action that ran twice would
        // show up.
        drain();
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_EQ(visibleDialog(), nullptr);
        EXPECT_EQ(findByText(window(), c.button), nullptr);
        EXPECT_FALSE(tapDialogButton(c.button)) << "closed, so a second tap reaches nothing";
        // The refused second tap must leave the log at its earlier length.
        EXPECT_EQ(r.calls.size(), c.calls.size());
    }
}

TEST_F(DialogTest, ButtonActionsNeedNoDelegateAndDismissingFromCodeRunsNone) {
    std::vector<std::string> calls;
    auto alert = AlertView::create("提示", "已发验证码", nullptr, std::nullopt);
    alert->addButton("确定", [&] { calls.push_back("确定"); });
    alert->show();
    // The index names the button, yet its action must not run, because actions belong to taps and
    // not to dismissal from code.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(visibleDialog(), nullptr);
    // The same alert can be shown again after it was dismissed, with its button and action still
    // in place. One tap then gives exactly one call.
    alert->show();
    EXPECT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(calls, std::vector<std::string>{"确定"});
}

TEST_F(DialogTest, AlertControllerRunsTheActionHandlerAfterItIsDismissed) {
    auto screen = std::make_shared<ViewController>();
    setRootViewController(window(), screen);
    drain();
    std::vector<std::string> calls;
    auto alert = AlertController::alertControllerWithTitle("删除报告", "确定删除吗？", AlertControllerStyle::Alert);
    EXPECT_TRUE(alert->addAction({"取消", AlertActionStyle::Cancel, [&](const AlertAction&) { calls.push_back("cancel"); }}));
    // The refused action is dropped altogether: the list of button titles below has only two
    // entries.
    EXPECT_FALSE(alert->addAction({"算了", AlertActionStyle::Cancel, nullptr})) << "one cancel action";
    // The ending is chosen when the handler runs. A bare title in the log proves that the screen
    // had already let go of the alert by then.
    alert->addAction({"删除", AlertActionStyle::Destructive, [&](const AlertAction& a) {
                          calls.push_back(a.title + (screen->presentedViewController() ? " while shown" : ""));
                      }});
    // The handler sets up the new field, and the placeholder makes the field findable by text
    // below.
    alert->addTextFieldWithConfigurationHandler([](TextField& f) { f.setPlaceholder("原因"); });
    screen->presentViewController(alert, true);
    drain();
    // The alert is compared through its ModalDialog base because that is the type of pointer
    // visibleDialog() hands back.
    EXPECT_EQ(visibleDialog().get(), static_cast<ModalDialog*>(alert.get()));
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"取消", "删除"}));
    EXPECT_NE(findByText(window(), "原因"), nullptr);

    EXPECT_TRUE(tapDialogButton("删除"));
    // There is no drain after the tap, so even for an alert presented with animation the dismissal
    // and the handler must be finished when the tap call returns.
    EXPECT_EQ(calls, std::vector<std::string>{"删除"});
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_EQ(findByText(window(), "删除"), nullptr);
}

TEST_F(DialogTest, MenuItemsRunOnlyWhileTheMenuShowsAndPasteboardKeepsText) {
    auto target = std::make_shared<View>(Rect(0, 100, 320, 40));
    window().addSubview(target);
    std::string copied = "13800138000";
    // The menu is a single shared object, so its items and visibility are not tied to one test.
    auto& menu = MenuController::shared();
    menu.setMenuItems({{"复制", [&] { Pasteboard::general().setString(copied); }}});
    EXPECT_FALSE(tapMenuItem("复制")) << "hidden";
    // The rectangle is in the target view's own coordinates, so starting at 0, 0 it covers the
    // whole view, which itself sits 100 points down the window.
    menu.setTargetRect(Rect(0, 0, 320, 40), target.get());
    menu.setMenuVisible(true);
    EXPECT_TRUE(menu.isMenuVisible());
    // A title that is not in the menu is refused and leaves the menu open, which the next tap
    // relies on.
    EXPECT_FALSE(tapMenuItem("粘贴"));
    EXPECT_TRUE(tapMenuItem("复制"));
    // Choosing an item hides the menu without a call to setMenuVisible(false).
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(Pasteboard::general().string(), copied);
}

}  // namespace
