// The one reader of a page of pushed messages, as the three message lists take it: the items
// of "List" (objects only), the count the kind names, and an "error" the reply carries.
#include "news/messages/MessageItems.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"

namespace {

TEST(HistoryPageTest, ReadsItemsCountAndErrorByTheListsKind) {
    const struct {
        const char* reply;
        bool reports;
        int items;  // -1: no list
        std::int64_t total;
        std::optional<std::string> error;
    } cases[] = {
        {R"({"List":[{"n_title":"a","readed":1},{"n_title":"b"}],"TotalRecord":"7","Recordcount":3})", true, 2, 7, {}},
        {R"({"List":[{"n_title":"a"}],"TotalRecord":"7","Recordcount":3})", false, 1, 3, {}},
        // Entries that are no messages are left out; a lone object is no list.
        {R"({"List":[{"n_title":"a"},"x",null,5],"TotalRecord":2})", true, 1, 2, {}},
        {R"({"List":{"n_title":"a"},"TotalRecord":1})", true, -1, 1, {}},
        {R"({"error":"登录失效","List":[]})", true, 0, 0, "登录失效"},
        {R"({"error":null})", true, -1, 0, ""},
        {R"({})", false, -1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const message_items::HistoryPage page = message_items::readHistoryPage(*pf::Json::parse(c.reply), c.reports);
        EXPECT_EQ(page.items ? int(page.items->size()) : -1, c.items);
        EXPECT_EQ(page.total, c.total);
        EXPECT_EQ(page.error, c.error);
    }
    const auto read = message_items::readHistoryPage(*pf::Json::parse(R"({"List":[{"n_title":"标题","readed":1}]})"), true);
    ASSERT_TRUE(read.items && read.items->size() == 1);
    EXPECT_EQ(read.items->front().otitlestr, "标题");
    EXPECT_EQ(read.items->front().oisread, "1");
}

}  // namespace
