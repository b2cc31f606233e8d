// The chat's input bar as a member uses it: typing, faces from the face panel, the delete
// key, sending, and the two panels opening and closing.
#include "chat/IMInputFunctionView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AppHome.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/UiDriver.h"

namespace {

// The bar's owner, keeping what it heard.
class BarOwner : public IMInputFunctionViewDelegate {
public:
    // Sent texts are kept apart from panel events, so a test can check either list without
    // filtering out the other.
    void sendMessage(IMInputFunctionView&, const std::string& text) override { sent.push_back(text); }
    void shouldShowPictures(IMInputFunctionView&, IMPictureChooseView&, bool show) override {
        heard.push_back(std::string("pictures ") + (show ? "open" : "close"));
    }
    void shouldShowEmoji(IMInputFunctionView&, IMEmojiChooseView&, bool show) override {
        heard.push_back(std::string("faces ") + (show ? "open" : "close"));
    }
    void viewTag(IMInputFunctionView&, int tag) override { heard.push_back("item " + std::to_string(tag)); }
    std::vector<std::string> sent, heard;
};

class IMInputFunctionViewTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen_ = std::make_shared<pf::ViewController>();
        screen_->view()->setFrame(pf::Rect(0, 0, 320, 568));
        window().addSubview(screen_->view());
        bar_ = std::make_shared<IMInputFunctionView>(pf::Rect(0, 100, 320, 50));
        bar_->setDelegate(&owner_);
        bar_->setSuperVC(screen_);
        screen_->view()->addSubview(bar_);
        window().layoutIfNeeded();
    }
    // The fixture lets go of the bar while owner_, its delegate, is still alive. Left to the
    // members' own destruction, owner_ would go first, as it is declared last.
    void TearDown() override {
        bar_.reset();
        screen_.reset();
        UiTest::TearDown();
    }
    void typeText(const std::string& text) {
        // The bar keeps its text after sending, so the field is emptied here or the new text would
        // be added to the old one.
        bar_->TextViewInput()->setText("");
        ASSERT_TRUE(pf::driver::type(*bar_->TextViewInput(), text));
        // The keyboard goes, as when the member turns to the bar's buttons.
        bar_->TextViewInput()->resignFirstResponder();
    }
    // A failed ASSERT in a helper leaves only that helper, and the calling test goes on with its
    // next line.
    void send() { ASSERT_TRUE(pf::driver::tap(*bar_->btnSendMessage())); }
    // The face panel's button of a face or the delete key on the first page.
    void tapFaceKey(int k) {
        // This reads the first page, where k from 0 to 19 is a face and 20 is the delete key. The
        // panel must be open and the bar tall enough to hold it, as openFaces() leaves them.
        auto cell = bar_->emojiChooseView()->emojItems()->cellForItemAtIndexPath(pf::IndexPath::forItem(0, 0));
        ASSERT_TRUE(cell);
        auto buttons = pf::driver::findAllByClass(*cell, "Button");
        ASSERT_EQ(buttons.size(), 21u);
        ASSERT_TRUE(pf::driver::tap(*buttons[std::size_t(k)]));
    }
    void openFaces() {
        // The button is a toggle, so this must be called while the faces are closed; a tap with
        // them open would close them. The wait lets the panel finish sliding in.
        ASSERT_TRUE(pf::driver::tap(*bar_->btnSendEmoji()));
        advance(1);
        // The owner makes room for the open panel below the bar's row.
        bar_->setFrame(pf::Rect(0, 100, 320, 260));
        window().layoutIfNeeded();
    }

    std::shared_ptr<pf::ViewController> screen_;
    std::shared_ptr<IMInputFunctionView> bar_;
    BarOwner owner_;
};

TEST_F(IMInputFunctionViewTest, BlankTextsAreRefusedAndRunsOfThreeSpacesGo) {
    EXPECT_FALSE(bar_->btnSendMessage()->isEnabled());
    EXPECT_FALSE(bar_->placeholder()->isHidden());
    // Blanks are refused on sending, not by disabling the button. Removing runs of three is not
    // enough to find them: four spaces leave one behind, and one or two spaces contain no run at
    // all.
    for (const char* blank : {" ", "  ", "   ", "    "}) {
        typeText(blank);
        EXPECT_TRUE(bar_->btnSendMessage()->isEnabled());
        send();
    }
    EXPECT_TRUE(owner_.sent.empty());
    std::size_t refusals = 0;
    // Toasts are counted by their text, and four blanks must give four refusals.
    for (const auto& t : pf::Toast::shownToasts()) refusals += t.text == "不能发送空白内容" ? 1 : 0;
    EXPECT_EQ(refusals, 4u);

    // Runs are taken three at a time without overlap, so five spaces lose three and keep two,
    // while a single space stays. The last row shows that names are turned into codes on the same
    // way out.
    const std::pair<const char*, const char*> cases[] = {
        {"a   b", "ab"}, {"a     b", "a  b"}, {"血压 120", "血压 120"}, {"[微笑]你好", "f000你好"}};
    for (const auto& [typed, handed] : cases) {
        typeText(typed);
        EXPECT_TRUE(bar_->placeholder()->isHidden());
        send();
        // back() on an empty list is undefined, so the test stops here if nothing was sent.
        ASSERT_FALSE(owner_.sent.empty());
        EXPECT_EQ(owner_.sent.back(), handed) << typed;
    }
    EXPECT_EQ(bar_->TextViewInput()->text(), "[微笑]你好") << "the owner empties the bar, not the bar itself";
}

TEST_F(IMInputFunctionViewTest, FacesGoInAsNamesAndOutAsCodes) {
    typeText("你好");
    openFaces();
    EXPECT_EQ(owner_.heard, std::vector<std::string>{"faces open"});
    EXPECT_TRUE(bar_->facesShown());
    tapFaceKey(0);
    // The field holds the readable name; the code appears only in what the owner is handed.
    EXPECT_EQ(bar_->TextViewInput()->text(), "你好[微笑]");
    send();
    EXPECT_EQ(owner_.sent.back(), "你好f000");

    // The delete key: a whole name, else the last character; nothing on an empty text.
    struct Case {
        const char* before;
        const char* after;
    };
    // In "a]" the closing bracket has no "[" before it, so only that one character goes. "好" is
    // three bytes in UTF-8 and must go as a whole.
    for (const Case& c : {Case{"好[微笑]", "好"}, Case{"好a", "好"}, Case{"a]", "a"}, Case{"好", ""}, Case{"", ""}}) {
        bar_->TextViewInput()->setText(c.before);
        tapFaceKey(20);
        EXPECT_EQ(bar_->TextViewInput()->text(), c.after) << c.before;
        // The send button has to follow changes made by the panel's keys too, not just typing on
        // the keyboard.
        EXPECT_EQ(bar_->btnSendMessage()->isEnabled(), !std::string(c.after).empty()) << c.before;
    }
    // A face typed into the empty field and taken away again: the placeholder comes back.
    tapFaceKey(0);
    EXPECT_TRUE(bar_->placeholder()->isHidden());
    tapFaceKey(20);
    EXPECT_EQ(bar_->TextViewInput()->text(), "");
    EXPECT_FALSE(bar_->placeholder()->isHidden());
}

// The owner hears of an opening after the slide has ended but of a closing as it starts, so the
// waits below are part of what is checked.
TEST_F(IMInputFunctionViewTest, ThePanelsOpenAndCloseAndTheOwnerHearsOfIt) {
    ASSERT_TRUE(pf::driver::tap(*bar_->btnAddPic()));
    EXPECT_TRUE(owner_.heard.empty()) << "told once the panel is up";
    advance(1);
    EXPECT_EQ(owner_.heard, std::vector<std::string>{"pictures open"});
    EXPECT_EQ(bar_->picChooseView()->frame().origin.y, 54);
    // The panel starts at 54, below the bar's original height of 50, so the bar is made taller
    // before anything in the panel is tapped.
    bar_->setFrame(pf::Rect(0, 100, 320, 260));
    window().layoutIfNeeded();
    pf::View* camera = pf::driver::findByTag(*bar_->picChooseView(), IMPictureChooseView::kCameraTag);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(pf::driver::findByText(*camera, "拍照"));
    ASSERT_TRUE(pf::driver::tap(*camera));
    // The number is written out rather than taken from kCameraTag, so a change in the value the
    // owner receives fails here.
    EXPECT_EQ(owner_.heard.back(), "item 12347874");

    // The face button over the open picture panel: the faces come in front.
    openFaces();
    EXPECT_TRUE(bar_->facesShown());
    // The panels share one place at 54, and opening one must put the other away without a tap on
    // its own button.
    EXPECT_FALSE(bar_->picturesShown());
    EXPECT_EQ(bar_->emojiChooseView()->frame().origin.y, 54);

    ASSERT_TRUE(pf::driver::tap(*bar_->btnSendEmoji()));
    EXPECT_EQ(owner_.heard.back(), "faces close") << "told as the panel starts down";
    advance(1);
    EXPECT_FALSE(bar_->facesShown());
    // Once closed, the panel rests 195 points lower than when open: 249 against 54.
    EXPECT_EQ(bar_->emojiChooseView()->frame().origin.y, 249);
}

TEST_F(IMInputFunctionViewTest, TheUnusedPictureHelpersScaleSaveAndName) {
    auto image = pf::Image::imageNamed("def_02");
    ASSERT_TRUE(image);
    auto scaled = IMUpdateImgTool::imageWithImageSimple(image, pf::Size{60, 999});
    // The requested height of 999 is not what comes back; the result is 60 by 60.
    EXPECT_EQ(scaled->size(), (pf::Size{60, 60}));
    const std::string path = IMUpdateImgTool::saveImage(scaled, "x.png");
    // Reading the picture back from the returned path shows that a file was really written there.
    EXPECT_TRUE(pf::Image::imageWithContentsOfFile(path));
    const std::filesystem::path outside = IMUpdateImgTool::saveImage(scaled, "../x.png");
    // A name that climbs out of the folder may either be refused with an empty path or end up
    // directly in the caches folder. Both pass, and any other place fails.
    EXPECT_TRUE(outside.empty() || outside.parent_path() == pf::AppHome::caches()) << outside;
    // The name is compared whole, so it has to come out the same on every run of the test.
    EXPECT_EQ(IMUpdateImgTool::generateNameString(), "1465956000000.jpg");
}

}  // namespace
