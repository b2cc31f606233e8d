// The rows and the notice dialog of the doctor page, filled and tapped as the page does.
#include <gtest/gtest.h>

#include "consultation/DialogueAttentionView.h"
#include "consultation/DoctorReviewRows.h"
#include "consultation/ExpertComentTableViewCell.h"
#include "consultation/ExpertHospitalTableViewCell.h"
#include "consultation/ExpertTeleTableViewCell.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Fills rows and the dialog directly and reads back their texts, pictures and frames. The helpers
// below make a review in the server's form, convert it and build a row to show it. The two tests
// that tap place their view under a root controller first, because a tap has to find its target in
// a window.
class DoctorPageRowsTest : public ScreenTest {};

pf::Value reviewReply(const std::string& BQPL, const std::string& PJFS = "100", const std::string& SJHM = "13812345678") {
    return pf::Value(pf::Dict{{"XM", pf::Value("张先生")}, {"SJHM", pf::Value(SJHM)}, {"PJSJ", pf::Value("2016-06-01 10:20")},
                              {"PJNR", pf::Value("很好")}, {"PJFS", pf::Value(PJFS)}, {"BQPL", pf::Value(BQPL)}});
}

// Goes through reviewOf instead of filling the fields by hand, so the row tests also cover the
// conversion from the server's form.
doctor_page_calls::DoctorReview reviewEntry(const std::string& BQPL, const std::string& PJFS = "100",
                                           const std::string& SJHM = "13812345678") {
    return doctor_page_calls::reviewOf(reviewReply(BQPL, PJFS, SJHM));
}

std::shared_ptr<ExpertComentTableViewCell> reviewRow(double gap = 5) {
    auto row = std::make_shared<ExpertComentTableViewCell>(pf::TableViewCellStyle::Default, "commentCell", gap);
    row->setFrame(pf::Rect(0, 0, pf::Window::screenBounds().width(), 200));
    return row;
}

// Whether an image view shows the named picture.
bool shows(const pf::ImageView& view, const std::string& name) {
    // Compares the PNG bytes, since two loads of one name need not give the same image object. A
    // view without a picture counts as not showing it.
    return view.image() && view.image()->pngData() == pf::Image::imageNamed(name)->pngData();
}

std::vector<pf::Label*> tagBoxes(ExpertComentTableViewCell& row) {
    std::vector<pf::Label*> out;
    // The cast is unchecked and holds only while the middle view contains nothing but labels. The
    // pointers do not own the boxes, so they are fetched again after each fill.
    for (const auto& v : row.middleView()->subviews()) out.push_back(static_cast<pf::Label*>(v.get()));
    return out;
}

TEST_F(DoctorPageRowsTest, MobileNumbersAreMaskedFromTenCharactersOn) {
    // From ten characters on, the fourth to the seventh are replaced by four stars: 13812345678
    // keeps 138 and 5678, and 1381234567 keeps 138 and 567. Nine characters are shown whole, and
    // an empty number stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"13812345678", "138****5678"}, {"1381234567", "138****567"}, {"138123456", "138123456"}, {"", ""},
    };
    for (const auto& [number, shown] : cases) {
        auto row = reviewRow();
        row->loadDataToView(reviewEntry("", "100", number));
        EXPECT_EQ(row->nameLabel()->text(), shown) << number;
    }
}

TEST_F(DoctorPageRowsTest, StarsFollowTheScoreAndTheFirstTwoStayFull) {
    const std::string F = "doctor_pingfen_star_full", H = "doctor_pingfen_star_half", N = "doctor_pingfen_star_non";
    // A star stands for 20 points and a half star for 10: 70 gives three full stars for 60 and a
    // half for the rest. The first two never fall below full, so 40, 0 and the unreadable "abc"
    // all look the same.
    const std::pair<const char*, std::array<std::string, 5>> cases[] = {
        {"100", {F, F, F, F, F}}, {"90", {F, F, F, F, H}}, {"80", {F, F, F, F, N}}, {"70", {F, F, F, H, N}},
        {"60", {F, F, F, N, N}},  {"50", {F, F, H, N, N}}, {"40", {F, F, N, N, N}}, {"0", {F, F, N, N, N}},
        {"abc", {F, F, N, N, N}},
    };
    for (const auto& [score, stars] : cases) {
        auto row = reviewRow();
        row->loadDataToView(reviewEntry("", score));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(shows(*row->starImageView(i), stars[std::size_t(i)])) << score << " star " << i + 1;
    }
}

TEST_F(DoctorPageRowsTest, TagsAreBoxedThreeToALineAndTheBandFollowsTheirCount) {
    // Tags are separated by #. Without tags the band is 5, otherwise 40 for each line of three
    // begun: three tags take 40, four take 80 and six still 80. The placeholders "(null)" and
    // "<null>" count as no tags, while "0" is a tag like any other.
    const struct {
        const char* BQPL;
        std::size_t boxes;
        double band;
    } cases[] = {
        {"", 0, 5}, {"(null)", 0, 5}, {"<null>", 0, 5}, {"态度很好", 1, 40}, {"0", 1, 40},
        {"态度很好#回复及时", 2, 40}, {"a#b#c", 3, 40}, {"a#b#c#d", 4, 80}, {"a#b#c#d#e#f", 6, 80},
    };
    for (const auto& c : cases) {
        auto row = reviewRow();
        row->loadDataToView(reviewEntry(c.BQPL));
        EXPECT_EQ(tagBoxes(*row).size(), c.boxes) << c.BQPL;
        EXPECT_EQ(ExpertComentTableViewCell::tagBand(c.BQPL), c.band) << c.BQPL;
        const double comment = ExpertComentTableViewCell::countStringWidth("用户评价:很好").height;
        // The row height is the measured comment plus a fixed 80 plus the band. One tag therefore
        // adds 120 to the comment and no tag 85, the figure used for the missing comment below.
        EXPECT_DOUBLE_EQ(ExpertComentTableViewCell::rowHeight(reviewEntry(c.BQPL)), comment + 80 + c.band) << c.BQPL;
    }
    // A missing comment is measured as the empty comment it shows.
    pf::Value noComment = reviewReply("");
    noComment.dict()->erase("PJNR");
    EXPECT_DOUBLE_EQ(ExpertComentTableViewCell::rowHeight(doctor_page_calls::reviewOf(noComment)),
                     ExpertComentTableViewCell::countStringWidth("用户评价:").height + 85);

    // Geometry: from x 20, each box 10 wider than its text and 10 from the next; the fourth
    // starts a second line 40 lower; the holder grows to 80.
    auto row = reviewRow();
    row->loadDataToView(reviewEntry("态度很好#回复及时#专业权威#讲解清楚#很有耐心"));
    const auto boxes = tagBoxes(*row);
    ASSERT_EQ(boxes.size(), 5u);
    double x = 20;
    for (std::size_t i = 0; i < 3; ++i) {
        const double w = ExpertComentTableViewCell::countStringWidth(boxes[i]->text()).width;
        EXPECT_DOUBLE_EQ(boxes[i]->frame().x(), x);
        EXPECT_DOUBLE_EQ(boxes[i]->frame().width(), w + 10);
        EXPECT_DOUBLE_EQ(boxes[i]->frame().y(), 10);
        // The next box starts w + 20 further on: the box itself takes w + 10 and the space after
        // it 10.
        x += w + 20;
    }
    EXPECT_DOUBLE_EQ(boxes[3]->frame().x(), 20);
    EXPECT_DOUBLE_EQ(boxes[3]->frame().y(), 50);
    EXPECT_DOUBLE_EQ(boxes[4]->frame().y(), 50);
    // The boxes have their frames as soon as the row is filled, but the holder's height is read
    // after a layout pass, so this call has to come before the check.
    row->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->middleView()->frame().height(), 80);
    // Reused for a review without tags: none of the old boxes is left.
    row->loadDataToView(reviewEntry(""));
    EXPECT_TRUE(tagBoxes(*row).empty());
    row->layoutIfNeeded();
    // The holder is 40 high for a review without tags too, although the band counted in the row
    // height is then 5. The two numbers are separate and must not be derived from each other.
    EXPECT_DOUBLE_EQ(row->middleView()->frame().height(), 40);
    EXPECT_EQ(row->contentLabel()->text(), "评论内容:很好");
    // And again with two tags: the boxes kept from before show the new ones only.
    row->loadDataToView(reviewEntry("讲解清楚#很有耐心"));
    const auto again = tagBoxes(*row);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->text(), "讲解清楚");
    EXPECT_EQ(again[1]->text(), "很有耐心");
    // The second box depends on the new first text: 20 for the margin, then its width, then 20 for
    // padding and space. A kept box that held on to its old frame would fail here.
    EXPECT_DOUBLE_EQ(again[1]->frame().x(), 20 + ExpertComentTableViewCell::countStringWidth("讲解清楚").width + 20);
    EXPECT_DOUBLE_EQ(again[1]->frame().width(), ExpertComentTableViewCell::countStringWidth("很有耐心").width + 10);
}

// The review list fills a row again and again as pages arrive; the texts measured at the
// first fill serve the later ones, which show what a fresh fill shows.
TEST_F(DoctorPageRowsTest, AReviewRowFilledAgainByTheListShowsWhatAFreshFillShows) {
    // The first review is the demanding one, with a comment too long for one line at this width
    // and a fourth tag that opens a second line. The other has a short comment and no tags, so
    // both kinds of layout are compared.
    pf::Value long1 = reviewReply("态度很好#回复及时#专业权威#讲解清楚");
    long1.dict()->set("PJNR", pf::Value("医生非常耐心，把体检报告里的每一项异常都解释得很清楚，还给了饮食和运动上的建议。"));
    DoctorReviewRows rows(5);
    rows.append(doctor_page_calls::reviewsOf(pf::Array{long1, reviewReply("")}));
    pf::TableView table(pf::Rect(0, 0, 320, 504));
    for (int fill = 0; fill < 3; ++fill) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto listed = std::static_pointer_cast<ExpertComentTableViewCell>(rows.cell(table, r));
            auto fresh = reviewRow();
            fresh->loadDataToView(rows.reviews()[r]);
            for (auto* row : {listed.get(), fresh.get()}) {
                // Both rows get the same frame, with the height the list itself reports. A
                // difference in the frames inside can then come only from how the two were filled.
                row->setFrame(pf::Rect(0, 0, 320, rows.height(r)));
                row->layoutIfNeeded();
            }
            EXPECT_EQ(listed->contentLabel()->frame(), fresh->contentLabel()->frame()) << r;
            const auto a = tagBoxes(*listed), b = tagBoxes(*fresh);
            ASSERT_EQ(a.size(), b.size()) << r;
            for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->frame(), b[i]->frame()) << r << " tag " << i;
        }
    }
}

TEST_F(DoctorPageRowsTest, ServiceIconsFollowTheFlagsAndOtherRowsKeepTheirIcon) {
    const struct {
        std::int64_t row;
        const char* flag;
        const char* icon;
    } cases[] = {
        {0, "Y", "tuwen_dialogue_button_big"}, {0, "y", "tuwen_dialogue_notwork_big"},
        {1, "Y", "tele_dialogue_button_big"},  {1, "", "tele_dialogue_notwork_big"},
        {2, "Y", "tele_dialogue_notwork_big"},  // keeps what the previous fill left
    };
    // One row serves all cases, so their order matters: the last case expects the icon left by the
    // one before it. Only a capital "Y" counts as working; "y" and an empty flag both give the
    // notwork icon.
    auto row = std::make_shared<ExpertTeleTableViewCell>(pf::TableViewCellStyle::Default, "teleCell");
    for (const auto& c : cases) {
        QRBDoctorQuestionModel doctor;
        doctor.setDTuwenIsWork(std::string(c.flag));
        doctor.setDteleIsWork(std::string(c.flag));
        row->loadDataToViewWithTopStr("电话咨询", "通过电话向医生咨询", "5衡豆/分钟", doctor, c.row);
        EXPECT_TRUE(shows(*row->headImageView(), c.icon)) << c.row << c.flag;
        EXPECT_EQ(row->priceLabel()->text(), "5衡豆/分钟");
    }
}

TEST_F(DoctorPageRowsTest, TheFoldControlAndItsArrowTellTheBlockAndTurnTheArrow) {
    auto row = std::make_shared<ExpertHospitalTableViewCell>(pf::TableViewCellStyle::Default, "hospitalCell");
    auto holder = std::make_shared<pf::ViewController>();
    showAsRoot(holder);
    row->setFrame(pf::Rect(0, 100, 320, 66));
    holder->view()->addSubview(row);
    window().layoutIfNeeded();
    std::vector<bool> told;
    row->foldOrOpenCellWithBlock([&](bool open) { told.push_back(open); });
    // Of the sections tried, 2 is the one titled 擅长, and the others get 简介.
    for (int section : {2, 0, 3, 5}) {
        row->loadDetailText("高血压", pf::IndexPath{section, 0});
        EXPECT_EQ(row->topLabel()->text(), section == 2 ? "擅长" : "简介") << section;
    }
    ASSERT_TRUE(pf::driver::tap(*row->foldOrOpenButton()));
    EXPECT_TRUE(shows(*row->rightImageView(), "top_jb"));
    row->btnClick();  // the arrow's tap runs the same action
    EXPECT_TRUE(shows(*row->rightImageView(), "bottom_jb"));
    // The row keeps its own open state and flips it at each action: the first reports true and
    // shows top_jb, the second reports false and shows bottom_jb. A tap on the button and a direct
    // btnClick share that state.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(DoctorPageRowsTest, TheNoticeNumbersThePhoneFeeAndAnswersItsButtons) {
    // The numbers "1、" and "2、" appear when the title is exactly 电话咨询 and a fee is given. A fee of
    // blanks counts as none, and the blank after the title in the last row is enough to get the
    // plain fee instead.
    const struct {
        const char* title;
        const char* fee;
        const char* shown;
    } cases[] = {
        {"电话咨询", "5衡豆/分钟", "1、5衡豆/分钟\n2、医生未接听，不扣衡豆"},
        // No fee: the one rule left, without a number before it.
        {"电话咨询", "", "医生未接听，不扣衡豆"},
        {"电话咨询", "  ", "医生未接听，不扣衡豆"},
        {"图文咨询", "5衡豆/分钟", "5衡豆/分钟"},
        {"电话咨询 ", "5衡豆/分钟", "5衡豆/分钟"},
    };
    auto dialog = std::make_shared<DialogueAttentionView>();
    // Without a block a tap does nothing.
    dialog->canfirmClick();
    for (const auto& c : cases) {
        dialog->loadViewWithTitle(c.title, "周一至周五 08:30-17:30", c.fee, {});
        EXPECT_EQ(dialog->SFSMDetailLabel()->text(), c.shown) << c.title;
        EXPECT_EQ(dialog->FWSJDetailLabel()->text(), "周一至周五 08:30-17:30");
    }
    std::vector<bool> answers;
    // Loading again replaces the empty block of the earlier fills, so the answers collected below
    // come from this one.
    dialog->loadViewWithTitle("电话咨询", "", "", [&](bool yes) { answers.push_back(yes); });
    auto holder = std::make_shared<pf::ViewController>();
    showAsRoot(holder);
    dialog->setFrame(holder->view()->bounds());
    holder->view()->addSubview(dialog);
    window().layoutIfNeeded();
    ASSERT_TRUE(pf::driver::tap(*dialog->shade()));
    ASSERT_TRUE(tapButton("取消"));
    ASSERT_TRUE(tapButton("确定"));
    // The shade and 取消 both answer false and 确定 answers true. Three taps in a row can be made on
    // one dialog because an answer does not take it off the screen.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(dialog->superview()) << "the owner dismisses it, not the dialog";
    EXPECT_DOUBLE_EQ(dialog->panel()->frame().height(), 240);
}

}  // namespace
