// Reply floors read from the server's records, their geometry, the quoted floor and the
// image-and-title buttons they are drawn with.
#include "community/circles/CommunityPostModel.h"

#include "screens/CollectButton.h"
#include "community/circles/CommunitySecondView.h"
#include "platform/core/DateFormatter.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace {

using namespace communitytest;

// Adds nothing to CommunityTest and only gives these tests a suite name of their own.
class ReplyFloorTest : public CommunityTest {};

TEST_F(ReplyFloorTest, ARecordBecomesTextsWhateverTheServerWroteAndAMissingKeyReadsEmpty) {
    // Numbers and strings are mixed on purpose: one_userId and squence are numbers, one_replyId is
    // a string. Some keys, such as the one for the image address, are absent.
    const pf::Value record(pf::Dict{{"one_userId", pf::Value(10231)},
                                    {"one_userName", pf::Value("健康小周")},
                                    {"one_replyId", pf::Value("5012")},
                                    {"one_content", pf::Value("说得对[微笑]")},
                                    {"squence", pf::Value(12)},
                                    {"two_userName", pf::Value("")},
                                    {"two_content", pf::Value("被引用的话")}});
    // The floor is built in one step from the record, and its getters return text even where the
    // record holds a number.
    const CommunityPostModel floor = CommunityPostModel::fromReply(record);
    EXPECT_EQ(floor.oneUserID(), "10231");
    EXPECT_EQ(floor.squence(), "12");
    EXPECT_EQ(floor.oneContent(), "说得对[微笑]") << "faces stay bracket names";
    EXPECT_EQ(floor.oneImageUrl(), "") << "a missing key";
    EXPECT_EQ(floor.twoDate(), "");
    EXPECT_FALSE(floor.quotesFloor()) << "an empty quoted author quotes nothing, whatever the text";
    EXPECT_EQ(CommunityFloor::quotedHeight(floor, 320), 0);
    EXPECT_FALSE(floor.contentImage());
}

TEST_F(ReplyFloorTest, HeightsFollowTheTextRuleAndThePictureFitsTheColumn) {
    struct Measured {
        double measured, height;
    };
    // A measure under 30 gives a flat 30, and from 30 on 20 is added. The height therefore jumps
    // at the limit: 29 gives 30, but 30 gives 50.
    for (const Measured& m : {Measured{12, 30}, Measured{29, 30}, Measured{30, 50}, Measured{40, 60}})
        EXPECT_EQ(CommunityFloor::fromMeasured(m.measured), m.height) << m.measured;

    struct Picture {
        pf::Size size;
        double height;
    };
    // For a 320 column the width is capped at 250: 600 by 300 shrinks to 250 by 125. Pictures up
    // to that width keep their height and are not enlarged, and a size of zero gives 0.
    for (const Picture& p : {Picture{{600, 300}, 125}, Picture{{200, 150}, 150}, Picture{{100, 80}, 80},
                             Picture{{250, 100}, 100}, Picture{{0, 0}, 0}})
        EXPECT_EQ(CommunityFloor::pictureHeight(p.size, 320), p.height) << p.size.width << "x" << p.size.height;

    CommunityPostModel floor;
    floor.setOneContent("短");
    floor.setTwoUserName("小明");
    floor.setTwoContent("一行");
    // The text height is worked out first and handed to rowHeight(), which adds a fixed 100 and
    // the quoted floor: 30 + 100 + 70 = 200.
    const double c = CommunityFloor::replyTextHeight(floor, 320);
    EXPECT_EQ(c, 30) << "one line measures under 30";
    EXPECT_EQ(CommunityFloor::quotedHeight(floor, 320), 70) << "30 + 40";
    EXPECT_EQ(CommunityFloor::rowHeight(floor, 320, c), 30 + 100 + 70);
    // Four lines measure over 30: Q is the measure + 20 + 40.
    CommunityPostModel tall;
    tall.setTwoUserName("小明");
    tall.setTwoContent("第一行\n第二行\n第三行\n第四行");
    const double q = CommunityFloor::quotedHeight(tall, 320);
    // 90 is the least a quote can take once its text measures 30 or more: 30 + 20 + 40.
    EXPECT_GT(q, 90);
    // The quoted text is measured at a width of 240, not the full 320. Measuring at another width
    // could wrap the lines differently and give another height.
    EXPECT_EQ(q, CommunityFloor::textHeight(tall.twoContent(), 240) + 40);

    // None of these holds the plain http scheme: one is empty, one has no scheme and one uses
    // https. The check after the loop shows that the scheme may stand anywhere in the text, not
    // just at its start.
    for (const char* address : {"", "www.example.com/a.png", "https://example.com/a.png"}) {
        floor.setOneImageUrl(address);
        EXPECT_FALSE(floor.hasPicture()) << address;
    }
    floor.setOneImageUrl("see http://example.com/a.png");
    EXPECT_TRUE(floor.hasPicture());
}

TEST_F(ReplyFloorTest, TheQuotedFloorNamesItsAuthorInBlueAndTellsHowLongAgo) {
    // The extra 30 seconds keep the age clear of the two-hour mark, so rounding to whole seconds
    // or a slow run doesn't change the result.
    const std::string twoHoursAgo =
        pf::DateFormatter::formatDate(pf::Date::now().dateByAddingTimeInterval(-2 * 3600 - 30), "yyyy-MM-dd HH:mm:ss");
    CommunityPostModel floor;
    floor.setTwoSquence("3");
    floor.setTwoUserName("小明");
    floor.setTwoContent("早上好[微笑]");
    const pf::Color blue = pf::Color::rgb(38, 173, 223);
    // The time has to read the same with and without a trailing ".0".
    for (const std::string& time : {twoHoursAgo, twoHoursAgo + ".0"}) {
        floor.setTwoDate(time);
        CommunitySecondView quoted;
        quoted.loadData(floor);
        EXPECT_EQ(quoted.timeLabel()->text(), "2小时前") << time;
        EXPECT_EQ(quoted.positionLabel()->text(), "3楼 小明 发表的");
        const auto& text = quoted.positionLabel()->attributedText();
        ASSERT_TRUE(text.has_value());
        // Positions count characters, not bytes: in "3楼 小明" the digit is at 0, the blank at 2 and
        // the name starts at 3.
        EXPECT_EQ(text->attributesAt(3).foregroundColor, blue) << "小明";
        EXPECT_NE(text->attributesAt(0).foregroundColor, blue) << "the floor number";
        EXPECT_NE(quoted.contentLabel()->text().find("早上好"), std::string::npos);
        EXPECT_EQ(quoted.contentLabel()->text().find("[微笑]"), std::string::npos) << "faces shown as faces";
    }
    // A name that also stands elsewhere in the line is coloured at every occurrence.
    floor.setTwoSquence("楼");
    // Number and name are now the same character, so the line starts "楼楼 楼". The name is found at
    // 0, 1 and 3, with the blank at 2.
    floor.setTwoUserName("楼");
    CommunitySecondView quoted;
    quoted.loadData(floor);
    const auto& text = quoted.positionLabel()->attributedText();
    ASSERT_TRUE(text.has_value());
    for (std::size_t at : {0u, 1u, 3u}) EXPECT_EQ(text->attributesAt(at).foregroundColor, blue) << at;
}

TEST_F(ReplyFloorTest, EachBuildCallArrangesPictureAndTitleItsOwnWay) {
    // Each row gives the button's size and the frames expected inside it. The build function is
    // stored, so the loop can look at the button before anything is built.
    struct Case {
        const char* name;
        std::function<void(CollectButton&)> build;
        pf::Rect button, picture, title;
        const char* image;
    };
    // The numbers follow from the button's size. In the 50 by 30 reply button the 20-point picture
    // sits at (30 - 20) / 2 = 5 and the title takes the remaining 30. In the 80-wide filter button
    // the picture is centred at (80 - 20) / 2 = 30 and the title fills the 40 points from 30 down.
    const Case cases[] = {
        {"reply", [](CollectButton& b) { b.createCommunityButton("回复", "community_post_all"); },
         pf::Rect(0, 0, 50, 30), pf::Rect(0, 5, 20, 20), pf::Rect(20, 0, 30, 30), "community_post_all"},
        {"filter", [](CollectButton& b) { b.createPostButton("全部", "community_see_all"); },
         pf::Rect(0, 0, 80, 70), pf::Rect(30, 5, 20, 20), pf::Rect(0, 30, 80, 40), "community_see_all"},
        {"favourite off", [](CollectButton& b) { b.createButton("收藏", false); },
         pf::Rect(0, 0, 60, 40), pf::Rect(0, 10, 20, 20), pf::Rect(20, 0, 40, 40), "icon_zixun_shoucang"},
        {"favourite on", [](CollectButton& b) { b.createButton("收藏", true); },
         pf::Rect(0, 0, 60, 40), pf::Rect(0, 10, 20, 20), pf::Rect(20, 0, 40, 40), "icon_zixun_shoucang_checked"},
        {"share", [](CollectButton& b) { b.createShareButton("分享"); },
         pf::Rect(0, 0, 60, 40), pf::Rect(0, 10, 20, 20), pf::Rect(20, 0, 40, 40), "icon_zixun_fenxiang"},
    };
    for (const Case& c : cases) {
        CollectButton button(c.button);
        EXPECT_EQ(button.imgView(), nullptr) << "empty before a build call";
        c.build(button);
        // Layout is run before the frames are read, so the comparison is made with settled
        // positions.
        button.layoutIfNeeded();
        EXPECT_EQ(button.imgView()->frame(), c.picture) << c.name;
        EXPECT_EQ(button.label()->frame(), c.title) << c.name;
        ASSERT_NE(button.imgView()->image(), nullptr) << c.name;
        EXPECT_FALSE(button.imgView()->image()->isPlaceholder()) << c.name;
        // Compares the encoded pixels with the named image. The placeholder check above is needed
        // first: if the name could not be found, both sides might be the same placeholder and
        // match.
        EXPECT_EQ(*button.imgView()->image()->pngData(), *pf::Image::imageNamed(c.image)->pngData()) << c.name;
        EXPECT_EQ(button.label()->font().pointSize(), 13) << c.name;
    }
}

}  // namespace
