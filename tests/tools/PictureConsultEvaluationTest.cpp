// The free consultation's evaluation as the picture-text walk sends it: the request names the
// doctor who answered the consultation (the desk's 王丽华, D24) and the consultation itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/AppDelegate.h"
#include "foundation/Configuration.h"
#include "tests/support/AppTest.h"
#include "tests/support/Gallery.h"
#include "tests/support/SourceTree.h"
#include "tools/DemoOperatorService.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/Runner.h"

namespace {

namespace fs = std::filesystem;

class PictureConsultEvaluationTest : public pf::test::AppTest {};

// The walk's pictures land in a folder of the build's scratch space, as a person's would
// below the folder he starts the runner in; the test's own folder comes back however it ends.
struct EvaluationWalkFolder {
    EvaluationWalkFolder() : before(fs::current_path()) {
        fs::current_path(pf::test::scratchFolder("walks/PictureConsultEvaluation"));
    }
    ~EvaluationWalkFolder() {
        std::error_code ignored;
        fs::current_path(before, ignored);
    }
    EvaluationWalkFolder(const EvaluationWalkFolder&) = delete;
    EvaluationWalkFolder& operator=(const EvaluationWalkFolder&) = delete;
    fs::path before;
};

TEST_F(PictureConsultEvaluationTest, TheWalksEvaluationNamesTheDoctorWhoAnswered) {
    const EvaluationWalkFolder folder;
    RunnerOptions options;
    options.demo = true;
    std::ostringstream out, err;
    {
        Runner runner(options, out, err);
        ASSERT_TRUE(runner.start(std::make_unique<AppDelegate>()));
        std::ifstream walk(pf::test::sourceRoot() / "tools" / "picture-consult-walk.txt");
        EXPECT_EQ(runner.run(walk), 0) << err.str();
        // Who put the question, the consultation its history was asked for, and the evaluations.
        std::string member, consultation;
        std::vector<pf::Value> evaluations;
        for (const pf::test::RecordedRequest& r : runner.demo()->server().requests()) {
            const std::string type = r.queryItem("type").value_or("");
            if (type == "9") member = picture_consult_demo::params(r, ConfigKey::kCipherConsultAsk).text("HYBH").value_or("");
            if (type == "11") {
                const std::string asked =
                    picture_consult_demo::params(r, ConfigKey::kCipherConsultReplies).text("ZXBH").value_or("");
                if (!asked.empty()) consultation = asked;
            }
            if (type == "12") evaluations.push_back(picture_consult_demo::params(r, ConfigKey::kCipherConsultEvaluation));
        }
        ASSERT_FALSE(member.empty()) << "the walk put a question";
        ASSERT_FALSE(consultation.empty()) << "the walk read the consultation's answers";
        ASSERT_EQ(evaluations.size(), 1u) << out.str();
        EXPECT_EQ(evaluations[0].text("YSBH"), "D24");
        EXPECT_EQ(evaluations[0].text("ZXBH"), consultation);
        EXPECT_EQ(evaluations[0].text("HYBH"), member);
        EXPECT_EQ(evaluations[0].text("ZXLB"), "T");
        EXPECT_NE(out.str().find("评价成功,感谢您的评价!"), std::string::npos) << out.str();
    }
}

}  // namespace
