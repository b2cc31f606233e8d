// The reading screens are titled as the member reads them.
#include "reports/reading/BGCollectionViewController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "records/PersonPhysicalReportInfo.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingTestSupport.h"

using namespace pf::test;
using namespace readingtest;

namespace {

// Builds on plain ReadingTest, so no report row is stored; each test makes what its screen needs.
class ReadingScreenTitlesTest : public ReadingTest {};

TEST_F(ReadingScreenTitlesTest, TheChoiceOfReportsToCompare) {
    auto picker = std::make_shared<BGCollectionViewController>();
    picker->setBGLX("(null)");
    push(picker);
    // The title is expected right after the push, without waiting for any reply.
    EXPECT_NE(findByText(window(), "档案选择"), nullptr);
}

TEST_F(ReadingScreenTitlesTest, TheReadingOfAReport) {
    // Registered before the push, since the page asks for the detail as it opens.
    server.answerSoap("/InterFace/WebService/YHJK_BGLR.asmx", std::string(kNamespace) + "GetReportDetial", txtReportReply());
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    auto person = std::make_shared<PersonInfo>();
    person->setName(std::string("李娜"));
    report->setPerson(person);
    report->setReportId(std::string("NL20261120001"));
    auto reading = std::make_shared<ExpandReadViewController>();
    reading->setHYBH("HY10086");
    reading->setTJPH("NL20261120001");
    reading->setReportInfo(report);
    push(reading);
    // Waits for the loaded report first, so the title is checked on the finished page and not
    // during loading.
    ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
    EXPECT_NE(findByText(window(), "报告解读"), nullptr);
}

}  // namespace
