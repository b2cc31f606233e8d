// The member switch button of the report home's cover and the header of the personal
// information screen: what they show for a member, pictures from the network included,
// and where their taps go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/NewCoverNaviButton.h"
#include "account/OBTopView.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf::test;

namespace {

// A pixel of a glyph picture's round background, left of the glyph.
pf::Color backgroundOf(const pf::Image& img) {
    // Integer arithmetic on pixels: a picture 50 pixels wide is sampled at x 6, halfway down.
    return img.pixelAt(img.pixelWidth() * 12 / 100, img.pixelHeight() / 2);
}

// Places the two views in a window and serves pictures from a loopback server, so that downloads
// really run. A test that expects a photo calls servePhoto first, then waits with downloadsDone
// and drains before it looks at the picture.
class MemberHeaderViewsTest : public UiTest {
protected:
    // Serves a known picture at /photo.png; other paths are not found.
    void servePhoto() {
        // The served bytes come from a bundled picture, so the tests can read the expected colour
        // from that same picture.
        auto png = pf::Image::imageNamed("icon_faxian_yizhen")->pngData();
        ASSERT_TRUE(png);
        server.answer("/photo.png", 200, "image/png", std::string(png->begin(), png->end()));
    }
    bool downloadsDone() {
        return waitFor([] { return pf::ImageDownloader::shared().downloadsInFlight() == 0; });
    }
    // Builds a 50 by 44 button on a blue cover, against which its white label can be seen. Each
    // call adds another cover on top of the earlier ones, so the newest button is the one in
    // front.
    std::shared_ptr<NewCoverNaviButton> coverButton() {
        auto button = std::make_shared<NewCoverNaviButton>(pf::Rect(135, 20, 50, 44));
        button->creatNavigationButton("new_membership_coverpage", "自己");
        auto cover = std::make_shared<pf::View>(pf::Rect(0, 0, 320, 100));
        cover->setBackgroundColor(pf::Color::rgb(36, 157, 216));
        cover->addSubview(button);
        window().addSubview(cover);
        return button;
    }
    LoopbackServer server;
};

TEST_F(MemberHeaderViewsTest, TheCoverButtonShowsAnIconAboveTheName) {
    auto button = coverButton();
    window().layoutIfNeeded();
    // The 25 point icon is centred in the 50 point width, (50 - 25) / 2 = 12.5. The label starts
    // at 29 and is 15 high, which ends exactly at the button's height of 44.
    EXPECT_EQ(button->topImageView()->frame(), pf::Rect(12.5, 0, 25, 25));
    EXPECT_EQ(button->label()->frame(), pf::Rect(0, 29, 50, 15));
    EXPECT_EQ(button->label()->textColor(), pf::Color::whiteColor());
    EXPECT_EQ(button->label()->font().pointSize(), 8);
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "NewCoverNaviButton-self");
    auto icon = pf::Image::imageNamed("new_membership_coverpage");
    // Three points in from the icon's left edge is 12 percent of its 25 points, the same spot that
    // backgroundOf samples. In the window that is x 150.5 and y 32.5.
    EXPECT_TRUE(pf::test::regionShows(*picture, pf::test::around((135 + 12.5 + 3), (20 + 12.5)), backgroundOf(*icon))) << "the icon";
}

TEST_F(MemberHeaderViewsTest, ARelationNumberNamesItsRelationPicture) {
    // One digit is padded to two places, so "9" names the picture ending in 09. A text that is no
    // number falls back to 00.
    const struct {
        const char* relation;
        const char* name;
    } cases[] = {{"0", "relationship_type_big_00"}, {"9", "relationship_type_big_09"},
                 {"5", "relationship_type_big_05"}, {"x", "relationship_type_big_00"}};
    for (const auto& c : cases) EXPECT_EQ(NewCoverNaviButton::relationImageName(c.relation), c.name) << c.relation;

    auto button = coverButton();
    // The second argument is either a relation number or a photo address; "3" selects a bundled
    // picture, so no address may be left on the image view.
    button->changeButtonState("new_membership_coverpage", "3", "女儿");
    EXPECT_EQ(button->label()->text(), "女儿");
    EXPECT_NE(button->topImageView()->image(), nullptr);
    EXPECT_TRUE(pf::ImageDownloader::imageURL(*button->topImageView()).empty()) << "no download for a relation";
}

TEST_F(MemberHeaderViewsTest, AMemberPhotoArrivesOverThePlaceholderOrThePlaceholderStays) {
    servePhoto();
    const auto placeholder = backgroundOf(*pf::Image::imageNamed(NewCoverNaviButton::kPlaceholder));
    const auto photo = backgroundOf(*pf::Image::imageNamed("icon_faxian_yizhen"));
    // If the two colours were close, the cases below could not tell an arrived photo from the
    // placeholder.
    ASSERT_FALSE(colorsNear(placeholder, photo));
    // One address is served, one is answered as not found, and one points at a port other than the
    // test server's. Both failures must leave the placeholder in place.
    const struct {
        std::string address;
        bool arrives;
    } cases[] = {{server.url("/photo.png"), true}, {server.url("/missing.png"), false},
                 {"http://127.0.0.1:1/none.png", false}};
    for (const auto& c : cases) {
        auto button = coverButton();
        button->changeButtonState("new_membership_coverpage", c.address, "张三");
        ASSERT_TRUE(downloadsDone()) << c.address;
        // The download being over does not yet mean that the view shows it; the work still queued
        // has to run first.
        drain();
        auto shown = button->topImageView()->image();
        ASSERT_TRUE(shown) << c.address;
        EXPECT_TRUE(colorsNear(backgroundOf(*shown), c.arrives ? photo : placeholder)) << c.address;
        // The name does not wait for the photo and is there after a failed download too.
        EXPECT_EQ(button->label()->text(), "张三");
    }
}

// Records the header's taps.
class HeaderOwner : public OBViewDelegate {
public:
    // The model comes back as std::any and is read as a string, so a header using this owner must
    // be given a std::string model.
    void OBView_index_model(OBView&, int index, const std::any& model) override {
        log.push_back("photo " + std::to_string(index) + " " + *OBModel::as<std::string>(model));
    }
    void btnClick(pf::Control& sender) override {
        log.push_back("name " + dynamic_cast<pf::Button&>(sender).currentTitle().value_or("?"));
    }
    std::vector<std::string> log;
};

TEST_F(MemberHeaderViewsTest, TheHeaderReportsTapsOnPhotoAndName) {
    auto header = OBTopView::initWithFrame(pf::Rect(0, 64, 320, 215), std::nullopt, std::string("王小明"));
    // The header hands this model back with a tap on the photo, which is where "member-7" in the
    // log comes from.
    header->setModel(std::string("member-7"));
    HeaderOwner owner;
    header->setDelegate(&owner);
    window().addSubview(header);
    ASSERT_TRUE(tap(*header->userHeadImageButton()));
    ASSERT_TRUE(tap(*header->userNameBtn()));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"photo 0 member-7", "name 王小明"}));
    EXPECT_FALSE(tap(*header->backImageButton()) && header->backImageButton()->isEnabled());
}

TEST_F(MemberHeaderViewsTest, TheHeaderShowsTheNameOnlyWhenThereIsOne) {
    // An absent name and an empty one must look the same, with no placeholder text in the title.
    const struct {
        std::optional<std::string> name;
        std::string shown;
    } cases[] = {{std::nullopt, ""}, {std::string(), ""}, {std::string("王小明"), "王小明"}};
    for (const auto& c : cases) {
        auto header = OBTopView::initWithFrame(pf::Rect(0, 0, 320, 215), std::nullopt, c.name);
        EXPECT_EQ(header->userNameBtn()->currentTitle().value_or(""), c.shown);
    }
}

TEST_F(MemberHeaderViewsTest, TheHeaderLooksFinished) {
    servePhoto();
    auto header = OBTopView::initWithFrame(pf::Rect(0, 64, 320, 215), server.url("/photo.png"), std::string("王小明"));
    window().setBackgroundColor(pf::Color::rgb(238, 239, 243));
    window().addSubview(header);
    // These frames are relative to the header, which sits 64 points down the window; the samples
    // below therefore add 64 to y.
    EXPECT_EQ(header->userHeadImageButton()->frame(), pf::Rect(18, 128, 74, 74));
    EXPECT_EQ(header->userNameBtn()->frame(), pf::Rect(105, 165, 205, 45));
    ASSERT_TRUE(downloadsDone());
    drain();
    auto picture = window().renderImage();
    writeGalleryImage(*picture, "OBTopView-member");
    EXPECT_TRUE(regionShows(*picture, around(4, 64 + 4), pf::Color::rgb(108, 199, 232), {0.15})) << "the background picture";
    // Samples the photo's own background: 9 points is about 12 percent of its 74 point width, and
    // 165 is its middle, 128 + 37. This matches the spot backgroundOf reads.
    EXPECT_TRUE(regionShows(*picture, around(18 + 9, 64 + 165, 2), backgroundOf(*pf::Image::imageNamed("icon_faxian_yizhen")),
                            {0.15}))
        << "the photo";
    EXPECT_TRUE(regionShows(*picture, around(200, 64 + 180), pf::Color::whiteColor())) << "white below the picture";
}

}  // namespace
