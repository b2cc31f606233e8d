// The finance screen is titled as the member reads it.
#include "personal/wallet/MyFinancialVC.h"
#include "platform/core/OutsideWork.h"
#include "tests/personal/wallet/WalletTestSupport.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Adds nothing to WalletTest and just gives the title test a suite of its own.
class WalletTitlesTest : public WalletTest {};

TEST_F(WalletTitlesTest, TheFinanceScreen) {
    signIn();
    // The account's answer is set before the screen is shown, so it is ready for any request made
    // on opening.
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    showOver(std::make_shared<pf::ViewController>(), std::make_shared<MyFinancialVC>());
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    EXPECT_NE(findByText(window(), "我的财务"), nullptr);
}

}  // namespace
