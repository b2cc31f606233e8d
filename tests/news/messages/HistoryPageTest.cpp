// The one reader of a page of pushed messages, as the three message lists take it: the items
// of "List", the count the kind names, and a refusal or a list that does not read as failures.
#include "news/messages/MessageItems.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"

namespace {

TEST(HistoryPageTest, ReadsItemsAndCountByTheListsKindAndARefusalOrAnUnreadableListAsAFailure) {
    constexpr int kFailed = -2, kNoList = -1;
    const struct {
        const char* reply;
        bool reports;
        int items;  // kNoList, kFailed: not a page
        std::int64_t total;
        std::optional<std::string> message;  // of a failure
    } cases[] = {
        {R"({"List":[{"n_title":"a","readed":1},{"n_title":"b"}],"TotalRecord":"7","Recordcount":3})", true, 2, 7, {}},
        {R"({"List":[{"n_title":"a"}],"TotalRecord":"7","Recordcount":3})", false, 1, 3, {}},
        {R"({"ReturnSuccess":0,"List":[],"TotalRecord":0})", true, 0, 0, {}},
        {R"({})", false, kNoList, 0, {}},
        // A list that is no list of messages does not read: never a page without messages.
        {R"({"List":[{"n_title":"a"},"x",null,5],"TotalRecord":2})", true, kFailed, 0, {}},
        {R"({"List":{"n_title":"a"},"TotalRecord":1})", true, kFailed, 0, {}},
        {R"({"List":"a","TotalRecord":1})", false, kFailed, 0, {}},
        {"null", true, kFailed, 0, {}},
        // Refusals, whatever list they hold.
        {R"({"error":"登录失效","List":[]})", true, kFailed, 0, "登录失效"},
        {R"({"error":null})", true, kFailed, 0, {}},
        {R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"系统维护","List":[]})", false, kFailed, 0, "系统维护"},
        {R"({"success":false,"ReturnSuccess":-1,"List":[]})", true, kFailed, 0, {}},
        {R"({"success":false,"List":[]})", false, kFailed, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto read = message_items::readHistoryPage(*pf::Json::parse(c.reply), c.reports);
        if (c.items == kFailed) {
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.refusalMessage(), c.message);
            continue;
        }
        ASSERT_TRUE(read.ok());
        const message_items::HistoryPage& page = *read.value();
        EXPECT_EQ(page.items ? int(page.items->size()) : kNoList, c.items);
        EXPECT_EQ(page.total, c.total);
    }
    const auto read = message_items::readHistoryPage(*pf::Json::parse(R"({"List":[{"n_title":"标题","readed":1}]})"), true);
    ASSERT_TRUE(read.ok() && read.value()->items && read.value()->items->size() == 1);
    EXPECT_EQ(read.value()->items->front().otitlestr, "标题");
    EXPECT_EQ(read.value()->items->front().oisread, "1");
}

}  // namespace
