/*
 * Round-trips a message through its coder: a filled-in object is encoded, written to user
 * defaults, read back and decoded, then compared field by field. A default-constructed object then
 * takes the same trip without the store.
 */
#include "consultation/QRBMessageObject.h"

#include "platform/core/UserDefaults.h"
#include "platform/gfx/GraphicsContext.h"
#include "tests/support/AppTest.h"

class QRBMessageObjectTest : public pf::test::AppTest {};

TEST_F(QRBMessageObjectTest, ArchiveKeepsTheEightFieldsThroughAStore) {
    // The fill covers the whole 4 by 4 bitmap, so the pixel sampled after decoding must be red.
    pf::GraphicsContext ctx(pf::Size{4, 4}, true, 1);
    ctx.setFillColor(pf::Color::red());
    ctx.fillRect(pf::Rect(0, 0, 4, 4));

    QRBMessageObject m;
    m.setStrTime("06-15 10:00");
    m.setStrIcon("icon.png");
    m.setStrName("王医生");
    m.setStrContent("请按时复查");
    // Differs from the type value, so swapping the two while coding would fail the checks.
    m.setFrom(2);
    m.setType(1);
    m.setPicture(ctx.makeImage());
    m.setShowDateLabel(true);
    m.setJLXH("J1");  // not archived

    // Through the persistent store and back, as a cached conversation would be kept.
    pf::UserDefaults::standard().setObject(pf::Value(m.encodeWithCoder()), "message");
    auto stored = pf::UserDefaults::standard().objectForKey("message");
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(stored);
    QRBMessageObject back = QRBMessageObject::initWithCoder(*stored);

    EXPECT_EQ(back.strTime(), "06-15 10:00");  // restored without conversion
    EXPECT_EQ(back.strIcon(), "icon.png");
    EXPECT_EQ(back.strName(), "王医生");
    EXPECT_EQ(back.strContent(), "请按时复查");
    EXPECT_EQ(back.from(), 2);
    EXPECT_EQ(back.type(), 1);
    ASSERT_TRUE(back.picture());
    EXPECT_EQ(back.picture()->pixelAt(1, 1), pf::Color::red());
    EXPECT_TRUE(back.showDateLabel());
    EXPECT_FALSE(back.JLXH());

    // Unset fields must decode as absent or false.
    QRBMessageObject plain = QRBMessageObject::initWithCoder(pf::Value(QRBMessageObject().encodeWithCoder()));
    EXPECT_FALSE(plain.picture());
    EXPECT_FALSE(plain.showDateLabel());
    EXPECT_FALSE(plain.strContent());
}
