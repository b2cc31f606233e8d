// The report timeline's cells, the comparison picker's card and the add-report panels, as a
// person sees and uses them; each look is also written to the gallery.
#include <gtest/gtest.h>

#include "platform/core/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/archive/AddReortTableViewCell.h"
#include "reports/archive/AddReporyWayView.h"
#include "screens/ArchiveTheme.h"
#include "screens/CAReportCollectionViewCell.h"
#include "reports/archive/CustomAddView.h"
#include "reports/archive/ReportTableViewCell.h"
#include "tests/reports/archive/ArchiveTestSupport.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

namespace {

using archive_test::row;
using pf::test::colorsNear;

class Owner : public QDDeleteReportDelegate, public CustomAddReportDelegate {
public:
    void deleteHealthReportWithModel(const ReportHomeRow& model) override { deleted.push_back(model.report()); }
    void changeReportType(const std::string& type) override { kinds.push_back(type); }
    void hideReportView(int index) override { hidden.push_back(index); }
    std::vector<pf::Dict> deleted;
    std::vector<std::string> kinds;
    std::vector<int> hidden;
};

class ReportCellsTest : public pf::test::UiTest {
protected:
    template <class Cell>
    std::shared_ptr<Cell> place(double height) {
        auto cell = std::make_shared<Cell>(pf::TableViewCellStyle::Default, "id");
        cell->setFrame(pf::Rect(0, 100, 320, height));
        window().setBackgroundColor(theme::kScreenBackground);
        window().addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
};

TEST_F(ReportCellsTest, ReportRowsShowTheirKindOriginAndFirstLine) {
    struct Case {
        const char* what;
        pf::Dict dict;
        const char* firstLine;
        const char* kindText;
        const char* icon;
        const char* badge;
        const char* sends;
    };
    const Case cases[] = {
        {"hospital exam report with only a department",
         row({{"YLZD4", ""}, {"TJDW", "体检科"}, {"YYMC", ""}}), "未填写医院", "体检报告",
         "report_type_for_healthreport", "AddHealthReport1", "体检报告"},
        {"typed-in lab sheet", row({{"YLZD4", "化验单"}, {"TJDW", "社区卫生服务中心"}, {"YYMC", "x"}}),
         "社区卫生服务中心", "化验单", "report_type_for_checklist", "TxtReportInput", "检验单"},
        {"hospital lab sheet", row({{"YLZD4", "检验单"}, {"TJDW", "内分泌科"}, {"YYMC", "浙江省人民医院"}}),
         "浙江省人民医院", "检验单", "report_type_for_checklist", "AddHealthReport1", "检验单"},
        {"photographed report without a chosen kind", row({{"YLZD4", "图片报告"}, {"CXMM", ""}, {"TJDW", ""},
                                                           {"YYMC", "美年大健康"}}),
         "美年大健康", "体检报告", "report_type_for_other", "ReportImageIcons", ""},
        {"photographed prescription", row({{"YLZD4", "图片报告"}, {"CXMM", "门诊处方"}, {"TJDW", "市一院"}}),
         "市一院", "门诊处方", "report_type_for_Prescription", "ReportImageIcons", "门诊处方"},
        {"other kind", row({{"YLZD4", "其他"}, {"YYMC", "社区医院"}}), "社区医院", "其他", "",
         "AddHealthReport1", "其他"},
        {"kind stored as (null)", row({{"YLZD4", "(null)"}, {"YYMC", "协和医院"}}), "协和医院", "体检报告",
         "report_type_for_healthreport", "AddHealthReport1", "体检报告"},
        {"gene report", row({{"YLZD4", "基因报告"}, {"YYMC", "华因基因"}}), "华因基因", "基因报告",
         "report_type_for_gene", "AddHealthReport1", "基因报告"},
    };
    Owner owner;
    auto cell = place<ReportTableViewCell>(80);
    cell->setDelegate(&owner);
    for (const auto& c : cases) {
        cell->loadDataWithRow(ReportHomeRow::ofReport(c.dict), false);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->hospitalLabel()->text(), c.firstLine) << c.what;
        EXPECT_EQ(cell->typeLabel()->text(), c.kindText) << c.what;
        EXPECT_EQ(cell->typeImageName(), c.icon) << c.what;
        EXPECT_EQ(cell->typeButton()->backgroundImageForState(pf::ControlState::Normal) != nullptr,
                  std::string(c.icon) != "")
            << c.what;
        EXPECT_EQ(cell->badgeImageName(), c.badge) << c.what;
        ASSERT_TRUE(pf::test::tap(*cell->typeButton())) << c.what;
        ASSERT_FALSE(owner.kinds.empty());
        EXPECT_EQ(owner.kinds.back(), c.sends) << c.what;
    }
}

TEST_F(ReportCellsTest, DateNumberAndNameLine) {
    auto cell = place<ReportTableViewCell>(80);
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"TJRQ", "2016-05-03 08:30:00"}, {"BGBH", "TJ2016050301"},
                                                       {"XM", "张伟"}, {"XB", "男"}})),
                          false);
    EXPECT_EQ(cell->timeLabel()->text(), "2016-05-03");
    EXPECT_EQ(cell->reportIDLabel()->text(), "编号:TJ2016050301");
    EXPECT_EQ(cell->nameLabel()->text(), "张伟   男");
    ASSERT_TRUE(cell->nameLabel()->attributedText());
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"TJRQ", "2016-05-03"}})), false);
    EXPECT_EQ(cell->timeLabel()->text(), "2016-05-03");
    // A name is shown as the server wrote it: an override would show "明小张" as "张小明".
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"XM", "\u202e明小张\u202c"}, {"XB", "男"}})), false);
    EXPECT_EQ(cell->nameLabel()->text(), "明小张   男");
}

TEST_F(ReportCellsTest, LongPressAsksToDeleteOnceAndOnlyWhenSignedIn) {
    Owner owner;
    auto cell = place<ReportTableViewCell>(80);
    cell->setDelegate(&owner);
    const pf::Dict report = row({{"BGBH", "TJ1"}, {"YLZD4", ""}, {"XM", "张伟"}});
    cell->loadDataWithRow(ReportHomeRow::ofReport(report), true);
    ASSERT_TRUE(pf::test::longPress(*cell->rightView(), 2.0));
    EXPECT_TRUE(owner.deleted.empty());  // signed out
    archive_test::signIn("HY20160001");
    ASSERT_TRUE(pf::test::longPress(*cell->rightView(), 2.0));
    ASSERT_EQ(owner.deleted.size(), 1u);
    EXPECT_EQ(owner.deleted[0], report);
}

TEST_F(ReportCellsTest, OnlyTheLastRowsLineRunsOnAndAReusedCellEndsItAgain) {
    auto cell = place<ReportTableViewCell>(80);
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"YYMC", "医院"}})), true);
    cell->layoutIfNeeded();
    EXPECT_GT(cell->lineView()->frame().maxY(), 80 + 500);
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"YYMC", "医院"}})), false);
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->lineView()->frame().maxY(), 80);
}

TEST_F(ReportCellsTest, ReportRowLooksAsDesigned) {
    auto cell = place<ReportTableViewCell>(80);
    cell->loadDataWithRow(ReportHomeRow::ofReport(row({{"YLZD4", ""}, {"YYMC", "浙江省人民医院体检中心"}, {"XM", "张伟"}, {"XB", "男"},
                                {"BGBH", "TJ2016050301"}, {"TJRQ", "2016-05-03"}})),
                           false);
    auto image = archive_test::render(*cell, "ReportTableViewCell-hospital");
    EXPECT_TRUE(colorsNear(archive_test::at(*image, 30.5, 2), theme::kAccent));
    EXPECT_TRUE(colorsNear(archive_test::at(*image, 150, 8), pf::Color::whiteColor()));
    EXPECT_TRUE(colorsNear(archive_test::at(*image, 14, 43), pf::Color::rgb(0x26, 0xAD, 0xDF)));  // the kind icon
}

// ---- reading rows ----

BloodSugarModel sugar(const char* value, const char* kind) {
    BloodSugarModel m;
    m.setMainKey("4");
    m.setCheckTime("2016-06-14T07:35:00");
    m.setMeasure(value);
    m.setMeasureTime(kind);
    return m;
}

BloodpressureModel pressure(const char* s, const char* d) {
    BloodpressureModel m;
    m.setMainKey("9");
    m.setCheckTime("2016-06-13T21:05:00");
    m.setSystolic(s);
    m.setDiastolic(d);
    return m;
}

TEST_F(ReportCellsTest, BlankReadingsShowTheIdealValuesAtTheTimeInChina) {
    auto cell = place<AddReortTableViewCell>(70);
    cell->loadDataWithModel(BloodpressureModel(), false);
    EXPECT_EQ(cell->titleLabel()->text(), "血压");
    EXPECT_EQ(cell->valueLabel()->text(), "120/80 mmHg (理想血压)");
    EXPECT_EQ(cell->timeLabel()->text(), "06-15 10:00");  // the test clock's now in Beijing
    EXPECT_TRUE(cell->badgeImageView()->isHidden());
    cell->loadDataWithModel(BloodSugarModel(), true);
    EXPECT_EQ(cell->valueLabel()->text(), "5.6 mmol/L (理想血糖)");
    EXPECT_EQ(cell->badgeImageName(), "bloodSugar_status_for_full");
    EXPECT_FALSE(cell->badgeImageView()->isHidden());
    EXPECT_TRUE(colorsNear(cell->valueLabel()->textColor(), pf::Color::rgb(132, 203, 62)));
    archive_test::render(*cell, "AddReortTableViewCell-blank-sugar");
}

TEST_F(ReportCellsTest, ReadingsShowTheirLevel) {
    struct Case {
        AddReortTableViewCell::Reading reading;
        const char* value;
        pf::Color color;
    };
    const Case cases[] = {
        {sugar("6.1", "0"), "6.1 mmol/L (正常)", pf::Color::rgb(132, 203, 62)},
        {sugar("6.2", "0"), "6.2 mmol/L (偏高)", pf::Color::rgb(255, 105, 113)},
        {sugar("7.8", "2"), "7.8 mmol/L (正常)", pf::Color::rgb(132, 203, 62)},
        {sugar("5.5", "1"), "5.5 mmol/L (偏低)", pf::Color::rgb(217, 215, 96)},
        {pressure("85", "85"), "85/85  mmHg (正常高值)", pf::Color::rgb(127, 169, 41)},
        {pressure("89", "70"), "89/70  mmHg (低血压)", pf::Color::rgb(121, 166, 207)},
        {pressure("179", "109"), "179/109  mmHg (中度高血压)", pf::Color::rgb(228, 97, 102)},
        {pressure("180", "60"), "180/60  mmHg (重度高血压)", pf::Color::rgb(231, 68, 73)},
        {pressure("119", "79"), "119/79  mmHg (正常)", pf::Color::rgb(167, 202, 110)},
        {pressure("139.6", "89.5"), "139.6/89.5  mmHg (正常高值)", pf::Color::rgb(127, 169, 41)},
    };
    auto cell = place<AddReortTableViewCell>(70);
    for (const auto& c : cases) {
        cell->loadDataWithModel(c.reading, false);
        EXPECT_EQ(cell->valueLabel()->text(), c.value);
        EXPECT_TRUE(colorsNear(cell->valueLabel()->textColor(), c.color)) << c.value;
    }
    cell->loadDataWithModel(sugar("7.2", "1"), false);
    EXPECT_EQ(cell->badgeImageName(), "bloodSugar_status_for_half");
    EXPECT_EQ(cell->timeLabel()->text(), "06-14 07:35");
    cell->loadDataWithModel(pressure("150", "95"), false);
    EXPECT_TRUE(cell->badgeImageView()->isHidden());  // the reused cell showed a badge before
    EXPECT_EQ(cell->timeLabel()->text(), "06-13 21:05");
    archive_test::render(*cell, "AddReortTableViewCell-pressure");
}

// ---- comparison picker card ----

class CardTest : public ReportCellsTest {
protected:
    std::shared_ptr<CAReportCollectionViewCell> card() {
        auto c = std::make_shared<CAReportCollectionViewCell>(pf::Rect(10, 10, 150, 200));
        window().addSubview(c);
        return c;
    }
    pf::test::LoopbackServer server;
};

TEST_F(CardTest, TextsAndSelectionMark) {
    auto c = card();
    c->setModelDic(row({{"BGBH", "TJ1"}, {"XM", "张伟"}, {"XB", "(null)"}, {"TJRQ", "2016-05-03"},
                        {"YYMC", "社区医院"}, {"YLZD4", "体检报告"}}));
    EXPECT_EQ(c->BGBHLabel()->text(), "报告编号：TJ1");
    EXPECT_EQ(c->nameLabel()->text(), "姓名：张伟");
    c->setModelDic(row({{"XM", "\u2067明小张"}}));
    EXPECT_EQ(c->nameLabel()->text(), "姓名：明小张");
    c->setModelDic(row({{"BGBH", "TJ1"}, {"XM", "张伟"}, {"XB", "(null)"}, {"TJRQ", "2016-05-03"},
                        {"YYMC", "社区医院"}, {"YLZD4", "体检报告"}}));
    EXPECT_EQ(c->sexLabel()->text(), "性别：");
    EXPECT_EQ(c->ZJSHLabel()->text(), "体检日期：2016-05-03");
    EXPECT_EQ(c->yymcLabel()->text(), "社区医院");  // typed-in: no cover, line stays
    EXPECT_EQ(c->bgImageView()->image(), nullptr);
    c->setHidden(false);
    EXPECT_FALSE(c->barImageView()->isHidden());
    c->setHidden(true);
    EXPECT_TRUE(c->barImageView()->isHidden());
    EXPECT_FALSE(c->isHidden());
}

TEST_F(CardTest, TheHospitalLineGoesOnlyWhenTheCoverArrives) {
    auto png = pf::Image::imageNamed("tijianbaogao")->pngData();
    server.answer("/cover.png", 200, "image/png", std::string(png->begin(), png->end()));
    struct Case {
        std::string cover;
        bool lineStays;
    };
    const Case cases[] = {{"(null)", true}, {server.url("missing.png"), true}, {server.url("cover.png"), false}};
    for (const auto& k : cases) {
        auto c = card();
        c->setModelDic(row({{"YYMC", "浙江省人民医院体检中心"}, {"YLZD4", ""}, {"FMIF", k.cover.c_str()}}));
        EXPECT_NE(c->bgImageView()->image(), nullptr) << k.cover;  // the placeholder at once
        if (k.cover != "(null)") {
            ASSERT_TRUE(waitFor([&] { return pf::ImageDownloader::imageURL(*c->bgImageView()).empty() ||
                                             server.requestCount() > 0; }));
            waitFor([&] { return c->yymcLabel()->text().empty(); }, k.lineStays ? 0.5 : 5);
        }
        EXPECT_EQ(!c->yymcLabel()->text().empty(), k.lineStays) << k.cover;
    }
    auto shown = card();
    shown->setModelDic(row({{"BGBH", "TJ2016050301"}, {"XM", "张伟"}, {"XB", "男"}, {"TJRQ", "2016-05-03"},
                            {"YYMC", "浙江省人民医院体检中心"}, {"YLZD4", ""}, {"FMIF", "(null)"}}));
    shown->setHidden(false);
    archive_test::render(*shown, "CAReportCollectionViewCell-placeholder");
}

TEST_F(CardTest, AReusedCardShowsOnlyItsOwnReport) {
    // The card showed a hospital report whose cover comes late, then a typed-in one.
    auto png = pf::Image::imageNamed("tijianbaogao")->pngData();
    server.answer("/late.png", 200, "image/png", std::string(png->begin(), png->end()), {}, 0.3);
    auto c = card();
    c->setModelDic(row({{"YYMC", "浙江省人民医院体检中心"}, {"YLZD4", ""}, {"FMIF", server.url("late.png").c_str()}}));
    EXPECT_NE(c->bgImageView()->image(), nullptr);
    c->setModelDic(row({{"YYMC", "社区医院"}, {"YLZD4", "体检报告"}}));
    EXPECT_EQ(c->bgImageView()->image(), nullptr) << "no cover of the report shown before";
    ASSERT_TRUE(waitFor([&] { return server.requestCount() > 0; }));
    waitFor([&] { return c->yymcLabel()->text().empty(); }, 1.0);
    EXPECT_EQ(c->yymcLabel()->text(), "社区医院");
    EXPECT_EQ(c->bgImageView()->image(), nullptr);
}

// ---- add-report panels ----

TEST_F(ReportCellsTest, PopupTellsTheChosenRowOrTheClose) {
    Owner owner;
    auto popup = std::make_shared<CustomAddView>(window().bounds());
    window().addSubview(popup);
    popup->layoutIfNeeded();
    EXPECT_EQ(pf::test::visibleCellTexts(*popup->tableView()).size(), 3u);
    ASSERT_TRUE(pf::test::tap(*popup->downbtn()));  // no delegate yet: nothing happens
    popup->setDelegate(&owner);
    ASSERT_TRUE(pf::test::selectRow(*popup->tableView(), pf::IndexPath::forRow(1, 0)));
    EXPECT_FALSE(popup->tableView()->indexPathForSelectedRow());
    ASSERT_TRUE(pf::test::tap(*popup->downbtn()));
    EXPECT_EQ(owner.hidden, (std::vector<int>{1, -1}));
    auto image = archive_test::render(*popup, "CustomAddView-open");
    EXPECT_TRUE(colorsNear(archive_test::at(*image, 137, 528), pf::Color::rgb(0x26, 0xAD, 0xDF)));  // close button
    EXPECT_TRUE(colorsNear(archive_test::at(*image, 100, 150), pf::Color::whiteColor()));          // first row card
}

TEST_F(ReportCellsTest, WayPanelsByType) {
    auto panel = std::make_shared<AddReporyWayView>();
    panel->setFrame(pf::Rect(0, 0, 320, 110));
    panel->loadDataToViewWithType(1);
    EXPECT_EQ(panel->contentLabel()->text(), "如果您在体检中心/医院预留了手机号码是, 请点击: ");  // no number stored
    pf::UserDefaults::standard().setObject(pf::Value("13812345678"), "APP_Mobile_Number");
    panel->loadDataToViewWithType(1);
    EXPECT_EQ(panel->contentLabel()->text(), "如果您在体检中心/医院预留了手机号码是13812345678, 请点击: ");
    EXPECT_EQ(panel->downButton()->titleForState(pf::ControlState::Normal), "姓名查询");
    EXPECT_EQ(panel->topButton()->titleForState(pf::ControlState::Normal), "方式一");
    archive_test::render(*panel, "AddReporyWayView-type1");
    for (int type : {0, 4}) {
        auto empty = std::make_shared<AddReporyWayView>();
        empty->loadDataToViewWithType(type);
        EXPECT_EQ(empty->contentLabel()->text(), "");
        EXPECT_FALSE(empty->downButton()->titleForState(pf::ControlState::Normal));
    }
    panel->loadDataToViewWithType(3);
    EXPECT_EQ(panel->downButton()->titleForState(pf::ControlState::Normal), "查看示范报告");
}

}  // namespace
