// The report home's row of one kind of pushed message: the kind's look, the latest title
// and the date part of its time.
#include "screens/MessageCoverpageTableViewCell.h"

#include "tests/support/ScreenTest.h"

using namespace pf::test;

class MessageCoverRowTest : public ScreenTest {};

TEST_F(MessageCoverRowTest, ShowsTheKindTheTitleAndTheDateOfItsTime) {
    const struct {
        const char* kind;
        std::optional<std::string> time;
        const char* name;
        const char* date;
    } cases[] = {
        {"体检报告", "2016-06-14 09:30", "系统消息", "2016-06-14"},
        {"通知", "2016-06-12 08:00", "健康贴士", "2016-06-12"},
        {"", "2016-06-12", "健康贴士", ""},
        {"体检报告", "六月十四日", "系统消息", ""},
        {"体检报告", std::nullopt, "系统消息", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + std::string(" ") + c.time.value_or("(none)"));
        MessageCoverpageTableViewCell row(pf::TableViewCellStyle::Default, "cover");
        QRBHistoryObject item;
        item.messageType = c.kind;
        item.otitlestr = "您的体检报告已出";
        item.otimestr = c.time;
        row.loadDataWithModel(item);
        EXPECT_EQ(row.nameLabel()->text(), c.name);
        EXPECT_EQ(row.timeLabel()->text(), c.date);
        EXPECT_EQ(row.messageLabel()->text(), "您的体检报告已出");
    }
}
