// The doctor card, the icon-text line, the consultation menu's row and the doctor row, as
// they are drawn and as their buttons report.
#include "consultation/ExpertDetailView.h"
#include "consultation/QRBDoctorTableViewCell.h"
#include "screens/QRBImgTextView.h"
#include "screens/QRBMyQuestionTableViewCell.h"
#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// A doctor read from his record's JSON.
ConsultedDoctor info(const std::string& json) { return ConsultedDoctor::read(*pf::Json::parse(json)); }

class DoctorViewsTest : public ConsultationTest {
protected:
    // A plain screen in the window holding the view at (x, y).
    void place(const std::shared_ptr<pf::View>& view) {
        auto host = std::make_shared<pf::ViewController>();
        showAsRoot(host, true);
        host->view()->setBackgroundColor(theme::kScreenBackground);
        host->view()->addSubview(view);
        // Layout runs here so that frames are settled before a test taps a button or takes a
        // picture.
        host->view()->layoutIfNeeded();
    }
    static std::vector<std::string> texts(pf::View& v) { return pf::driver::textsIn(v); }
    // Compares whole texts, not parts: "15元" is not found in a label reading "咨费:15元".
    static bool shows(pf::View& v, const std::string& text) {
        for (const auto& t : texts(v))
            if (t == text) return true;
        return false;
    }
};

// Keeps the tags in the order of the taps and ignores the model, so one comparison checks both
// which buttons reported and their order.
struct Recorder : OBViewDelegate {
    std::vector<int> taps;
    void OBView_index_model(OBView&, int index, const std::any&) override { taps.push_back(index); }
};

TEST_F(DoctorViewsTest, TheCardShowsTheFeeTitleEducationAndCollectStateItsDetailGives) {
    // The expected years are counted from today's year, so the test does not age: a start in 2006
    // reads 20年从业经验 in 2026.
    const int year = NSDate_Utils::year(pf::Date::now());
    // ZXFWFS picks the fee's form: M and N read as free, F gives a price for a span plus a price
    // per minute beyond it, P gives a price per call, or per minute when QBZXJE is 0 or left out.
    // A department keeps its slash when ZCBH names no title, as 0 and 7 do. Numbers count the same
    // as JSON numbers or as text. SFGZ offers 收藏 for "N"; "Y" or no value reads 已收藏.
    const struct {
        const char* detail;
        const char* fee;
        const char* department;
        const char* education;
        std::string years;
        const char* collect;
    } cases[] = {
        {R"({"ZXFWFS":"M","QBZXJE":30,"SFBZ":3,"ZCBH":4,"KSMC":"内科","WHCDBH":"08","CJGZNF":"2006","SFGZ":"N"})",
         "免费咨询", "内科/主任医师", "硕士", std::to_string(year - 2006) + "年从业经验", "收藏"},
        {R"({"ZXFWFS":"N","ZCBH":0,"KSMC":"内科","WHCDBH":"1","CJGZNF":"abc"})", "免费咨询", "内科/", "", "", "已收藏"},
        {R"({"ZXFWFS":"F","QBZXJE":30,"QBZXBKSC":10,"SFBZ":3,"ZCBH":"2","KSMC":"内科","WHCDBH":"10","SFGZ":"Y"})",
         "30衡豆10分钟(超过3衡豆/分钟)", "内科/主治医师", "博士后", "", "已收藏"},
        {R"({"ZXFWFS":"P","QBZXJE":0,"SFBZ":"3","ZCBH":7,"KSMC":"内科"})", "3衡豆/分钟", "内科/", "", "", "已收藏"},
        // Fields the reply leaves out never show as "(null)": amounts read 0, no department
        // leaves the title alone.
        {R"({"ZXFWFS":"P","QBZXJE":5,"QBZXBKSC":"x","ZCBH":-1})", "5衡豆/次", "", "", "", "已收藏"},
        {R"({"ZXFWFS":"P","ZCBH":1})", "0衡豆/分钟", "医师", "", "", "已收藏"},
        {R"({"ZXFWFS":"F","QBZXJE":8,"QBZXBKSC":5,"KSMC":"外科"})", "8衡豆5分钟(超过0衡豆/分钟)", "外科/", "", "",
         "已收藏"},
    };
    for (const auto& c : cases) {
        const ConsultedDoctor detail = info(c.detail);
        auto card = std::make_shared<ExpertDetailView>(pf::Rect(10, 80, 300, 150), detail, nullptr);
        EXPECT_TRUE(shows(*card, c.fee)) << c.detail;
        // A row that expects no department is not searched for, since an empty text says nothing
        // about which label would hold it.
        if (*c.department) {
            EXPECT_TRUE(shows(*card, c.department)) << c.detail;
        }
        for (const auto& text : texts(*card)) EXPECT_EQ(text.find("(null)"), std::string::npos) << c.detail;
        // Education and years are asked of the static helpers, which read the record itself, so an
        // unknown code such as "1" or a start year like "abc" has to give an empty text there.
        EXPECT_EQ(ExpertDetailView::educationText(detail), c.education) << c.detail;
        EXPECT_EQ(ExpertDetailView::yearsText(detail), c.years) << c.detail;
        EXPECT_EQ(card->markBtn()->currentTitle(), c.collect) << c.detail;
    }
}

TEST_F(DoctorViewsTest, TheCardsButtonsReportTheirTagsToItsDelegate) {
    // The two raw strings join into one JSON record. Its SFGZ of "N" is what makes the button read
    // 收藏, the title the first tap looks for.
    auto card = std::make_shared<ExpertDetailView>(
        pf::Rect(10, 80, 300, 150),
        info(R"({"XM":"王建国","ZCBH":4,"KSMC":"心血管内科","YYMC":"浙江省人民医院","WHCDBH":"09","CJGZNF":"1998",)"
             R"("PJCS":36,"ZXFWFS":"P","QBZXJE":30,"QBZXBKSC":10,"SFBZ":3,"SFGZ":"N"})"),
        pf::Image::imageNamed("demo_doctor_D1"));
    auto recorder = std::make_shared<Recorder>();
    card->setDelegate(recorder);
    place(card);
    ASSERT_TRUE(tap(*findByText(window(), "收藏")));
    // The count from PJCS stands in brackets on the card, so 36 is looked for as "(36)".
    ASSERT_NE(findByText(window(), "(36)"), nullptr);
    ASSERT_TRUE(tap(*findByTag(window(), ExpertDetailView::kRecommendTag)));
    // Both taps reach the same delegate method, and the tag alone tells the buttons apart.
    EXPECT_EQ(recorder->taps, (std::vector<int>{ExpertDetailView::kCollectTag, ExpertDetailView::kRecommendTag}));
    auto shot = shoot("doctor-card");
    EXPECT_TRUE(regionShows(*shot, around(150, 140), pf::Color::whiteColor(), {0.1, 0.7}));  // the card
    EXPECT_TRUE(regionShows(*shot, around(25, 204), theme::hex(0xB23430)));     // the paid money icon
}

TEST_F(DoctorViewsTest, TheIconTextLineStylesTheSecondaryTextAndKeepsItsFirstLeftEdge) {
    auto line = std::make_shared<QRBImgTextView>(pf::Rect(0, 0, 200, 25));
    // An empty icon name leaves the line without an icon. The two texts are joined with one more
    // space: "王建国" and " 心血管内科" give two spaces between them.
    line->icoImg("", "王建国", " 心血管内科");
    line->layoutIfNeeded();
    EXPECT_FALSE(line->hasIcon());
    EXPECT_EQ(line->textLbl()->frame().x(), 0);
    const auto& styled = *line->textLbl()->attributedText();
    EXPECT_EQ(styled.string(), "王建国  心血管内科");
    // The name takes units 0 to 2 and the spaces 3 and 4, so 5 is the first character of the
    // secondary text. Unit 0 must carry no colour of its own, which shows that the styling starts
    // after the name.
    EXPECT_EQ(styled.attributesAt(5).foregroundColor, theme::hex(0x9D9D9D));
    EXPECT_FALSE(styled.attributesAt(0).foregroundColor.has_value());

    // Filled later with an icon: the icon lies over the start of the text.
    line->TeleIcoImg("tele_dialogue_button_small", "  电话咨询", "  12次");
    line->layoutIfNeeded();
    EXPECT_TRUE(line->hasIcon());
    EXPECT_EQ(line->textLbl()->frame().x(), 0);
    // "  电话咨询" is six units long, so unit 8 lies in the secondary text. This way of filling the
    // line uses a lighter grey than icoImg does.
    EXPECT_EQ(line->textLbl()->attributedText()->attributesAt(8).foregroundColor, theme::hex(0xCDCDCD));
    // An empty secondary text styles nothing.
    line->NEWicoImg("", "擅长", "");
    EXPECT_FALSE(line->textLbl()->attributedText()->attributesAt(0).foregroundColor.has_value());
}

TEST_F(DoctorViewsTest, TheMenuRowsBadgeShowsOnlyACountOtherThanZero) {
    // One cell goes through 0, 3 and 0 again, as a reused row would. The last step shows that the
    // badge hides and its text empties after a count was shown.
    auto cell = std::make_shared<QRBDoctorTableViewCell>(pf::TableViewCellStyle::Default, "cell_G");
    for (int count : {0, 3, 0}) {
        cell->img("doctor_list_menu01", "免费咨询", "悠衡家园为你推荐合适的医生", count);
        EXPECT_EQ(cell->messageLabel()->isHidden(), count == 0) << count;
        EXPECT_EQ(cell->messageLabel()->text(), count ? std::to_string(count) : "") << count;
    }
    // The cell still holds the picture of the earlier rows. A name without a picture has to clear
    // it, or a reused row would show another row's image.
    cell->img("no_such_picture", "医生咨询", "在线图文、电话咨询", 0);
    EXPECT_EQ(cell->imgView()->image(), nullptr);
}

// Stores the address of the reporting row beside the name of the call. The addresses are good for
// comparing while the row lives, and the test keeps its row to the end.
struct RowRecorder : QRBMyQuestionTableViewCellDelegate {
    std::vector<std::pair<std::string, QRBMyQuestionTableViewCell*>> calls;
    void deletapMethod(QRBMyQuestionTableViewCell& c) override { calls.emplace_back("delete", &c); }
    void evaluateMethod(QRBMyQuestionTableViewCell& c) override { calls.emplace_back("evaluate", &c); }
};

TEST_F(DoctorViewsTest, TheRowsTypeChoosesItsLayoutAndItsFlagsAndCountsShowAsGiven) {
    // One model feeds both kinds of row. The counts are bare numbers here and the row adds the
    // words: 12 becomes 12次 and 30 becomes 30人, while the fee and the time carry their units
    // already.
    QRBDoctorQuestionModel m;
    m.setDNameStr("王建国");
    m.setDDoctorType("心血管内科");
    m.setDpositionStr("主任医师");
    m.setDAddressStr("浙江省人民医院");
    m.setDBeGoodAtStr("高血压");
    m.setDReferCountStr("12");
    m.setDTuwenCountStr("30");
    m.setDReferTimeStr("5分钟");
    m.setDMoenyInfoStr("15元");

    // Just the exact "Y" gives the working icon. A small letter, a trailing space, "N" and an
    // empty flag all give the one for not working.
    const struct {
        const char* flag;
        const char* icon;
    } flags[] = {{"Y", "tuwen_dialogue_button_small"}, {"y", "tuwen_dialogue_notwork_small"},
                 {"N", "tuwen_dialogue_notwork_small"}, {"", "tuwen_dialogue_notwork_small"},
                 {"Y ", "tuwen_dialogue_notwork_small"}};
    // Types 1 and 5 both give the doctor-list layout, which has no delete button. The type is
    // passed to the constructor, so a row's layout is settled before any model is shown.
    for (int type : {1, 5}) {
        QRBMyQuestionTableViewCell row(pf::TableViewCellStyle::Default, "cell_G", type);
        EXPECT_TRUE(row.isDoctorListRow());
        EXPECT_EQ(row.ddeleBtn(), nullptr);
        for (const auto& f : flags) {
            m.setDTuwenIsWork(std::string(f.flag));
            row.questionListModel(m);
            // The pictures are compared by their PNG data, so two images loaded separately from
            // the same name still count as equal.
            EXPECT_EQ(row.questionCountTextView()->icoImgView()->image()->pngData(), pf::Image::imageNamed(f.icon)->pngData()) << f.flag;
            EXPECT_EQ(row.questionCountTextView()->textLbl()->text(), "  图文咨询  30人");
        }
        EXPECT_EQ(row.favourImgTextView()->textLbl()->text(), "  电话咨询   12次");
        EXPECT_EQ(row.beGoodAtImgTextView()->textLbl()->text(), " 擅长:高血压");
        // A doctor-list row puts the department after the name. The member's own row, further
        // down, puts the position there from the same model.
        EXPECT_EQ(row.dNameAndDPositionImgTextView()->textLbl()->text(), "王建国  心血管内科");
        EXPECT_FALSE(shows(row, "15元"));  // no fee on a doctor-list row
    }

    // Type 0 is the member's own consultation row: it has the delete and evaluate buttons and
    // shows the fee.
    auto mine = std::make_shared<QRBMyQuestionTableViewCell>(pf::TableViewCellStyle::Default, "cell_strid2", 0);
    EXPECT_FALSE(mine->isDoctorListRow());
    // "0", an empty flag and the words 未评价 all leave the evaluation open; "1" and "2" close it.
    // The same row is filled again for each flag, so the title also has to change on reuse.
    for (const auto& [flag, title] : std::vector<std::pair<std::string, std::string>>{
             {"0", "去评价"}, {"", "去评价"}, {"未评价", "去评价"}, {"1", "已评价"}, {"2", "已评价"}}) {
        m.setDEvaluateStr(flag);
        mine->myQuestionModel(m);
        EXPECT_EQ(mine->dEvaluateBtn()->currentTitle(), title) << flag;
    }
    EXPECT_TRUE(shows(*mine, "共咨询12次"));
    EXPECT_TRUE(shows(*mine, "咨费:15元"));
    EXPECT_EQ(mine->ddeleBtn()->currentTitle(), "删除记录");
    EXPECT_EQ(mine->dNameAndDPositionImgTextView()->textLbl()->text(), "王建国  主任医师");

    // Each button hands the delegate the row it belongs to; without a delegate nothing happens.
    mine->setFrame(pf::Rect(0, 70, 320, 185));
    place(mine);
    // This tap comes before a delegate is set. The two calls counted at the end show that it was
    // neither reported nor kept for the delegate that came later.
    ASSERT_TRUE(tap(*mine->ddeleBtn()));
    auto recorder = std::make_shared<RowRecorder>();
    mine->setDelegate(recorder);
    ASSERT_TRUE(tap(*mine->ddeleBtn()));
    ASSERT_TRUE(tap(*mine->dEvaluateBtn()));
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].first, "delete");
    EXPECT_EQ(recorder->calls[1].first, "evaluate");
    // The pointer is compared with the test's own row, because a delegate with many rows can tell
    // them apart by nothing else in the call.
    EXPECT_EQ(recorder->calls[1].second, mine.get());
    shoot("my-question-row");
}

}  // namespace
