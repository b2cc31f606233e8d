/*
 * Gives the reading tests their starting state and the helpers that open and inspect the screens.
 * Both fixtures extend ReadingTest and store a report row in SetUp; a test then prepares a server
 * reply or fills the cache, and only after that opens the page. The row's numbers serve as cache
 * keys as well, so the stored row, the lookup and the opened page have to agree on them.
 */
#pragma once
// The reading's screens as their tests and the application's open them: a typed-in report
// read on its page (the member's report row stored, the report's record, 李娜's of
// 市第一人民医院体检中心, its detail answered), an item's interpretation page, and a
// hospital's report (张伟's of 悠衡健康体检中心, its row stored) on its page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/HandleHRSQL.h"
#include "reports/reading/ExamItemRowView.h"
#include "reports/reading/ExpandReadViewController.h"
#include "reports/reading/HRDetailViewController.h"
#include "reports/reading/ReadingStackView.h"
#include "reports/reading/NewJiBingViewController.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingTestSupport.h"

namespace readingtest {

using namespace pf::test;

// The interpretation of an item of the report of organisation 1, asked for 全科 doctors.
inline std::shared_ptr<NewJiBingViewController> interpretationPage(const std::string& title = "总胆固醇") {
    auto p = std::make_shared<NewJiBingViewController>();
    // The empty second entry is kept when the doctor list is opened, where it shows as [全科, ].
    p->setGetDoctorArray({"全科", ""});
    p->setCurrentTitle(title);
    p->setCurrentItmeId("2031");
    p->setOrganID("1");
    p->setPublishID("TJ20261120001");
    p->setEncryptPwd("ABC");
    p->setVerifyCode("8361");
    return p;
}

inline constexpr const char* kExpandReadAccount = "HY10086";
// The same number stands in each item of txtReportReply and in the row stored by SetUp.
inline constexpr const char* kReportId = "NL20261120001";

class TypedReportTest : public ReadingTest {
protected:
    void SetUp() override {
        ReadingTest::SetUp();
        // No YYBH is set, which is why tests look up this report's cache with nullopt in its
        // place.
        HRInfo row;
        row.setHYBH(std::string(kExpandReadAccount));
        row.setBGBH(std::string(kReportId));
        row.setYLZD4(std::string("体检报告"));
        row.setSCSJ(std::string("2026-11-20 10:00:00"));
        HandleHRSQL::HRSQLUpateWithHRInfo(row);
        report = std::make_shared<PersonPhysicalReportInfo>();
        auto person = std::make_shared<PersonInfo>();
        person->setName(std::string("李娜"));
        person->setSex(1);
        person->setAge(38);
        report->setPerson(person);
        report->setReportId(std::string(kReportId));
        report->setMedicalInstitutions(std::string("市第一人民医院体检中心"));
        report->setPhysicalDate(std::string("2026-11-20 09:30:00"));
    }
    void answerDetail() {
        server.answerSoap("/InterFace/WebService/YHJK_BGLR.asmx", std::string(kNamespace) + "GetReportDetial",
                          txtReportReply());
    }
    // A different id changes only the TJPH; the attached report record keeps kReportId. The demo
    // report is opened this way.
    std::shared_ptr<ExpandReadViewController> reading(const std::string& id = kReportId) {
        auto s = std::make_shared<ExpandReadViewController>();
        s->setHYBH(kExpandReadAccount);
        s->setTJPH(id);
        s->setReportInfo(report);
        return s;
    }
    // Lists the rows of the whole window, each name followed by an arrow when its result is
    // flagged high or low.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (auto* v : findAllByClass(window(), "ExamItemRowView")) {
            const auto& r = static_cast<ExamItemRowView*>(v)->row();
            out.push_back(r.name + (r.flag == ExamItemFlag::High ? "↑" : r.flag == ExamItemFlag::Low ? "↓" : ""));
        }
        return out;
    }
    std::shared_ptr<PersonPhysicalReportInfo> report;
};

class HospitalReportTest : public ReadingTest {
protected:
    void SetUp() override {
        ReadingTest::SetUp();
        row.setHYBH(std::string("HY10086"));
        row.setYYBH(std::string("1001"));
        row.setBGBH(std::string("TJ20261120001"));
        row.setCXMM(std::string("886521"));
        row.setYYMC(std::string("悠衡健康体检中心"));
        row.setXM(std::string("张伟"));
        row.setXB(std::string("男"));
        row.setTJRQ(std::string("2026-11-20"));
        row.setSCSJ(std::string("2026-11-21 09:00:00"));
        HandleHRSQL::HRSQLUpateWithHRInfo(row);
    }
    // Reads the row at the time of the call, so a test changes the row first and then opens. The
    // returned reference holds as long as the page is on the navigation stack.
    HRDetailViewController& open() {
        auto screen = std::make_shared<HRDetailViewController>();
        screen->setReportInfo(HandleHRSQL::HRSQLInitHRInfoUseDictionary(pf::Value(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(row))));
        return push(screen);
    }
    // Scrolls the summary to its end, where its buttons are, and taps the one with the title.
    bool tapSummaryButton(const std::string& title) {
        auto* summary = findFirst<ReadingStackView>(window());
        // A window without a summary gives false, not a crash, so the caller's assertion reports
        // it.
        if (!summary) return false;
        // Brings the layout up to date before the swipe, which has to reach the end of the
        // summary.
        window().layoutIfNeeded();
        swipeToEnd(*summary);
        const bool tapped = tap(*findByText(window(), title));
        // Lets the screen opened by the tap settle, so the caller can check the visible controller
        // at once.
        drain();
        return tapped;
    }
    std::optional<std::string> cached() {
        // Uses the row's present numbers, so after a change of BGBH it answers for the new report.
        return HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(row.YYBH(), row.BGBH(), row.HYBH());
    }
    // Restricted to one root, unlike a search of the window, so that rows of other screens are not
    // counted.
    std::vector<std::string> rowNames(pf::View& root) {
        std::vector<std::string> out;
        for (auto* v : findAllByClass(root, "ExamItemRowView"))
            out.push_back(static_cast<ExamItemRowView*>(v)->row().name);
        return out;
    }
    // Open to the tests, which read its keys and may change it between two calls of open().
    HRInfo row;
};

}  // namespace readingtest
