// The base view and the base screens every feature builds on, used as a person uses them:
// taps reach the delegate, back buttons and helpers go back as far as they should, lists
// get their refresh controls, and the shared web page sends the hospital identity only where
// it is asked for. (How the bars of the screens pushed over a tab root hide the shell's tab
// bars is tested over the report home, with the report archive's tests.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/HelpWebViewController.h"
#include "screens/MyViewController.h"
#include "screens/OBWelcomeView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/screens/ShellTabBarsFixture.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"

using namespace pf::test;

namespace {

// Both colours are looked for in rendered pictures, the blue where a bar is drawn and the grey in
// the screen below it.
const pf::Color kBlue = pf::Color::rgb(36, 157, 216);
const pf::Color kGrey = pf::Color::rgb(238, 239, 243);

// Records what reaches an OBView delegate.
class Recorder : public OBViewDelegate {
public:
    // Each callback writes its own prefix to the log, so a test that compares the whole list
    // notices a wrong callback, a missing one, an extra one or a changed order.
    void OBView_index(OBView&, int index) override { log.push_back("index " + std::to_string(index)); }
    void OBView_index_model(OBView&, int index, const std::any& model) override {
        log.push_back("index+model " + std::to_string(index) + " " + text(model));
    }
    void OBView_model(OBView&, const std::any& model) override { log.push_back("model " + text(model)); }
    void btnClick(pf::Control& sender) override { log.push_back("button " + std::to_string(sender.tag())); }
    // A model that holds no string gives a null pointer and is written as "-". The tests pass the
    // text both as a plain string and through a shared pointer, and both are read here.
    static std::string text(const std::any& m) {
        auto* s = OBModel::as<std::string>(m);
        return s ? *s : "-";
    }
    std::vector<std::string> log;
};

// A feature view with one button per forwarder.
class ForwardingView : public OBView {
public:
    // The five buttons are 64 wide and stand side by side, so together they fill the 320 of the
    // view and none covers another. The tags differ, which lets the log show whether a forwarder
    // passed its sender's tag on.
    ForwardingView() : OBView(pf::Rect(0, 100, 320, 60)) {
        add("详情", 3, 0, [this](pf::Control& c) { controlEvent(c); });
        add("整体", 0, 64, [this](pf::Control&) { controlEvent1(); });
        add("换图", 5, 128, [this](pf::Control& c) { changeBackImageEvent(c); });
        add("清除", 6, 192, [this](pf::Control& c) { ClearBackImageEvent(c); });
        add("改名", 7, 256, [this](pf::Control& c) { updateUserNameClick(c); });
    }

private:
    void add(const char* title, int tag, double x, pf::Control::Action action) {
        auto b = std::make_shared<pf::Button>(pf::Rect(x, 0, 64, 60));
        b->setTitle(std::string(title), pf::ControlState::Normal);
        b->setTag(tag);
        b->addTarget(this, std::move(action), pf::ControlEvents::TouchUpInside);
        addSubview(b);
    }
};

class BaseScreensTest : public UiTest {
protected:
    // Puts a new stack with this root in the window and drains, so the caller starts from a
    // settled screen. Pass true for screens that draw their own bar, or the stack's bar would show
    // as well.
    std::shared_ptr<pf::NavigationController> show(std::shared_ptr<pf::ViewController> root, bool barHidden = false) {
        auto nav = pf::NavigationController::initWithRootViewController(std::move(root));
        nav->setNavigationBarHidden(barHidden);
        setRootViewController(window(), nav);
        drain();
        return nav;
    }
public:
    // leaveWhileLoading is no member of the fixture, so it drains through this public method.
    void drainNow() { drain(); }

protected:
    // The taps run in the order in which the log is later compared. A failed assertion here ends
    // only this helper; the calling test goes on.
    void tapAll() {
        for (const char* t : {"详情", "整体", "换图", "清除", "改名"}) ASSERT_TRUE(tap(*findByText(window(), t))) << t;
    }
};

// A screen whose one button answers as two refused requests of one command do: each tells
// its failure.
class TwoRefusalsScreen : public BaseScreen {
public:
    // Read at the moment of the tap, so one screen serves all the cases by changing this between
    // taps.
    std::string text;

protected:
    void buildViews() override {
        auto b = std::make_shared<pf::Button>(pf::Rect(20, 100, 200, 44));
        b->setTitle(std::string("刷新"), pf::ControlState::Normal);
        b->addTarget(this, [this](pf::Control&) {
            toast(text);
            toast(text);
        }, pf::ControlEvents::TouchUpInside);
        view()->addSubview(b);
    }
};

// A lost sign-in is told once: signed out, the words asking to sign in again that still show
// are not said again by a second refusal; any other words, or the same words while signed
// in, are.
TEST_F(BaseScreensTest, ALostSignInToldByTwoRefusalsShowsOnce) {
    auto screen = std::make_shared<TwoRefusalsScreen>();
    show(screen);
    // The first two rows ask for a new sign-in while signed out, so the second toast is held back.
    // The third has other words and the fourth is signed in, so both toasts show.
    struct Case {
        const char* text;
        bool signedIn;
        std::size_t shown;
    } cases[] = {
        {"登录已失效，请重新登录", false, 1},
        {"账号异常，请重新登录", false, 1},
        {"网络不给力", false, 2},
        {"登录已失效，请重新登录", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag has to be stored before the tap, because the toast rule depends on whether the
        // user is signed in at that moment.
        pf::UserDefaults::standard().setObject(pf::Value(c.signedIn ? "1" : "0"), SignedInAccount::kSignedInFlagKey);
        screen->text = c.text;
        // The list of toast texts keeps those of earlier cases, so each case compares the growth:
        // with before = 1 and shown = 1, two are expected.
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tap(*findByText(window(), "刷新")));
        ASSERT_EQ(toastTexts().size(), before + c.shown);
        EXPECT_EQ(toastTexts().back(), c.text);
        // Moves time on so that this case's toast is no longer showing when the next case begins,
        // since the rule is about words that still show.
        advance(5);
    }
}

TEST_F(BaseScreensTest, AViewTellsItsDelegateWhatWasTappedAndNothingWithoutOne) {
    auto view = std::make_shared<ForwardingView>();
    // The model is set once and kept by the view, so the forwarders that report a model hand on
    // this text without being given it again.
    view->setModel(std::make_shared<std::string>("张三"));
    window().addSubview(view);
    tapAll();  // no delegate: nothing happens

    OBViewDelegate silent;  // answers nothing
    view->setDelegate(&silent);
    tapAll();

    Recorder recorder;
    view->setDelegate(&recorder);
    tapAll();
    // The button with tag 3 reports tag and model, tag 5 reports only its index, and tag 7 hands
    // over the button itself. The two others report the model alone, so their tags 0 and 6 do not
    // appear.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"index+model 3 张三", "model 张三", "index 5", "model 张三",
                                                      "button 7"}));

    // Held weakly, a delegate that has gone hears nothing.
    auto owner = std::make_shared<Recorder>();
    view->setDelegate(std::weak_ptr<OBViewDelegate>(owner));
    // This was the only strong reference, so the recorder is destroyed here, and the view has to
    // find its delegate gone when the buttons are tapped.
    owner.reset();
    tapAll();
    EXPECT_EQ(view->delegate(), nullptr);
}

TEST_F(BaseScreensTest, TheWelcomeButtonReportsTagZeroWithTheModel) {
    auto welcome = OBWelcomeView::initWithFrame(window().bounds(), "banner_sample_1");
    welcome->setModel(std::string("第一页"));
    Recorder recorder;
    welcome->setDelegate(&recorder);
    window().addSubview(welcome);
    // The button is centred across the 320 wide window: (320 - 87) / 2 = 116.5.
    EXPECT_EQ(welcome->button()->frame(), pf::Rect(116.5, 481, 87, 27));
    ASSERT_TRUE(tap(*welcome->button()));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"index+model 0 第一页"}));
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "OBWelcomeView-first");
    EXPECT_TRUE(regionShows(*picture, around(120, 483), pf::Color::rgb(246, 166, 100), {0.15})) << "the button";
}

// A screen on the platform's bar.
class TitledScreen : public BasesViewController {
public:
    // The title is only stored here and reaches the bar in viewDidLoad, after the base class has
    // done its own loading.
    explicit TitledScreen(std::string t) : title_(std::move(t)) {}
    std::string className() const override { return "TitledScreen"; }
    void viewDidLoad() override {
        BasesViewController::viewDidLoad();
        navBarTitleShowWithTitle(title_);
    }
    std::string title_;
};

TEST_F(BaseScreensTest, GoingBackPopsOneScreenOrReturnsToTheRoot) {
    // Both passes build the same stack of four and differ only in the flag given to setLastOrRoot:
    // false leaves 一, 二, 三, and true leaves 一 alone.
    for (bool toRoot : {false, true}) {
        auto nav = show(std::make_shared<TitledScreen>("一"));
        nav->pushViewController(std::make_shared<TitledScreen>("二"), false);
        nav->pushViewController(std::make_shared<TitledScreen>("三"), false);
        auto top = std::make_shared<TitledScreen>("四");
        nav->pushViewController(top, false);
        drain();
        top->setLastOrRoot(toRoot);
        top->goBackLastViewController();
        drain();
        const std::vector<std::string> expected =
            toRoot ? std::vector<std::string>{"一"} : std::vector<std::string>{"一", "二", "三"};
        EXPECT_EQ(navigationStackTitles(window()), expected);
    }
    // A fresh stack of three tries the other two ways back: the arrow takes 三 away, then goToRoot
    // called on 二 leaves only the root.
    auto nav = show(std::make_shared<TitledScreen>("一"));
    auto second = std::make_shared<TitledScreen>("二");
    nav->pushViewController(second, false);
    nav->pushViewController(std::make_shared<TitledScreen>("三"), false);
    drain();
    auto* back = dynamic_cast<TitledScreen&>(*nav->topViewController()).backButton();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(tap(*back));  // the back arrow pops one
    drain();
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"一", "二"}));
    second->goToRoot();
    drain();
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"一"}));
}

TEST_F(BaseScreensTest, TheTitleBarIsBlueWithAWhiteTitleAndTheEdgeSwipeNoLongerPops) {
    // Control: on a plain stack the edge swipe pops.
    auto plain = show(std::make_shared<pf::ViewController>());
    plain->pushViewController(std::make_shared<pf::ViewController>(), false);
    drain();
    // The drag starts 2 points from the left edge, where the swipe back is recognised, and ends
    // far enough across to complete it.
    drag(window(), {2, 300}, {250, 300});
    drain();
    // This has to hold before the rest means anything: if the drag did not pop a plain stack, a
    // titled screen that stays would prove nothing.
    ASSERT_EQ(plain->viewControllers().size(), 1u);

    auto nav = show(std::make_shared<TitledScreen>("首层"));
    auto screen = std::make_shared<TitledScreen>("健康档案");
    nav->pushViewController(screen, false);
    drain();
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    // The same drag as on the plain stack, so the different outcome comes from the screen and not
    // from the gesture.
    drag(window(), {2, 300}, {250, 300});
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 2u);

    auto picture = window().renderImage();
    writeGalleryImage(*picture, "BasesViewController-titled");
    EXPECT_TRUE(regionShows(*picture, around(300, 40), kBlue)) << "the bar";
    EXPECT_TRUE(regionShows(*picture, around(160, 300), kGrey)) << "the screen";
    EXPECT_EQ(nav->navigationBar().titleTextAttributes().font->pointSize(), 20);
    EXPECT_NE(findByText(window(), "健康档案"), nullptr);
}

// A custom-bar screen with a field and a right button.
class CustomBarScreen : public QRBCustomNavigationViewController {
public:
    std::string className() const override { return "CustomBarScreen"; }
    // The base class goes first, because the title label and the bar buttons it provides are
    // filled in right after.
    void viewDidLoad() override {
        QRBCustomNavigationViewController::viewDidLoad();
        titleLbl()->setText(title_);
        leftBarButton()->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
        rightBarButton()->setTitle(std::string("保存"), pf::ControlState::Normal);
        field = std::make_shared<pf::TextField>(pf::Rect(15, 80, 290, 40));
        field->setPlaceholder("姓名");
        view()->addSubview(field);
    }
    // Public so that a test can replace it before the push; viewDidLoad reads it once, and a later
    // change would not reach the label.
    std::string title_ = "编辑资料";
    std::shared_ptr<pf::TextField> field;
};

class RightButtonListener : public QRBNavigationViewControllerDelegate {
public:
    // A button without a title is written as an empty string, so the tap is still counted.
    void rightButten(pf::Button& b) override { taps.push_back(b.currentTitle().value_or("")); }
    std::vector<std::string> taps;
};

TEST_F(BaseScreensTest, TheCustomBarSitsUnderTheStatusBandAndItsButtonsDoWhatTheyShould) {
    auto nav = show(std::make_shared<pf::ViewController>(), true);
    auto screen = std::make_shared<CustomBarScreen>();
    nav->pushViewController(screen, false);
    drain();
    // The bar is 64 high: the status band takes the top 20 and the title label the 44 below it.
    // The label leaves 60 free on either side, 60 + 200 + 60 = 320.
    EXPECT_EQ(screen->navigationView()->frame(), pf::Rect(0, 0, 320, 64));
    EXPECT_EQ(screen->titleLbl()->frame(), pf::Rect(60, 20, 200, 44));
    EXPECT_EQ(screen->leftBarButton()->frame(), pf::Rect(5, 24, 38, 38));
    EXPECT_EQ(screen->rightBarButton()->frame(), pf::Rect(275, 25, 38, 38));
    const auto& order = screen->navigationView()->subviews();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], screen->leftBarButton());
    // Later subviews are drawn over earlier ones, so the centre image view, being last of the
    // four, lies on top.
    EXPECT_EQ(order[3], screen->centerImgView());

    // The right button: nothing without a delegate, the delegate with one.
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    RightButtonListener listener;
    screen->setDelegate(&listener);
    ASSERT_TRUE(tap(*screen->rightBarButton()));
    // Two taps but one entry: the tap made before the listener was set left nothing behind to be
    // delivered later.
    EXPECT_EQ(listener.taps, (std::vector<std::string>{"保存"}));

    // Back while typing: the keyboard goes first, then the screen.
    ASSERT_TRUE(type(*screen->field, "李"));
    // Makes sure the field really has the keyboard, or the checks that it is gone after the back
    // tap would pass for nothing.
    ASSERT_TRUE(screen->field->isFirstResponder());
    ASSERT_TRUE(tap(*screen->leftBarButton()));
    // Checked before the drain, so the keyboard has to go with the tap itself and not only when
    // the screen has left.
    EXPECT_FALSE(screen->field->isFirstResponder());
    EXPECT_FALSE(pf::Application::shared().isKeyboardVisible());
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A screen, on either kind of bar, that shows the busy indicator as it opens and whose load
// never ends.
template <class Base>
class LoadingScreen : public Base {
public:
    // Base can be any screen class that takes a ScreenBar, which lets one template cover the
    // stack's bar and the drawn bar.
    LoadingScreen() : Base(ScreenBar{"加载中"}) {}
    std::string className() const override { return "LoadingScreen"; }
    void viewDidLoad() override {
        Base::viewDidLoad();
        // The explicit this-> is needed because Base depends on the template parameter, and the
        // compiler would not look for showBusy in it otherwise. The indicator is kept so the test
        // can ask whether it is showing.
        hud = this->showBusy();
    }
    std::shared_ptr<pf::ProgressHUD> hud;
};

// Opens a screen that never finishes loading, goes back from it, and checks that it is released. A
// failed assertion returns from this function only, so the caller still tries the other kind of
// bar; the kind is printed to tell them apart.
template <class Base>
void leaveWhileLoading(BaseScreensTest& test, pf::Window& window, const char* kind, bool stackBarHidden) {
    auto nav = pf::NavigationController::initWithRootViewController(std::make_shared<TitledScreen>("首层"));
    nav->setNavigationBarHidden(stackBarHidden);
    setRootViewController(window, nav);
    test.drainNow();
    auto screen = std::make_shared<LoadingScreen<Base>>();
    nav->pushViewController(screen, true);
    test.drainNow();
    ASSERT_TRUE(screen->hud && screen->hud->isShowing()) << kind;
    EXPECT_NE(backControl(window), nullptr) << kind << ": the back arrow is in reach while it loads";
    EXPECT_TRUE(goBack(window)) << kind;
    EXPECT_EQ(nav->viewControllers().size(), 1u) << kind;
    // The weak pointer has to be taken before the test gives up its own reference. After that and
    // the drain nothing may hold the screen any more, neither the stack nor the busy indicator
    // that is still running.
    std::weak_ptr<pf::ViewController> gone = screen;
    screen.reset();
    test.drainNow();
    EXPECT_TRUE(gone.expired()) << kind;
}

TEST_F(BaseScreensTest, TheBusyIndicatorLeavesTheBackArrowInReach) {
    leaveWhileLoading<BasesViewController>(*this, window(), "the stack's bar", false);
    leaveWhileLoading<QRBCustomNavigationViewController>(*this, window(), "a drawn bar", true);
}

TEST_F(BaseScreensTest, ALongTitleIsCutAtTheTitleWidth) {
    auto nav = show(std::make_shared<pf::ViewController>(), true);
    auto screen = std::make_shared<CustomBarScreen>();
    screen->title_ = "这是一个非常非常非常非常长的页面标题文字";
    nav->pushViewController(screen, false);
    drain();
    // Measured with room to spare, the title wants more than 200. Without this check the fixed
    // width below would not show that anything was cut.
    EXPECT_GT(screen->titleLbl()->sizeThatFits({1000, 44}).width, 200);
    EXPECT_EQ(screen->titleLbl()->frame().width(), 200);
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "QRBCustomNavigationViewController-long-title");
    EXPECT_TRUE(regionShows(*picture, around(30, 2), kBlue)) << "the status band is the bar's";
    EXPECT_TRUE(regionShows(*picture, around(160, 300), kGrey)) << "the screen";
    // The label ends at x = 60 + 200 = 260, so a title running over its edge would leave white in
    // this strip just to the right.
    EXPECT_TRUE(regionShows(*picture, pf::Rect(262, 30, 14, 28), kBlue)) << "no title beyond the label";
}

// A list screen of cells that carry a button.
class ButtonCell : public OBTableViewCell {
public:
    // The tag 7 is what the delegate later receives as the index. It differs from the row numbers
    // in the tests, so the two cannot be mistaken for each other.
    ButtonCell(pf::TableViewCellStyle style, std::string id) : OBTableViewCell(style, std::move(id)) {
        button = std::make_shared<pf::Button>(pf::Rect(200, 5, 100, 40));
        button->setTag(7);
        button->addTarget(this, [this](pf::Control& c) { controlEvent(c); }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(button);
    }
    std::string className() const override { return "ButtonCell"; }
    // The list takes its row height from this static method, before a cell exists; the row test
    // expects the same 50.
    static double viewHeight() { return 50; }
    // The model is stored before the title is set, because controlEvent reports the stored model
    // when the button is tapped. It has to hold a string, as the pointer is used without a check.
    void setCellModel(const std::any& m) override {
        setModel(m);
        button->setTitle(*OBModel::as<std::string>(m), pf::ControlState::Normal);
    }
    std::shared_ptr<pf::Button> button;
};

class ListScreen : public MyViewController {
public:
    explicit ListScreen(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    std::string className() const override { return "ListScreen"; }
    void viewDidLoad() override {
        MyViewController::viewDidLoad();
        navBarTitleShowWithTitle("列表");
        auto table = std::make_shared<pf::TableView>(pf::Rect(0, 64, 320, 504));
        setTableView(table);
        // The row models have to be in place before reloadData, and before the refresh views are
        // added last, since an empty list gets a header but no footer.
        for (const auto& r : rows_) viewModels().push_back(CellModel::tableCellModelWithClass(OBCellClass::of<ButtonCell>(), r));
        view()->addSubview(table);
        table->reloadData();
        loadEGORefreshTableHeaderView(table);
    }
    // Only counts, and does not end the refresh, so the header stays in its refreshing state until
    // a test calls doneLoadingTableViewData.
    void refreshHeaderDidTriggerRefresh() override { ++pulls; }
    void OBView_Index_Model(pf::View&, std::int64_t index, const std::any& model) override {
        taps.push_back(std::to_string(index) + " " + *OBModel::as<std::string>(model));
    }
    std::vector<std::string> rows_;
    int pulls = 0;
    std::vector<std::string> taps;
};

TEST_F(BaseScreensTest, AnEmptyListGetsOnlyThePullDownHeader) {
    auto empty = std::make_shared<ListScreen>(std::vector<std::string>{});
    show(empty);
    EXPECT_TRUE(empty->refreshHeaderView());
    // With no rows there is nothing to load more of, so the footer is missing, while the header
    // stays so that an empty list can still be reloaded.
    EXPECT_EQ(empty->tableView()->refreshFooter(), nullptr);

    auto full = std::make_shared<ListScreen>(std::vector<std::string>{"血糖", "血压"});
    show(full);
    EXPECT_TRUE(full->tableView()->refreshHeader());
    EXPECT_TRUE(full->tableView()->refreshFooter());
    full->loadEGORefreshTableHeaderView(full->tableView());  // placed again: still one of each
    EXPECT_EQ(full->tableView()->refreshFooter(), full->refreshFooterView());
}

TEST_F(BaseScreensTest, RowsComeFromTheirDescriptionsAndCellTapsReachTheScreen) {
    auto screen = std::make_shared<ListScreen>(std::vector<std::string>{"血糖", "血压"});
    show(screen);
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).height(), 50);
    // The path {0, 1} is section 0, row 1, the second row, whose text is 血压.
    auto cell = std::dynamic_pointer_cast<ButtonCell>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), pf::TableViewCellSelectionStyle::None);
    ASSERT_TRUE(tap(*cell->button));
    // The 7 is the button's tag, not the row; the screen learns which row was meant from the model
    // that comes with it.
    EXPECT_EQ(screen->taps, (std::vector<std::string>{"7 血压"}));
}

TEST_F(BaseScreensTest, APullDownAsksTheScreenToReloadUnlessALoadIsRunning) {
    auto screen = std::make_shared<ListScreen>(std::vector<std::string>{"血糖"});
    show(screen);
    auto& table = *screen->tableView();
    // Dragging by 90 from the top is far enough to trigger a refresh, which the count of 1
    // confirms.
    dragScroll(table, {0, 90});
    EXPECT_EQ(screen->pulls, 1);
    EXPECT_TRUE(screen->refreshHeaderView()->isRefreshing());
    screen->doneLoadingTableViewData();
    EXPECT_FALSE(screen->refreshHeaderView()->isRefreshing());

    // Set by hand to stand for a running load; the pull below is the same as the first and must
    // not be counted.
    screen->setLoading(true);
    // Brings the list back to its top so that the second drag starts where the first did. From
    // another position it might not trigger a refresh at all, and the unchanged count would say
    // nothing.
    swipeToTop(table);
    dragScroll(table, {0, 90});
    EXPECT_EQ(screen->pulls, 1);
}

class WebPageTest : public BaseScreensTest {
protected:
    // Title and address are given before the push, because the page starts its load as it opens.
    // After the drain exactly one request is expected.
    std::shared_ptr<HelpWebViewController> open(const std::string& address) {
        auto root = std::make_shared<TitledScreen>("报告");
        auto nav = show(root);
        auto page = std::make_shared<HelpWebViewController>();
        page->setMyTitle("医院报告");
        page->setUrlStr(address);
        nav->pushViewController(page, true);
        drain();
        return page;
    }
};

TEST_F(WebPageTest, AHospitalPageAloneUsesTheDesktopIdentity) {
    const struct {
        const char* key;
        bool desktop;
    } cases[] = {{"1", true}, {"0", false}, {nullptr, false}};
    for (const auto& c : cases) {
        if (c.key) pf::UserDefaults::standard().setObject(pf::Value(c.key), "Show_Hospital_Custom");
        auto page = open("http://hospital.example.com/report");
        auto& web = *page->webView();
        ASSERT_EQ(web.loads().size(), 1u);
        EXPECT_EQ(web.loads()[0].url, "http://hospital.example.com/report");
        // Compares two booleans, so the row is checked both ways: the desktop identity has to be
        // there when expected and absent otherwise.
        EXPECT_EQ(web.loads()[0].header("User-Agent") == HelpWebViewController::kDesktopUserAgent, c.desktop)
            << (c.key ? c.key : "absent");
        web.simulateFinishLoad("<a href='/next'>下一页</a>");
        // A link followed inside the page makes a second request, which has to carry the same
        // identity as the first one.
        web.simulateLinkTap("/next");
        ASSERT_EQ(web.loads().size(), 2u);
        EXPECT_EQ(web.loads()[1].header("User-Agent") == HelpWebViewController::kDesktopUserAgent, c.desktop);
        ASSERT_TRUE(goBack(window()));
        // Leaving the page puts the setting back to "0", so the hospital identity holds for one
        // visit and has to be asked for again.
        EXPECT_EQ(pf::UserDefaults::standard().stringForKey("Show_Hospital_Custom"), "0");
    }
    // A web view made after a hospital page sends the usual identity.
    pf::UserDefaults::standard().setObject(pf::Value("1"), "Show_Hospital_Custom");
    open("http://hospital.example.com/report");
    goBack(window());
    pf::WebView later;
    later.loadRequest("http://news.example.com/");
    EXPECT_EQ(later.loads().at(0).header("User-Agent"), pf::WebView::kDefaultUserAgent);
}

TEST_F(WebPageTest, ThePageFillsTheScreenBelowTheBarAndHidesTheTabBars) {
    // The shell has to exist before the page is opened, because its bars are what the push is
    // expected to hide.
    FakeShell shell;
    auto page = open("http://hospital.example.com/report");
    // The page starts under the 64 high bar and takes the rest of the screen: 64 + 504 = 568.
    EXPECT_EQ(page->webView()->frame(), pf::Rect(0, 64, 320, 504));
    EXPECT_EQ(navigationStackTitles(window()).back(), "医院报告");
    EXPECT_FALSE(page->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(shell.customBar->isHidden());
    EXPECT_TRUE(shell.tabs->tabBar().isHidden());
    page->webView()->simulateFinishLoad("<p>ok</p>");
    EXPECT_TRUE(page->webView()->scrollView().bounces());
}

TEST_F(WebPageTest, TheConsoleShowsThePageButNotItsPassCodes) {
    // Capture starts before the page is opened, since the address is logged while it opens.
    pf::Log::startCapture();
    auto page = open("http://hospital.example.com/report?PublishID=NL1&EncryptPwd=s3cret");
    const auto lines = pf::Log::stopCapture();
    // Only the log is shortened: the request itself still carries the full address with its query,
    // which the page needs.
    EXPECT_EQ(page->webView()->loads().at(0).url, "http://hospital.example.com/report?PublishID=NL1&EncryptPwd=s3cret");
    bool logged = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        logged = logged || line.find("http://hospital.example.com/report") != std::string::npos;
    }
    // Without this the test would also pass when nothing is logged, as the loop would then have no
    // line to check.
    EXPECT_TRUE(logged);
}

TEST_F(WebPageTest, OnlyPagesOnAnOperatorHostCountAsTheOperators) {
    // The configured value is a bare host name without scheme or port, and the loaded page's host
    // is compared with it.
    Configuration::shared().set(ConfigKey::kOperatorHosts, "op.example.com");
    const struct {
        const char* address;
        bool operatorPage;
    } cases[] = {{"http://op.example.com/help", true},
                 {"https://OP.example.com:8443/a", true},
                 {"http://op.example.com.evil.net/", false},
                 {"http://user@op.example.com/", false},
                 {"file:///etc/passwd", false}};
    for (const auto& c : cases) {
        auto page = open(c.address);
        // The answer depends on the page that has finished loading, not on the address asked for,
        // so even an operator address gives false at this point.
        EXPECT_FALSE(page->isCurrentPageOnOperatorHost()) << "before the page has loaded";
        page->webView()->simulateFinishLoad("<p>帮助</p>");
        EXPECT_EQ(page->isCurrentPageOnOperatorHost(), c.operatorPage) << c.address;
    }
}

}  // namespace
