// The operator's replies written as other SOAP 1.1 stacks write them (other prefixes, default
// namespaces, prefixed result elements): the member signs in and sees his members, his
// reports and his wallet as with the operator's own form.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "tests/app/WholeAppFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SoapForms.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"

namespace {

using namespace pf::test;

class SoapFormsAppTest : public WholeAppTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        WholeAppTest::SetUp();
        // The demo's answers, each SOAP reply written in the form under test, from a server
        // of their own in front of the demo's.
        const SoapForm& form = soapForms()[GetParam()];
        proxy_.setFallback([this, &form](const RecordedRequest& request) -> std::optional<LoopbackAnswer> {
            auto answer = DemoOperatorService::answer(request);
            if (!answer) return answer;
            if (auto written = inForm(answer->body, form)) {
                answer->body = std::move(*written);
                ++rewritten_;
            }
            return answer;
        });
        DemoOperatorService::configureAt(proxy_.port());
    }

    LoopbackServer proxy_;
    std::atomic<int> rewritten_{0};
};

TEST_P(SoapFormsAppTest, TheMemberSignsInAndSeesHisMembersReportsAndWallet) {
    SCOPED_TRACE(soapForms()[GetParam()].name);
    launch();
    signInThroughTheForm(operator_replies::kMobile, operator_replies::kPassword);
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH"),
              std::optional<std::string>(operator_replies::kAccount));

    openTab(4);
    ASSERT_TRUE(showsSoon("张伟"));
    ASSERT_TRUE(tapShown("我的财务"));
    EXPECT_TRUE(showsSoon("128.50衡豆")) << describe(win());
    ASSERT_TRUE(goBack(win()));
    drain();

    openTab(0);
    EXPECT_TRUE(showsSoon("浙江省人民医院")) << describe(win());
    EXPECT_FALSE(shows("网络不给力"));

    openTab(4);
    ASSERT_TRUE(tapShown("成员管理"));
    EXPECT_TRUE(showsSoon("刘芳")) << describe(win());
    EXPECT_GT(rewritten_.load(), 5);
}

INSTANTIATE_TEST_SUITE_P(EachForm, SoapFormsAppTest, ::testing::Range<std::size_t>(0, soapForms().size()));

}  // namespace
