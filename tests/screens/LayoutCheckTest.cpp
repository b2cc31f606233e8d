// The layout check of the drivers on small screens built for it: each way a text is lost
// or a control put out of reach, what does not count as one, and the allowance file.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "drivers/LayoutCheck.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;
using pf::driver::LayoutFinding;

class LayoutCheckScreen : public pf::ViewController {
public:
    std::string className() const override { return "LayoutCheckScreen"; }
};

class LayoutCheckTest : public ScreenTest {
protected:
    // A screen under a navigation bar, its view the area below the bar.
    std::shared_ptr<pf::View> screen() {
        if (!screen_) {
            screen_ = std::make_shared<LayoutCheckScreen>();
            screen_->setTitle("检查");
            screen_->view()->setBackgroundColor(pf::Color::whiteColor());
            showAsRoot(screen_);
        }
        return screen_->view();
    }
    std::shared_ptr<pf::Label> label(pf::View& in, pf::Rect frame, const std::string& text, double size = 14) {
        auto l = std::make_shared<pf::Label>(frame);
        l->setFont(pf::Font::systemFont(size));
        l->setText(text);
        in.addSubview(l);
        return l;
    }
    std::vector<LayoutFinding> findings() {
        window().layoutIfNeeded();
        return pf::driver::checkLayout(window());
    }
    std::string lines() {
        std::string out;
        for (const auto& f : findings()) out += pf::driver::describeFinding(f) + "\n";
        return out;
    }

private:
    std::shared_ptr<LayoutCheckScreen> screen_;
};

TEST_F(LayoutCheckTest, ATextTooLongForItsFrameOrLinesIsTruncated) {
    auto root = screen();
    label(*root, {10, 100, 70, 20}, "咨询时长:30分钟");
    auto two = label(*root, {10, 130, 100, 40}, "内分泌科副主任医师，擅长糖尿病与甲状腺疾病的诊治");
    two->setNumberOfLines(2);
    auto clipped = label(*root, {10, 180, 40, 20}, "Clipped text");
    clipped->setLineBreakMode(pf::LineBreakMode::Clip);
    auto paragraphs = label(*root, {10, 210, 200, 20}, "第一行\n第二行");
    // What fits: a short text, every line of a text with room for them, a text shrunk to
    // its width.
    label(*root, {10, 240, 200, 20}, "咨询时长:30分钟");
    auto all = label(*root, {10, 270, 300, 120}, "内分泌科副主任医师，擅长糖尿病与甲状腺疾病的诊治");
    all->setNumberOfLines(0);
    auto shrunk = label(*root, {10, 400, 60, 20}, "咨询时长:30分钟");
    shrunk->setAdjustsFontSizeToFitWidth(true);
    // A text in a clear colour shows nothing, so nothing of it is lost, and the text under
    // it stays readable.
    label(*root, {10, 430, 200, 20}, "咨询时长:30分钟");
    label(*root, {10, 430, 40, 20}, "咨询时长:30分钟")->setTextColor(pf::Color::clear());

    const auto found = findings();
    ASSERT_EQ(found.size(), 4u) << lines();
    for (const auto& f : found) {
        EXPECT_EQ(f.kind, LayoutFinding::Kind::Truncated) << pf::driver::describeFinding(f);
        EXPECT_EQ(f.screenClass, "LayoutCheckScreen");
        EXPECT_EQ(f.screen, "检查 (LayoutCheckScreen)");
        EXPECT_EQ(f.view, "Label");
    }
    EXPECT_EQ(found[0].text, "咨询时长:30分钟");
    EXPECT_NE(found[0].detail.find("has 70"), std::string::npos) << found[0].detail;
    EXPECT_NE(found[1].detail.find(" lines, shows "), std::string::npos) << found[1].detail;
    EXPECT_EQ(found[2].text, "Clipped text");
    EXPECT_NE(found[3].detail.find("needs 2 lines, shows 1"), std::string::npos) << found[3].detail;
}

TEST_F(LayoutCheckTest, ATextCutByAContainerOrTheScreenEdgeIsClipped) {
    auto root = screen();
    auto box = std::make_shared<pf::View>(pf::Rect(10, 100, 100, 30));
    box->setClipsToBounds(true);
    root->addSubview(box);
    label(*box, {0, 20, 100, 20}, "安全提示");
    label(*root, {280, 140, 100, 20}, "右边超出屏幕");
    // Folded away wholly, or only overflowing a container that does not clip: not cut.
    auto folded = std::make_shared<pf::View>(pf::Rect(10, 200, 100, 0));
    folded->setClipsToBounds(true);
    root->addSubview(folded);
    label(*folded, {0, 0, 100, 20}, "折叠");
    auto open = std::make_shared<pf::View>(pf::Rect(10, 230, 100, 10));
    root->addSubview(open);
    label(*open, {0, 0, 100, 20}, "不裁");

    const auto found = findings();
    ASSERT_EQ(found.size(), 2u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Clipped);
    EXPECT_EQ(found[0].text, "安全提示");
    EXPECT_NE(found[0].detail.find("cut by View"), std::string::npos) << found[0].detail;
    EXPECT_EQ(found[1].kind, LayoutFinding::Kind::Clipped);
    EXPECT_EQ(found[1].text, "右边超出屏幕");
    EXPECT_NE(found[1].detail.find("screen's edge"), std::string::npos) << found[1].detail;
}

TEST_F(LayoutCheckTest, ScrolledOutOfViewIsSeenButPastTheContentIsClipped) {
    auto root = screen();
    auto scroll = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, 320, 200));
    scroll->setContentSize({320, 400});
    root->addSubview(scroll);
    label(*scroll, {10, 350, 200, 20}, "滚动可见");
    label(*scroll, {10, 395, 200, 20}, "内容之外");
    auto pay = pf::Button::buttonWithType(pf::ButtonType::Custom);
    pay->setFrame({10, 300, 100, 40});
    pay->setTitle("下一步", pf::ControlState::Normal);
    scroll->addSubview(pay);

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Clipped);
    EXPECT_EQ(found[0].text, "内容之外");
    EXPECT_NE(found[0].detail.find("beyond the content of ScrollView"), std::string::npos) << found[0].detail;
}

// A screen moved up over the keyboard: its lists' tops lie above the screen. A row a list can
// scroll into its part on the screen is seen; one at the content's top, which no offset
// brings down onto the screen, is not.
TEST_F(LayoutCheckTest, AListPartlyAboveTheScreenShowsWhatItCanScrollOntoIt) {
    auto root = screen();
    auto moved = std::make_shared<pf::View>(pf::Rect(0, -150, 320, 504));
    root->addSubview(moved);
    auto list = [&](double x, double offset, const std::string& text, double y) {
        auto scroll = std::make_shared<pf::ScrollView>(pf::Rect(x, 0, 160, 400));
        scroll->setContentSize({160, 800});
        moved->addSubview(scroll);
        scroll->setContentOffset({0, offset});
        label(*scroll, {10, y, 140, 60}, text);
    };
    list(0, 120, "已读到这里", 240);
    list(160, 0, "最早一条", 120);

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Clipped);
    EXPECT_EQ(found[0].text, "最早一条");
    EXPECT_NE(found[0].detail.find("screen's edge"), std::string::npos) << found[0].detail;
}

TEST_F(LayoutCheckTest, AnOpaqueViewOrAPictureDrawnOverATextCoversIt) {
    auto root = screen();
    label(*root, {10, 100, 100, 20}, "性别：男");
    auto picture = std::make_shared<pf::ImageView>(pf::Rect(40, 100, 20, 20));
    picture->setImage(pf::Image::imageNamed("memListDefault"));
    root->addSubview(picture);
    // A row drawn over the text of the row above it.
    auto row = std::make_shared<pf::View>(pf::Rect(0, 130, 320, 30));
    root->addSubview(row);
    label(*row, {10, 10, 100, 40}, "第二行文字");
    auto next = std::make_shared<pf::View>(pf::Rect(0, 160, 320, 30));
    next->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(next);
    // Not covers: a see-through veil, a picture beside the text, one drawn below it.
    auto under = std::make_shared<pf::ImageView>(pf::Rect(10, 200, 100, 20));
    under->setImage(pf::Image::imageNamed("memListDefault"));
    root->addSubview(under);
    label(*root, {10, 200, 100, 20}, "在图上");
    auto veil = std::make_shared<pf::View>(pf::Rect(0, 200, 320, 20));
    veil->setBackgroundColor(pf::Color::black().withAlpha(0.3));
    root->addSubview(veil);
    auto beside = std::make_shared<pf::ImageView>(pf::Rect(150, 200, 20, 20));
    beside->setImage(pf::Image::imageNamed("memListDefault"));
    root->addSubview(beside);

    const auto found = findings();
    ASSERT_EQ(found.size(), 2u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Covered);
    EXPECT_EQ(found[0].text, "性别：男");
    EXPECT_NE(found[0].detail.find("under ImageView"), std::string::npos) << found[0].detail;
    EXPECT_EQ(found[1].kind, LayoutFinding::Kind::Covered);
    EXPECT_EQ(found[1].text, "第二行文字");
}

TEST_F(LayoutCheckTest, AControlBelowTheScreenWithNothingToScrollIsOutOfReach) {
    auto root = screen();
    window().layoutIfNeeded();
    const double foot = root->bounds().height();
    auto pay = pf::Button::buttonWithType(pf::ButtonType::Custom);
    pay->setFrame({20, foot + 10, 280, 44});  // below the screen's foot
    pay->setTitle("支付", pf::ControlState::Normal);
    root->addSubview(pay);
    // Reachable: mostly shown, disabled, or in a folded container.
    auto half = pf::Button::buttonWithType(pf::ButtonType::Custom);
    half->setFrame({20, foot - 34, 280, 40});
    half->setTitle("一半", pf::ControlState::Normal);
    root->addSubview(half);
    auto off = pf::Button::buttonWithType(pf::ButtonType::Custom);
    off->setFrame({20, foot + 10, 280, 44});
    off->setEnabled(false);
    root->addSubview(off);

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::OutOfReach);
    EXPECT_EQ(found[0].view, "Button");
    EXPECT_EQ(found[0].text, "支付");
    EXPECT_NE(pf::driver::describeFinding(found[0]).find("检查 (LayoutCheckScreen)"), std::string::npos);
}

TEST_F(LayoutCheckTest, AWheelWhoseMiddleBandLiesOutsideItsParentIsOutOfReach) {
    auto root = screen();
    // Two panels of wheels, neither clipping: the first holds its wheels whole, the second
    // is shorter than its wheels' middle, which no touch reaches then.
    for (const double panelHeight : {300.0, 150.0}) {
        auto panel = std::make_shared<pf::View>(pf::Rect(panelHeight > 200 ? 0 : 160, 0, 160, panelHeight));
        auto wheels = std::make_shared<pf::PickerView>(pf::Rect(0, 60, 160, 216));
        panel->addSubview(wheels);
        root->addSubview(panel);
    }
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::OutOfReach);
    EXPECT_EQ(found[0].view, "PickerView");
    EXPECT_EQ(found[0].frame.x(), 160);
    EXPECT_NE(found[0].detail.find("middle band"), std::string::npos) << found[0].detail;
}

// What an overlay lays over the screen (a drawer's veil and panel, a picture over the pages)
// hides the screen beneath on purpose; a sheet waiting at the screen's foot with only its
// strip showing keeps its controls until raised. A list laid over a text and a panel that
// mostly shows with its button past the foot are still faults.
TEST_F(LayoutCheckTest, TheScreenUnderAnOverlayAndASheetParkedAtTheFootAreNoFaults) {
    auto root = screen();
    window().layoutIfNeeded();
    const double foot = root->bounds().height();
    label(*root, {10, 10, 100, 20}, "健康档案");
    label(*root, {170, 10, 100, 20}, "在面板外");
    auto drawer = std::make_shared<pf::View>(root->bounds());
    auto veil = std::make_shared<pf::View>(drawer->bounds());
    veil->setBackgroundColor(pf::Color::black().withAlpha(0.5));
    drawer->addSubview(veil);
    auto panel = std::make_shared<pf::View>(pf::Rect(0, 0, 160, foot));
    panel->setBackgroundColor(pf::Color::whiteColor());
    drawer->addSubview(panel);
    root->addSubview(drawer);
    // A list drawn over a text is no overlay.
    label(*root, {10, 300, 100, 20}, "索引");
    auto list = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, root->bounds().width(), foot));
    list->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(list);
    auto cover = std::make_shared<pf::View>(pf::Rect(0, 290, 320, 40));
    cover->setBackgroundColor(pf::Color::whiteColor());
    list->addSubview(cover);

    auto sheet = std::make_shared<pf::View>(pf::Rect(0, foot - 40, 320, 200));
    sheet->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(sheet);
    auto save = pf::Button::buttonWithType(pf::ButtonType::Custom);
    save->setFrame({20, 150, 120, 30});
    save->setTitle("保存", pf::ControlState::Normal);
    sheet->addSubview(save);
    auto tall = std::make_shared<pf::View>(pf::Rect(0, 100, 320, foot));
    root->addSubview(tall);
    auto pay = pf::Button::buttonWithType(pf::ButtonType::Custom);
    pay->setFrame({20, foot - 40, 280, 44});
    pay->setTitle("支付", pf::ControlState::Normal);
    tall->addSubview(pay);

    const auto found = findings();
    ASSERT_EQ(found.size(), 2u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Covered);
    EXPECT_EQ(found[0].text, "索引");
    EXPECT_EQ(found[1].kind, LayoutFinding::Kind::OutOfReach);
    EXPECT_EQ(found[1].text, "支付");
}

// A plain list keeps its section's header pinned at its top while the rows scroll under
// it: a row under the header comes back as the list scrolls. An opaque strip over the list
// that is no header still covers.
class PinnedHeaderList : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    int numberOfRows(pf::TableView&, int) override { return 20; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override {
        auto cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("浙江省人民医院 " + std::to_string(path.row));
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 44; }
    double heightForHeader(pf::TableView&, int) override { return 45; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int) override {
        auto header = std::make_shared<pf::View>();
        header->setBackgroundColor(pf::Color::whiteColor());
        return header;
    }
};

TEST_F(LayoutCheckTest, ARowScrolledUnderAListsPinnedHeaderIsNotCovered) {
    auto root = screen();
    PinnedHeaderList rows;
    auto list = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 400));
    list->setDataSource(&rows);
    list->setDelegate(&rows);
    root->addSubview(list);
    list->reloadData();
    window().layoutIfNeeded();
    list->setContentOffset({0, 20});
    auto strip = std::make_shared<pf::View>(pf::Rect(0, 250, 320, 40));
    strip->setBackgroundColor(pf::Color::whiteColor());
    list->addSubview(strip);

    // The rows under the strip, none under the header.
    const auto found = findings();
    ASSERT_EQ(found.size(), 2u) << lines();
    for (const auto& f : found) {
        EXPECT_EQ(f.kind, LayoutFinding::Kind::Covered);
        EXPECT_NE(f.detail.find("(0,230,320,40)"), std::string::npos) << f.detail;
    }
    list->setDataSource(nullptr);
    list->setDelegate(nullptr);
}

// A picture lying across part of a caption hides it whether it is drawn after the caption or
// before it (the caption's letters then run over the picture); a caption wholly on a picture
// has it for its ground, and one under a picture that ends above its letters is whole.
TEST_F(LayoutCheckTest, APictureLyingAcrossACaptionCoversItWhicheverIsDrawnFirst) {
    auto root = screen();
    auto cell = [&](double x, double pictureTop) {
        auto box = std::make_shared<pf::View>(pf::Rect(x, 100, 75, 75));
        root->addSubview(box);
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(20, pictureTop, 35, 35));
        picture->setImage(pf::Image::imageNamed("memListDefault"));
        box->addSubview(picture);
        auto caption = label(*box, {0, 49, 75, 26}, "性别：男", 12);
        caption->setTextAlignment(pf::TextAlignment::Center);
    };
    cell(0, 30);   // the picture's foot over the caption's letters
    cell(100, 14); // the picture ends where the caption begins
    auto ground = std::make_shared<pf::ImageView>(pf::Rect(200, 100, 110, 40));
    ground->setImage(pf::Image::imageNamed("memListDefault"));
    root->addSubview(ground);
    label(*root, {210, 110, 90, 20}, "在图上");

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Covered);
    EXPECT_EQ(found[0].text, "性别：男");
    EXPECT_EQ(found[0].frame.x(), 0);
    EXPECT_NE(found[0].detail.find("under ImageView"), std::string::npos) << found[0].detail;
}

// A strip however thin hides what it crosses of a text's letters; one in the room above
// them or a hairline hides nothing.
TEST_F(LayoutCheckTest, AThinStripAcrossATextsLettersCoversIt) {
    auto root = screen();
    auto strip = [&](double y, double height) {
        auto v = std::make_shared<pf::View>(pf::Rect(0, y, 320, height));
        v->setBackgroundColor(pf::Color::rgb(230, 230, 230));
        root->addSubview(v);
    };
    label(*root, {10, 100, 200, 20}, "测量时间：08:30");
    strip(108, 3);
    label(*root, {10, 140, 200, 20}, "测量结果：正常");
    strip(140, 3);
    label(*root, {10, 180, 200, 20}, "测量地点：家中");
    strip(190, 0.5);

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Covered);
    EXPECT_EQ(found[0].text, "测量时间：08:30");
}

// A list under a tool bar of its screen, drawn over its top, shows its first row under the bar
// whichever way it scrolls, unless it leaves room for the bar above its rows; a strip of
// buttons over its foot hides its last row so.
class FixedRows : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    explicit FixedRows(int count) : count_(count) {}
    int numberOfRows(pf::TableView&, int) override { return count_; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override {
        auto cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第" + std::to_string(path.row + 1) + "条记录");
        auto more = pf::Button::buttonWithType(pf::ButtonType::Custom);
        more->setFrame({100, 7, 50, 30});
        more->setTitle("详情", pf::ControlState::Normal);
        cell->contentView()->addSubview(more);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 44; }

private:
    int count_;
};

TEST_F(LayoutCheckTest, ARowUnderAFixedBarOfItsScreenIsCoveredWhereNoScrollBringsItOut) {
    auto root = screen();
    window().layoutIfNeeded();
    const double foot = root->bounds().height();
    FixedRows rows(12);
    auto addList = [&](double x, double insetTop) {
        auto list = std::make_shared<pf::TableView>(pf::Rect(x, 0, 160, foot));
        list->setDataSource(&rows);
        list->setDelegate(&rows);
        list->setContentInset({insetTop, 0, 0, 0});
        root->addSubview(list);
        list->reloadData();
        auto bar = std::make_shared<pf::View>(pf::Rect(x, 0, 160, 40));
        bar->setBackgroundColor(pf::Color::whiteColor());
        root->addSubview(bar);
        return list;
    };
    auto under = addList(0, 0);
    auto room = addList(160, 40);
    window().layoutIfNeeded();
    room->setContentOffset({0, -40});
    auto buttons = std::make_shared<pf::View>(pf::Rect(0, foot - 50, 320, 50));
    buttons->setBackgroundColor(pf::Color::whiteColor());
    root->addSubview(buttons);

    const auto found = findings();
    std::vector<std::string> seen;
    for (const auto& f : found) seen.push_back(std::string(pf::driver::layoutKindName(f.kind)) + " " + f.text + " @" +
                                              std::to_string(int(f.frame.x())));
    // The first row of the list without room under the bar; the last row of the list with
    // room at its top under the buttons' strip, which it leaves no room for (the other list's
    // last row ends a few points under it).
    const std::vector<std::string> expected{"covered 第1条记录 @15", "out of reach 详情 @100", "covered 第12条记录 @175",
                                            "out of reach 详情 @260"};
    EXPECT_EQ(seen, expected) << lines();
    for (const auto& f : found) EXPECT_NE(f.detail.find("whichever way its list scrolls"), std::string::npos) << f.detail;
    for (auto* list : {under.get(), room.get()}) {
        list->setDataSource(nullptr);
        list->setDelegate(nullptr);
    }
}

// A fixed page taller than the screen runs on past its foot, and the button at its foot is
// out of reach; a sheet parked below a page the screen holds whole waits to be raised.
TEST_F(LayoutCheckTest, AButtonAtTheFootOfAFixedPageTallerThanTheScreenIsOutOfReach) {
    auto root = screen();
    window().layoutIfNeeded();
    const double foot = root->bounds().height();
    auto page = std::make_shared<pf::View>(pf::Rect(0, 0, 160, foot + 200));
    root->addSubview(page);
    auto footer = std::make_shared<pf::View>(pf::Rect(0, foot + 140, 160, 60));
    page->addSubview(footer);
    auto submit = pf::Button::buttonWithType(pf::ButtonType::Custom);
    submit->setFrame({10, 10, 140, 40});
    submit->setTitle("提交", pf::ControlState::Normal);
    footer->addSubview(submit);
    auto held = std::make_shared<pf::View>(pf::Rect(160, 0, 160, foot));
    root->addSubview(held);
    auto sheet = std::make_shared<pf::View>(pf::Rect(0, foot, 160, 60));
    held->addSubview(sheet);
    auto save = pf::Button::buttonWithType(pf::ButtonType::Custom);
    save->setFrame({10, 10, 140, 40});
    save->setTitle("保存", pf::ControlState::Normal);
    sheet->addSubview(save);

    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::OutOfReach);
    EXPECT_EQ(found[0].text, "提交");
}

// A dialog's own texts and buttons are checked as the screen's are, and the keyboard lies over
// the window's foot: the field typed into and the dialog's buttons under it are out of reach.
TEST_F(LayoutCheckTest, WhatADialogShowsAndWhatTheKeyboardLiesOverAreChecked) {
    auto root = screen();
    window().layoutIfNeeded();
    auto name = std::make_shared<pf::TextField>(pf::Rect(10, 100, 200, 30));
    root->addSubview(name);
    ASSERT_TRUE(tap(*name));
    drain();
    ASSERT_NE(window().keyboardView(), nullptr);
    const pf::Rect keys = window().keyboardView()->convertRect_toView(window().keyboardView()->bounds(), nullptr);
    const pf::Rect onRoot = root->convertRect_fromView(keys, nullptr);
    // A text or field of the screen under the keyboard comes back when the typing ends, but
    // the field typed into must show above it.
    label(*root, {10, onRoot.minY() - 10, 200, 20}, "姓名不能为空");
    auto below = std::make_shared<pf::TextField>(pf::Rect(10, onRoot.minY() + 20, 200, 30));
    root->addSubview(below);
    EXPECT_EQ(findings().size(), 0u) << lines();
    ASSERT_TRUE(below->becomeFirstResponder());
    drain();
    {
        const auto found = findings();
        ASSERT_EQ(found.size(), 1u) << lines();
        EXPECT_EQ(found[0].kind, LayoutFinding::Kind::OutOfReach);
        EXPECT_EQ(found[0].view, "TextField");
        EXPECT_NE(found[0].detail.find("under the keyboard"), std::string::npos) << found[0].detail;
    }
    below->removeFromSuperview();

    // The dialog takes the typing from the screen; its own field brings the keyboard back.
    auto content = std::make_shared<pf::View>(pf::Rect(0, 0, 260, 150));
    label(*content, {10, 10, 80, 20}, "请输入您的手机号码");
    auto number = std::make_shared<pf::TextField>(pf::Rect(10, 100, 240, 30));
    content->addSubview(number);
    auto dialog = pf::DialogView::create();
    dialog->setContainerView(content);
    dialog->setButtonTitles({"取消", "确定"});
    dialog->show();
    drain();
    {
        const auto found = findings();
        ASSERT_EQ(found.size(), 1u) << lines();
        EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Truncated);
        EXPECT_EQ(found[0].view, "DialogView > Label");
        EXPECT_EQ(found[0].screenClass, "LayoutCheckScreen");
    }
    ASSERT_TRUE(tap(*number));
    drain();
    ASSERT_NE(window().keyboardView(), nullptr);
    const auto found = findings();
    ASSERT_EQ(found.size(), 3u) << lines();
    EXPECT_EQ(found[0].kind, LayoutFinding::Kind::Truncated);
    EXPECT_EQ(found[1].kind, LayoutFinding::Kind::OutOfReach);
    EXPECT_EQ(found[1].text, "取消");
    EXPECT_NE(found[1].detail.find("under the keyboard"), std::string::npos) << found[1].detail;
    EXPECT_EQ(found[2].text, "确定");
    dialog->close();
}

// What a person sees of the screen beyond its own tree and its plainer faults, each case on
// a fresh screen: what it finds ("kind text"), in order.
TEST_F(LayoutCheckTest, WhatAPersonSeesIsCheckedWhereverItIsLaid) {
    FixedRows rows(13);
    std::shared_ptr<pf::TableView> list;
    auto button = [](pf::View& in, pf::Rect frame, const std::string& title) {
        auto b = pf::Button::buttonWithType(pf::ButtonType::Custom);
        b->setFrame(frame);
        b->setTitle(title, pf::ControlState::Normal);
        in.addSubview(b);
        return b;
    };
    struct Case {
        const char* what;
        std::function<void(pf::View& root, double foot)> lay;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"a button strip with margins at its sides over a list's foot hides the last row, not what is beside it",
         [&](pf::View& root, double foot) {
             list = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, foot));
             list->setDataSource(&rows);
             list->setDelegate(&rows);
             root.addSubview(list);
             list->reloadData();
             auto strip = std::make_shared<pf::View>(pf::Rect(110, foot - 50, 195, 50));
             strip->setBackgroundColor(pf::Color::rgb(255, 128, 0));
             root.addSubview(strip);
         },
         {"out of reach 详情"}},
        {"a fixed page more than three screens tall runs on past the foot of the screen",
         [&](pf::View& root, double foot) {
             auto page = std::make_shared<pf::View>(pf::Rect(0, 0, 320, 4 * foot));
             root.addSubview(page);
             auto footer = std::make_shared<pf::View>(pf::Rect(0, 4 * foot - 60, 320, 60));
             page->addSubview(footer);
             button(*footer, {10, 10, 300, 40}, "提交");
         },
         {"out of reach 提交"}},
        {"a picture a little faded still hides the caption under it; a half see-through one does not",
         [&](pf::View& root, double) {
             for (const double alpha : {0.95, 0.5}) {
                 const double y = alpha > 0.9 ? 100 : 140;
                 label(root, {10, y, 100, 20}, alpha > 0.9 ? "性别：男" : "性别：女");
                 auto picture = std::make_shared<pf::ImageView>(pf::Rect(40, y, 20, 20));
                 picture->setImage(pf::Image::imageNamed("memListDefault"));
                 picture->setAlpha(alpha);
                 root.addSubview(picture);
             }
         },
         {"covered 性别：男"}},
        {"a tab bar laid on the window ends the screen above it, and its own titles are checked",
         [&](pf::View& root, double foot) {
             label(root, {10, foot - 58, 100, 20}, "最后一行说明");
             button(root, {10, foot - 40, 100, 30}, "保存");
             const pf::Rect w = window().bounds();
             auto bar = std::make_shared<pf::View>(pf::Rect(0, w.height() - 49, w.width(), 49));
             bar->setBackgroundColor(pf::Color::whiteColor());
             window().addSubview(bar);
             label(*bar, {0, 30, 64, 19}, "健康管理中心首页", 12);
         },
         {"clipped 最后一行说明", "out of reach 保存", "truncated 健康管理中心首页"}},
        {"a picture shown over everything on the window is checked as a screen",
         [&](pf::View&, double) {
             auto browser = std::make_shared<pf::View>(window().bounds());
             browser->setBackgroundColor(pf::Color::black());
             window().addSubview(browser);
             auto title = label(*browser, {250, 20, 120, 20}, "第3张 / 共3张");
             title->setTextColor(pf::Color::whiteColor());
         },
         {"clipped 第3张 / 共3张"}},
        {"a toast's message is checked above everything",
         [&](pf::View& root, double) {
             std::string longText;
             for (int i = 0; i < 60; ++i) longText += "网络连接失败，请稍后再试。";
             pf::Toast::makeToast(root, longText);
             advance(pf::Toast::kFadeDuration + 0.05);
         },
         {"clipped 网络连接失败，请稍后再试。*"}},
        {"a message longer than the screen in a scrolling list is read as the list scrolls over it",
         [&](pf::View& root, double foot) {
             auto chat = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, 320, foot));
             chat->setContentSize({320, 2200});
             root.addSubview(chat);
             std::string text;
             for (int i = 0; i < 50; ++i) text += "血糖偏高怎么办？";
             auto bubble = label(*chat, {10, 100, 220, 2000}, text, 16);
             bubble->setNumberOfLines(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = std::make_shared<LayoutCheckScreen>();
        screen->setTitle("检查");
        screen->view()->setBackgroundColor(pf::Color::whiteColor());
        showAsRoot(screen);
        window().layoutIfNeeded();
        c.lay(*screen->view(), screen->view()->bounds().height());
        std::vector<std::string> seen;
        for (const auto& f : findings()) seen.push_back(std::string(pf::driver::layoutKindName(f.kind)) + " " + f.text);
        EXPECT_EQ(seen.size(), c.expected.size()) << lines();
        for (std::size_t i = 0; i < std::min(seen.size(), c.expected.size()); ++i)
            EXPECT_TRUE(pf::driver::matchesPattern(c.expected[i], seen[i])) << seen[i] << "\n" << lines();
        // What the case laid on the window goes with it.
        for (const auto& v : std::vector<std::shared_ptr<pf::View>>(window().subviews()))
            if (v != screen->view() && !screen->view()->isDescendantOfView(v.get())) v->removeFromSuperview();
        if (list) {
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
            list.reset();
        }
    }
}

TEST_F(LayoutCheckTest, TheAllowancesLetTheDesignsCutsPassByScreenViewAndText) {
    LayoutFinding row;
    row.kind = LayoutFinding::Kind::Truncated;
    row.screenClass = "NewsList1ViewController";
    row.view = "TableView > NewsCell > Label";
    row.text = "一篇很长很长的文章标题";
    pf::driver::LayoutAllowances allowances;
    std::string error;
    std::istringstream file(
        "# the list's rows\n"
        "\n"
        "truncated | NewsList1ViewController | * > NewsCell > Label | @66,12 | a row's title ends with an ellipsis\n"
        "out of reach | *VC | Button | 支付 | never\n");
    ASSERT_TRUE(allowances.read(file, error)) << error;
    EXPECT_EQ(allowances.size(), 2u);
    row.place = "@66,12";
    EXPECT_TRUE(allowances.allows(row));
    for (auto change : {+[](LayoutFinding& f) { f.kind = LayoutFinding::Kind::Covered; },
                        +[](LayoutFinding& f) { f.screenClass = "NewsList2ViewController"; },
                        +[](LayoutFinding& f) { f.view = "TableView > OtherCell > Label"; },
                        +[](LayoutFinding& f) { f.place = "@66,34"; }}) {
        LayoutFinding other = row;
        change(other);
        EXPECT_FALSE(allowances.allows(other)) << pf::driver::describeFinding(other);
    }

    // A line names one view: every label of a row's class is no allowance.
    for (const char* bad : {"truncated | A | B | C\n", "cut | A | B | C | why\n", "truncated | A | B | C | \n",
                            "truncated | A | B | * | why\n"}) {
        pf::driver::LayoutAllowances refused;
        std::istringstream in(bad);
        EXPECT_FALSE(refused.read(in, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

}  // namespace
