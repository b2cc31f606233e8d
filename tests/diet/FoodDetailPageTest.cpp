#include "tests/diet/DetailTestSupport.h"

namespace {

using namespace diettest;

class FoodDetailPageTest : public DetailTest {};

// A share that brings no link opens no sheet, and the member hears why: the server's words
// when it gave some, the failure text otherwise.
TEST_F(FoodDetailPageTest, AShareWithoutALinkIsToldAndOpensNoSheet) {
    auto kit = pf::InProcessShareKit::installed();
    op.onSoap("GetSCXXDetail", materialReply(""));
    auto page = openMaterial();
    const struct {
        const char* what;
        std::string reply;
        const char* toast;
    } cases[] = {
        {"refused in words", soapReply("Share", statusBlock(1, "系统维护中")), "系统维护中"},
        {"refused without words", soapReply("Share", statusBlock(1, "")), "网络不给力"},
        {"sign-in lost without words", soapReply("Share", statusBlock(-1, "")), "网络不给力"},
        {"a null result", soapReply("Share", ""), "网络不给力"},
        {"an empty body", std::string(), "网络不给力"},
        {"success without a link", shareReply(0, ""), "网络不给力"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Toast::resetForTesting();
        op.onSoap("Share", c.reply);
        ASSERT_TRUE(tapAndSettle(*page->shareButton()));
        ASSERT_TRUE(waitFor([&] { return !lastToast().empty(); }));
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_TRUE(kit->sheets().empty());
        EXPECT_TRUE(page->shareButton()->isUserInteractionEnabled());
    }
}

}  // namespace
