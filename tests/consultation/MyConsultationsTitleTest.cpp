// The member's consultations are titled as the member reads them, with or without records.
#include <gtest/gtest.h>

#include "consultation/QRBMyQuestionViewController.h"
#include "tests/consultation/ConsultationTestSupport.h"

namespace {

using namespace pf::test;

class MyConsultationsTitleTest : public ConsultationTest {};

TEST_F(MyConsultationsTitleTest, TheListIsTitled) {
    signIn();
    answer("8", R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"Recordcount":0,"TWZXList":[]}]})");
    answer("16", R"({"ReturnSuccess":0,"ReturnMsg":"成功","ResultList":[{"Recordcount":0,"DHZXList":[]}]})");
    auto screen = std::make_shared<QRBMyQuestionViewController>();
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    drain();
    EXPECT_NE(findByText(window(), "我的咨询"), nullptr);
}

}  // namespace
