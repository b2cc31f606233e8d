/*
 * Pins the rules behind the member form and the member list without opening a screen: the checks
 * before a save, the relation table, the size of the photo text, and the reading of list entries
 * into persons. Most tests run a table of cases through static functions. The expected ages rest
 * on a test clock that stands in 2016, and the last test also changes the default time zone from
 * round to round.
 */
#include <gtest/gtest.h>

#include "family/MemberFormRules.h"
#include "records/MemberListReply.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/DateFormatter.h"
#include "services/TxtReportNetService.h"
#include "tests/support/SoapReplies.h"
#include "platform/core/Crypto.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"

namespace {

using Check = MemberFormRules::Check;

class MemberFormRulesTest : public pf::test::AppTest {};

TEST_F(MemberFormRulesTest, ChecksComeInOrderAndOnlyAddingRefusesAKnownName) {
    const std::vector<std::string> known = {"自己", "李四"};
    const std::string sixteen = "一二三四五六七八九十一二三四五六";
    // Two ways to be long. Each thumb with its skin tone is one character of 4 UTF-16 units, so
    // sixteen make 64 units and pass. The other name is a single letter under 300 accents, one
    // character to the eye, and is refused, so units have a limit of their own beside the 16
    // characters.
    std::string emoji16, zalgo = "e";
    for (int i = 0; i < 16; ++i) emoji16 += "👍🏽";
    for (int i = 0; i < 300; ++i) zalgo += "\u0301";
    // The first check that fails decides. With all three fields empty the result is EmptyName, and
    // the 18 characters of "abcdefghijklmnop q" give NameTooLong although relation and birthday
    // are empty too. 李四 is refused when adding but passes when editing, where a member may keep
    // the name he has.
    const struct {
        std::string name, relation, birthday;
        bool adding;
        Check expected;
    } cases[] = {
        {"", "", "", true, Check::EmptyName},
        {sixteen, "儿子", "2000-03-01", true, Check::Ok},
        {sixteen + "七", "儿子", "2000-03-01", true, Check::NameTooLong},
        {"abcdefghijklmnop q", "", "", false, Check::NameTooLong},  // spaces count
        {emoji16, "儿子", "2000-03-01", true, Check::Ok},           // 16 characters, 64 UTF-16 units
        {emoji16 + "😀", "儿子", "2000-03-01", true, Check::NameTooLong},
        {zalgo, "儿子", "2000-03-01", true, Check::NameTooLong},    // one character of 301 units
        {"自己", "夫妻", "2000-03-01", true, Check::NameTaken},
        {"李四", "夫妻", "2000-03-01", true, Check::NameTaken},
        {"李四", "夫妻", "2000-03-01", false, Check::Ok},
        {"张三", "", "2000-03-01", true, Check::EmptyRelation},
        {"张三", "其他", "", true, Check::EmptyBirthday},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberFormRules::check(c.name, c.relation, c.birthday, c.adding, known), c.expected) << c.name;
    }
    EXPECT_EQ(MemberFormRules::message(Check::NameTooLong), "姓名字数不能超过16字");
}

TEST_F(MemberFormRulesTest, RelationsCarryTheirNumbersAndSex) {
    using S = MemberFormRules::SexChoice;
    // The order matters as well as the names: the checks on sex below pick relations by their
    // index.
    std::vector<std::string> names;
    for (const auto& r : MemberFormRules::relations()) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"夫妻", "儿子", "女儿", "父亲", "母亲", "兄弟姐妹", "其他"}));
    // Both parents share number 5, so the number alone does not tell father from mother.
    EXPECT_EQ(MemberFormRules::relationId("父亲"), "5");
    EXPECT_EQ(MemberFormRules::relationId("母亲"), "5");
    EXPECT_EQ(MemberFormRules::relationId("其他"), "8");
    // A relation outside the table gives "0" instead of failing.
    EXPECT_EQ(MemberFormRules::relationId("邻居"), "0");
    EXPECT_EQ(MemberFormRules::relations()[2].sex, S::Female);
    // 夫妻 does not settle the sex, so choosing it leaves the form's choice as it is.
    EXPECT_EQ(MemberFormRules::relations()[0].sex, S::Unchanged);
}

TEST_F(MemberFormRulesTest, ALargePhotoIsEncodedAgainAtALowerQuality) {
    // Both values fit 8192 divided by the argument: 8192 / 16384 = 0.5, and exactly 8192 keeps
    // full quality.
    EXPECT_DOUBLE_EQ(MemberFormRules::secondQuality(16384), 0.5);
    EXPECT_DOUBLE_EQ(MemberFormRules::secondQuality(8192), 1.0);
    // A noisy picture whose first text is well over the limit comes out smaller.
    pf::GraphicsContext ctx(pf::Size{120, 120}, true, 1.0);
    // Draws 60 by 60 blocks of 2 points whose colours jump from one to the next. JPEG packs such a
    // picture badly, which pushes its text over the limit.
    for (int y = 0; y < 120; y += 2)
        for (int x = 0; x < 120; x += 2) {
            ctx.setFillColor(pf::Color::rgb((x * 37 + y * 11) % 256, (x * 7 + y * 53) % 256, (x * y) % 256));
            ctx.fillRect(pf::Rect(x, y, 2, 2));
        }
    auto image = ctx.makeImage();
    ASSERT_TRUE(image);
    const std::string first = pf::Crypto::base64Encode(*image->jpegData(1.0));
    // Without this the test could pass for nothing: a text within the limit gives no reason for a
    // second encoding.
    ASSERT_GT(first.size(), 8192u);
    const std::string text = MemberFormRules::photoText(*image);
    // Only "smaller than before" is checked; the second text is not held to 8192.
    EXPECT_LT(text.size(), first.size());
    EXPECT_TRUE(pf::Crypto::base64Decode(text));
}

TEST_F(MemberFormRulesTest, MemberListEntriesReadAsTheListShowsThem) {
    // A sex that is present but is not 男 reads as 1, even when empty, while a missing XB leaves 0.
    // An icon that is empty, "(null)" or "<null>" becomes no icon at all.
    const struct {
        pf::Dict entry;
        int sex;
        std::optional<std::string> icon;
    } cases[] = {
        {pf::Dict{{"XB", "男"}, {"CYTX", "http://x/1.jpg"}}, 0, "http://x/1.jpg"},
        {pf::Dict{{"XB", "女"}, {"CYTX", "3"}}, 1, "3"},
        {pf::Dict{{"XB", ""}, {"CYTX", ""}}, 1, std::nullopt},
        {pf::Dict{{"XB", "未知"}, {"CYTX", "(null)"}}, 1, std::nullopt},
        {pf::Dict{{"CYTX", "<null>"}}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        auto p = MemberListReply::personFromEntry(KeyValueFiller::fill<MemberEntry>(pf::Value(c.entry)));
        EXPECT_EQ(p->sex(), c.sex);
        EXPECT_EQ(p->personIconUrl(), c.icon);
        // Fields the entry lacks read as the text "(null)", not as empty, and a birthday that is
        // no date gives the age -1.
        EXPECT_EQ(p->personCSNY(), "(null)");
        EXPECT_EQ(p->age(), -1);
        EXPECT_EQ(p->name(), "(null)");
    }
    auto born = MemberListReply::personFromEntry(KeyValueFiller::fill<MemberEntry>(pf::Value(pf::Dict{{"CSNY", "19800512"}})));
    // The year of birth counts as the first year: 2016 - 1980 + 1 = 37.
    EXPECT_EQ(born->age(), 2016 - 1980 + 1);
}

TEST_F(MemberFormRulesTest, AReadListGivesTheDateParsersAgesAndKeepsTheFirstOfRepeatedMembers) {
    // Plain dates, days no calendar has, other lengths and digits, the edges of the years
    // read by hand, and 2018-11-04, whose midnight São Paulo skipped.
    const std::vector<std::string> births = {
        "19800512", "20000229", "19000229", "19990229", "16000101", "15991231", "15821010", "20181104",
        "19561232", "19801305", "19800500", "1980051",  "198005120", "１９８００５１２", "+1980051", "2018-11-04",
        "00000101", "99991231", "20161231", "(null)",   ""};
    // The same list is read in three zones, since a date whose midnight is skipped in one of them
    // exists in the others.
    for (const char* zone : {"Asia/Shanghai", "America/Sao_Paulo", "UTC"}) {
        ASSERT_TRUE(pf::TimeZone::setDefault(zone));
        std::string entries;
        // The index becomes the member number, so the checks below can tell that order is kept and
        // no entry is lost.
        for (std::size_t i = 0; i < births.size(); ++i)
            entries += "<HY_JTCY><CYBH>M" + std::to_string(i) + "</CYBH><GXBH>2</GXBH><CSNY>" + births[i] +
                       "</CSNY></HY_JTCY>";
        // Repeats, of a member number and of an entry without one, after the first of each.
        entries += "<HY_JTCY><GXBH>2</GXBH><CSNY>19700101</CSNY></HY_JTCY>"
                   "<HY_JTCY><CYBH>M1</CYBH><GXBH>2</GXBH><CSNY>19700101</CSNY></HY_JTCY>"
                   "<HY_JTCY><GXBH>2</GXBH><CSNY>19710101</CSNY></HY_JTCY>";
        const std::string xml = pf::test::soapReply(
            "GetMemberList", pf::test::statusBlock(0, "成功") + "<MemberList>" + entries + "</MemberList>");
        const MemberListReply reply = MemberListReply::read(TxtReportNetService::readMemberList(pf::Bytes(xml.begin(), xml.end())));
        ASSERT_EQ(reply.kind, MemberListReply::Kind::Success);
        // 21 births and three extra entries go in, 22 members come out. The first entry without a
        // number stays; the repeated M1 and the second entry without a number are dropped.
        ASSERT_EQ(reply.members.size(), births.size() + 1) << zone;
        for (std::size_t i = 0; i < births.size(); ++i) {
            EXPECT_EQ(reply.members[i]->personId(), "M" + std::to_string(i));
            // The expected age comes from the date parser itself, not from written numbers, so
            // list and parser must agree on malformed text too.
            EXPECT_EQ(reply.members[i]->age(), VKNCommonUtil::ageWithyyyyMMddString(births[i]))
                << births[i] << " in " << zone;
        }
        EXPECT_EQ(reply.members.back()->personId(), "(null)");
        // Entries without a number count as one member, "(null)". The birthday of 1970 shows that
        // the first was kept and the one of 1971 dropped.
        EXPECT_EQ(reply.members.back()->personCSNY(), "19700101");
    }
}

}  // namespace
