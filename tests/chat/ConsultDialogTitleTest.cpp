// The picture-and-text consultation is titled as the member reads it, even when the
// dialogue cannot be opened.
#include <gtest/gtest.h>

#include "chat/IMConsultDialogVC.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;

class ConsultDialogTitleTest : public ScreenTest {};

TEST_F(ConsultDialogTitleTest, TheDialogueIsTitledWhileItsFailureIsTold) {
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();  // no name: nothing is asked
    auto screen = std::make_shared<IMConsultDialogVC>();
    screen->setDoctorModel(doctor);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    drain();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_NE(findByText(window(), "图文咨询"), nullptr);
}

}  // namespace
