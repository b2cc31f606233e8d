// The gesture lock as a member uses it: the settings screen offers create, or modify and
// clear; the lock screen is drawn on with a finger.
#include "account/GesturePasswordStore.h"
#include "account/LoginAccount.h"
#include "account/SudokuLockViewController.h"
#include "account/SudokuViewController.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/account/AccountScreenTest.h"

using namespace pf::test;

namespace {

// Draws patterns on the lock screen with simulated touches and follows their effect on the tip,
// the stored pattern, the dialogs and the sign-in state. Some tests enter by the settings rows,
// others present the lock directly with a mode number: 0 verifies, 1 creates, 2 modifies and 3
// clears. A pattern is saved before the screen that needs it is shown. The stored pattern and the
// count of remaining tries are shared between modes, and using up the tries signs the member out
// and removes the pattern.
class GestureLockTest : public accounttest::AccountScreenTest {
protected:
    // Writes the stored state directly instead of going through a login, and puts the password in
    // the secure store so that tests can see whether signing out removes it.
    void signIn() {
        auto& d = pf::UserDefaults::standard();
        d.setObject("1", "isload");
        d.setObject("HY1", "SQL__LOCAL_HYBH");
        d.setObject("1", "IS_ThirdLogin");
        pf::SecureStore::shared().set(SignInKey::kPassword, "secret1");
    }
    bool signedIn() { return LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes(); }

    // The settings screen on a stack, its rows as the member sees them (rows of height 0
    // are not seen).
    std::shared_ptr<SudokuViewController> showSettings() {
        auto settings = std::make_shared<SudokuViewController>();
        showAsRoot(settings);
        return settings;
    }
    // Rows keep their index even when not offered: 0 creates, 1 modifies, 2 clears. With a pattern
    // stored, row 0 has no height and the result holds the texts of rows 1 and 2.
    std::vector<std::string> offeredRows(SudokuViewController& s) {
        std::vector<std::string> rows;
        // Cells get their frames from the layout, and the height test below depends on them.
        s.tableView().layoutIfNeeded();
        for (int r = 0; r < 3; ++r) {
            auto cell = s.tableView().cellForRowAtIndexPath(pf::IndexPath::forRow(r, 0));
            if (cell && cell->frame().height() > 0) rows.push_back(cell->textLabel()->text());
        }
        return rows;
    }
    // Null when nothing is presented or when the presented controller is of another class, so
    // tip() may be called only while the lock is up.
    SudokuLockViewController* lock() {
        return dynamic_cast<SudokuLockViewController*>(presentedController(window()));
    }
    std::string tip() { return lock()->tipLable().text(); }
};

}  // namespace

TEST_F(GestureLockTest, CreateAsksTwiceAndAMismatchWaitsForTheFirstDrawingAgain) {
    auto settings = showSettings();
    EXPECT_EQ(navigationStackTitles(window()).back(), "九宫格隐私密码");
    EXPECT_EQ(offeredRows(*settings), (std::vector<std::string>{"创建密码"}));

    ASSERT_TRUE(selectRow(settings->tableView(), pf::IndexPath::forRow(0, 0)));
    drain();
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(lock()->nLockViewType(), 1);
    EXPECT_EQ(tip(), "创建手势密码");
    // The restart button stays invisible until there is a first drawing to forget; its alpha
    // becomes 1 after that drawing.
    EXPECT_EQ(lock()->tipButton().alpha(), 0);

    drawPattern(lock()->lockview(), "123");
    EXPECT_EQ(tip(), "请再次绘制解锁密码");
    EXPECT_EQ(lock()->indecator().pattern(), "123");
    EXPECT_FALSE(lock()->indecator().isHidden());
    EXPECT_EQ(lock()->tipButton().alpha(), 1);
    render("sudoku-lock-create-second");

    // Differs from "123" only in the last dot. The first drawing remains the one to match, as the
    // indicator shows, and nothing is stored yet.
    drawPattern(lock()->lockview(), "124");
    EXPECT_EQ(tip(), "与上一次绘制不一致，请重新绘制");
    EXPECT_EQ(lock()->tipLable().textColor(), pf::Color::rgb(230, 60, 60));
    EXPECT_TRUE(lock()->lockview().isShowingError());
    EXPECT_EQ(lock()->indecator().pattern(), "123");
    EXPECT_FALSE(GesturePasswordStore::hasPassword());

    drawPattern(lock()->lockview(), "123");
    EXPECT_EQ(dialogMessage(), "解锁密码创建成功");
    EXPECT_EQ(presentedController(window()), nullptr);
    // The pattern belongs in the secure store alone; the next line checks that no copy lies in the
    // plain defaults under the same key.
    EXPECT_EQ(pf::SecureStore::shared().get("lock"), "123");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("lock"));
    ASSERT_TRUE(tapDialogButton("确定"));

    // Back on the settings screen, which follows the store.
    settings->viewWillAppear(false);
    EXPECT_EQ(offeredRows(*settings), (std::vector<std::string>{"修改密码", "清除密码"}));
    render("sudoku-settings-with-pattern");
}

TEST_F(GestureLockTest, RestartForgetsTheFirstDrawing) {
    auto lockScreen = SudokuLockViewController::presentOver(*showAsRoot(std::make_shared<SudokuViewController>()), 1);
    drain();
    drawPattern(lock()->lockview(), "147");
    // Had "147" been kept, each "5" below would be a mismatch and nothing would be stored; that
    // "5" is saved proves the restart dropped it.
    ASSERT_TRUE(tapButton("点击此处以重新开始"));
    // The wording after a restart differs from the tip a fresh create screen shows.
    EXPECT_EQ(tip(), "创建解锁密码");
    EXPECT_TRUE(lock()->indecator().isHidden());
    drawPattern(lock()->lockview(), "5");  // one dot is a pattern
    drawPattern(lock()->lockview(), "5");
    EXPECT_EQ(GesturePasswordStore::loadPassword(), "5");
}

TEST_F(GestureLockTest, ModifyChecksTheOldPatternThenTakesANewOne) {
    // Saved before the settings are shown, so that the modify row is on offer when it is tapped.
    GesturePasswordStore::savePassword("2589");
    auto settings = showSettings();
    ASSERT_TRUE(selectRow(settings->tableView(), pf::IndexPath::forRow(1, 0)));
    drain();
    EXPECT_EQ(tip(), "请绘制原来的密码");
    // The first three dots of "2589" are not enough: a prefix counts as a wrong pattern and costs
    // one of five tries, leaving 4.
    drawPattern(lock()->lockview(), "258");
    EXPECT_EQ(tip(), "密码错误，还可以再输入4次");
    drawPattern(lock()->lockview(), "2589");
    EXPECT_EQ(tip(), "请绘制新的手势");
    // The new pattern is drawn twice, as in create; only after the second drawing is the old one
    // replaced.
    drawPattern(lock()->lockview(), "753");
    EXPECT_EQ(tip(), "请再次绘制密码");
    drawPattern(lock()->lockview(), "753");
    EXPECT_EQ(dialogMessage(), "密码修改成功");
    EXPECT_EQ(GesturePasswordStore::loadPassword(), "753");
}

TEST_F(GestureLockTest, ClearRemovesThePatternAndTheSettingsOfferCreateAgain) {
    GesturePasswordStore::savePassword("159");
    auto settings = showSettings();
    ASSERT_TRUE(selectRow(settings->tableView(), pf::IndexPath::forRow(2, 0)));
    drain();
    EXPECT_EQ(tip(), "请绘制密码以清除密码");
    // One correct drawing is enough to clear, with no second one asked for.
    drawPattern(lock()->lockview(), "159");
    EXPECT_EQ(dialogMessage(), "清除密码成功");
    EXPECT_FALSE(GesturePasswordStore::hasPassword());
    EXPECT_EQ(presentedController(window()), nullptr);
    settings->viewWillAppear(false);
    EXPECT_EQ(offeredRows(*settings), (std::vector<std::string>{"创建密码"}));
}

TEST_F(GestureLockTest, VerifyAllowsFourWrongPatternsAndTheFifthSignsOut) {
    const struct {
        const char* name;
        int wrong;
        bool unlocked, signedIn;
    } cases[] = {
        {"four wrong, then right", 4, true, true},
        {"five wrong", 5, false, false},
    };
    for (const auto& c : cases) {
        // Repeated in each pass, because the fifth wrong pattern signs the member out and deletes
        // the pattern. The second pass expects 4 tries left again after its first error, so the
        // first pass's errors must not carry over.
        signIn();
        GesturePasswordStore::savePassword("1");
        auto root = showAsRoot(std::make_shared<SudokuViewController>());
        auto lockScreen = SudokuLockViewController::presentOver(*root, 0);
        lockScreen->showForgetInsteadOfCancel();
        drain();
        EXPECT_EQ(tip(), "请绘制解锁密码") << c.name;
        // Indexed by the wrong drawings made so far: tips[0] follows the first error with 4 tries
        // left, tips[3] the fourth with one left.
        const char* tips[] = {"密码错误，还可以再输入4次", "密码错误，还可以再输入3次", "密码错误，还可以再输入2次",
                              "最后的机会咯>_<!"};
        for (int i = 0; i < c.wrong; ++i) {
            // Uses the pointer kept from presentOver and not lock(), which returns null once the
            // lock has been dismissed.
            drawPattern(lockScreen->lockview(), "23");
            // The fifth error dismisses the lock and answers with a dialog, so there is no tip to
            // compare.
            if (i < 4) {
                EXPECT_EQ(lockScreen->tipLable().text(), tips[i]) << c.name;
            }
        }
        if (c.unlocked) drawPattern(lockScreen->lockview(), "1");
        EXPECT_EQ(presentedController(window()), nullptr) << c.name;
        EXPECT_EQ(signedIn(), c.signedIn) << c.name;
        EXPECT_EQ(GesturePasswordStore::hasPassword(), c.unlocked) << c.name;
        if (!c.unlocked) {
            EXPECT_EQ(dialogMessage(), "超过最大次数，为保护用户隐私，已自动注销登录");
            EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));
            // Signing out keeps the account number under local_HYBH, although the password is
            // erased.
            EXPECT_EQ(pf::UserDefaults::standard().stringForKey("local_HYBH"), "HY1");
            tapDialogButton("确定");
        }
    }
}

TEST_F(GestureLockTest, LeavingTheScreenGivesNoFreshTries) {
    signIn();
    GesturePasswordStore::savePassword("456");
    auto root = showAsRoot(std::make_shared<SudokuViewController>());
    auto lockScreen = SudokuLockViewController::presentOver(*root, 3);
    drain();
    for (int i = 0; i < 4; ++i) drawPattern(lockScreen->lockview(), "78");
    // Five tries less four errors leaves one. The cancel that follows must not restore the count.
    EXPECT_EQ(lockScreen->nRetryTimesRemain(), 1);
    ASSERT_TRUE(tapButton("取消"));
    advance(1);
    drain();
    EXPECT_EQ(presentedController(window()), nullptr);

    // Modify shares the count with clear: its old-pattern step has the last try only.
    lockScreen = SudokuLockViewController::presentOver(*root, 2);
    drain();
    // The new lock screen, in another mode, still starts with 1 try, so the count outlives the
    // screen that ran it down.
    EXPECT_EQ(lockScreen->nRetryTimesRemain(), 1);
    // A single wrong drawing uses up that last try, with the same effect as five in a row.
    drawPattern(lockScreen->lockview(), "78");
    EXPECT_FALSE(signedIn());
    EXPECT_FALSE(GesturePasswordStore::hasPassword());
    EXPECT_EQ(dialogMessage(), "超过最大次数，为保护用户隐私，已自动注销登录");
}

TEST_F(GestureLockTest, ForgetSignsOutAndResetsThePattern) {
    signIn();
    GesturePasswordStore::savePassword("357");
    auto root = showAsRoot(std::make_shared<SudokuViewController>());
    auto lockScreen = SudokuLockViewController::presentOver(*root, 0);
    lockScreen->showForgetInsteadOfCancel();
    drain();
    EXPECT_EQ(button("取消"), nullptr) << "verify at start-up offers no cancel";

    // The member starts a pattern: the screen as it looks mid-drawing.
    drawPattern(lockScreen->lockview(), "3578", false);
    // The finger is still down here because the pattern was drawn with lift set to false; lifting
    // it would have submitted the drawing.
    auto shot = render("sudoku-lock-verify-mid-pattern");
    ASSERT_TRUE(shot);
    // Converted to window coordinates, which both the pixel check and the touch below work in.
    pf::Point dot5 = lockScreen->lockview().convertPoint_toView(lockScreen->lockview().centerOfDot(5), nullptr);
    EXPECT_TRUE(regionShows(*shot, around(dot5.x, dot5.y), pf::Color::rgb(36, 157, 216))) << "a joined dot";
    // Ends the open touch without a lift before the button is tapped.
    window().sendTouch(dot5, pf::TouchPhase::Cancelled);
    drain();

    ASSERT_TRUE(tapButton("忘记手势密码"));
    EXPECT_EQ(presentedController(window()), nullptr);
    EXPECT_EQ(dialogTitle(), "已注销该用户登录，手势密码已重置");
    EXPECT_EQ(dialogMessage().value_or(""), "");
    // Forgetting clears four things together: the sign-in state, the pattern, the stored password
    // and the third-party login mark.
    EXPECT_FALSE(signedIn());
    EXPECT_FALSE(GesturePasswordStore::hasPassword());
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("IS_ThirdLogin"));
}
