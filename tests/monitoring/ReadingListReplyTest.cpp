/*
 * Checks how a SOAP reply holding a list of readings becomes records and a verdict, for blood
 * sugar and blood pressure. Small builders join reply texts from a status, a list and records. A
 * table of regular, odd and broken replies is then read twice, by ReadingSync's readList and by
 * the dictionary route of the test support, whose result is the expected one. Two further tests
 * fix concrete field values and the way judged() turns a status into a list or a refusal. The
 * table is built at start-up from the constants above it, so their order in the file matters.
 */
#include "services/ReadingListReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitoring/ReadingSync.h"
#include "platform/core/Limits.h"
#include "tests/support/ReadingListOracle.h"
#include "tests/support/SoapReplies.h"

namespace {

using Text = std::optional<std::string>;

// Takes the method, the record name and the model from Kind, so one body serves both sorts of
// reading. The expected value is worked out from the same xml, so a new row needs a name and a
// reply but no hand-written result; broken replies are compared in the same way.
template <class Kind>
void expectSameAsDictionary(const std::string& name, const std::string& xml) {
    // Puts the row's name into a failure reported below, as the loops send many replies through
    // the same lines.
    SCOPED_TRACE(name);
    const auto expected = pf::test::readingListThroughDictionary<typename Kind::Model>(xml, Kind::kListMethod,
                                                                                       Kind::kRecord, "HY1", "CY1");
    // Both routes get the same two ids; with different ones the userID and personID of the records
    // would not match.
    const auto read = ReadingSync<Kind>::readList(xml, "HY1", "CY1");
    // The helper gives the difference as text, so a failure prints what differs and not merely
    // that something does.
    EXPECT_EQ(pf::test::differenceBetween(read, expected), "");
}

// The inner text goes into the method's Result element unescaped. The row with the result twice
// relies on this: its inner text closes XT_GetListResult and opens another.
std::string envelope(const std::string& method, const std::string& inner) { return pf::test::soapReply(method, inner); }

// Has to stand before the table: strings at namespace scope are built in the order of their
// definition, so below kSugarReplies it would not yet exist when the rows are joined from it.
const std::string kOk = "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>";

// The attributes are joined straight to the element's name, so the caller brings the leading
// space; without it the name itself would change and the record would no longer be a WLW_SBCL_XT.
std::string sugar(const std::string& fields, const std::string& attributes = "") {
    return "<WLW_SBCL_XT" + attributes + ">" + fields + "</WLW_SBCL_XT>";
}

// XGSJ is a minute later than CJSJ and JCSJ, so the createTime of 08:01 expected in the second
// test can come from XGSJ alone.
const std::string kFull = sugar(
    "<CYID>0</CYID><SBID>SN1</SBID><CJSJ>2016-06-14T08:00:00</CJSJ><XTPID>303</XTPID><JCSJ>2016-06-14T08:00:00</JCSJ>"
    "<XTZ>5.5</XTZ><JGTS>正常</JGTS><XTZLX>0</XTZLX><YXBZ>Y</YXBZ><LRBZ>S</LRBZ><XGSJ>2016-06-14T08:01:00</XGSJ>");

// The status is a free piece of text in front of the list: rows pass an altered one, two in a row
// or none. One record gives a reply that is read as a single record, two or more give a list.
std::string sugarList(const std::string& records, const std::string& status = kOk) {
    return envelope("XT_GetList", status + "<LS>" + records + "</LS>");
}

// Puts depth elements around one x: nested(2) opens a twice, writes x and closes a twice, and
// nested(0) is the bare x. Each closing tag goes in front of those gathered so far, so that they
// close from the inside out.
std::string nested(std::size_t depth, const std::string& name = "a") {
    std::string open, close;
    for (std::size_t i = 0; i < depth; ++i) {
        open += "<" + name + ">";
        close = "</" + name + ">" + close;
    }
    return open + "x" + close;
}

// Many rows put kFull after the record of interest, which makes the reply a list; rows without it
// try an oddity in a lone record, which takes the other shape. Each reply is read on its own, so
// the order of the rows carries no meaning.
const struct { const char* name; std::string xml; } kSugarReplies[] = {
    // Shapes of the list.
    {"a list", sugarList(kFull + sugar("<XTPID>304</XTPID><XTZ>7.1</XTZ>") + kFull)},
    {"one record, unwrapped", sugarList(kFull)},
    {"an empty list", sugarList("")},
    {"a list of white space", sugarList(" \n ")},
    {"no list", envelope("XT_GetList", kOk)},
    {"the list given twice", envelope("XT_GetList", kOk + "<LS>" + kFull + "</LS><LS>" + kFull + "</LS>")},
    {"the list before the status", envelope("XT_GetList", "<LS>" + kFull + kFull + "</LS>" + kOk)},
    {"other elements among the records", sugarList("<X>1</X>" + kFull + "<WLW_SBCL_XY><XYPID>1</XYPID></WLW_SBCL_XY>" + kFull)},
    {"records outside the list", envelope("XT_GetList", kOk + kFull + "<LS/>")},
    {"a list with attributes", envelope("XT_GetList", kOk + "<LS n=\"2\">" + kFull + "</LS>")},
    // Fields.
    {"missing and empty fields", sugarList(sugar("<XTPID>5</XTPID><SBID/><XTZ></XTZ><JGTS> </JGTS>") + kFull)},
    {"white space and line ends trimmed", sugarList(sugar("<XTZ>\n\t 5.5 \r\n</XTZ><JGTS> 偏 高 </JGTS>"))},
    {"ideographic spaces trimmed", sugarList(sugar("<XTZ>\u30005.5\u3000</XTZ><SBID>\u3000</SBID>") + kFull)},
    {"no-break spaces", sugarList(sugar("<XTZ>\u00a05.5\u00a0</XTZ><LRBZ>\u2003S\u2029</LRBZ>"))},
    {"a field given twice or three times", sugarList(sugar("<XTZ>5</XTZ><XTZ>6</XTZ><SBID>a</SBID><SBID>b</SBID>"
                                                            "<SBID>c</SBID><XTPID>9</XTPID>") + kFull)},
    {"a field with an attribute", sugarList(sugar("<XTZ unit=\"mmol\">5</XTZ><SBID a=\"\"/><XTPID>9</XTPID>"))},
    {"a field with a child", sugarList(sugar("<XTZ><v>5</v></XTZ><JGTS>高<b/></JGTS><XTPID>9</XTPID>") + kFull)},
    {"fields in any order", sugarList(sugar("<XGSJ>t</XGSJ><YXBZ>N</YXBZ><XTPID>1</XTPID><JCSJ>c</JCSJ>") + kFull)},
    {"entities, character references and CDATA",
     sugarList(sugar("<XTZ>5&#46;5</XTZ><JGTS>&lt;&amp;&gt;</JGTS><SBID><![CDATA[ <SN> ]]></SBID><LRBZ>&#x3000;S</LRBZ>"))},
    {"text split by a comment or an instruction", sugarList(sugar("<XTZ>5<!-- c -->.5</XTZ><JGTS>a<?pi x?>b</JGTS>"))},
    {"unknown and nested elements", sugarList(sugar("<Extra><XTZ>9</XTZ><XTPID>8</XTPID></Extra><XTZ>4</XTZ>"
                                                     "<WLW_SBCL_XT><XTPID>7</XTPID></WLW_SBCL_XT><XTPID>6</XTPID>") +
                                               kFull)},
    {"text beside the fields", sugarList(sugar("loose <XTPID>5</XTPID> text") + kFull)},
    {"a record of attributes only, alone", sugarList(sugar("", " id=\"1\""))},
    {"a record with attributes in a list", sugarList(sugar("<XTPID>5</XTPID>", " id=\"1\"") + kFull)},
    {"an empty record, alone", sugarList("<WLW_SBCL_XT/>")},
    {"an empty record first in a list", sugarList("<WLW_SBCL_XT/>" + kFull)},
    {"an empty record within a list", sugarList(kFull + "<WLW_SBCL_XT> </WLW_SBCL_XT>" + kFull)},
    {"a record of text only", sugarList(sugar("5.5"))},
    // Status.
    {"no ReturnSuccess", sugarList(kFull, "<Status><ReturnMsg>请重新登录</ReturnMsg></Status>")},
    {"a refusal", sugarList(kFull, "<Status><ReturnSuccess>-1</ReturnSuccess><ReturnMsg>数据有误</ReturnMsg></Status>")},
    {"success written loosely", sugarList(kFull, "<Status><ReturnSuccess>\u3000+0 </ReturnSuccess></Status>")},
    {"success as a fraction", sugarList(kFull, "<Status><ReturnSuccess>0.0</ReturnSuccess></Status>")},
    {"an empty ReturnSuccess", sugarList(kFull, "<Status><ReturnSuccess/><ReturnMsg/></Status>")},
    {"ReturnSuccess with an attribute", sugarList(kFull, "<Status><ReturnSuccess a=\"1\">0</ReturnSuccess></Status>")},
    {"ReturnSuccess with a child", sugarList(kFull, "<Status><ReturnSuccess>0<x/></ReturnSuccess></Status>")},
    {"ReturnSuccess twice", sugarList(kFull, "<Status><ReturnSuccess>0</ReturnSuccess><ReturnSuccess>0</ReturnSuccess>"
                                             "<ReturnMsg>m</ReturnMsg></Status>")},
    {"ReturnMsg twice or with a child", sugarList(kFull, "<Status><ReturnSuccess>1</ReturnSuccess><ReturnMsg>a</ReturnMsg>"
                                                         "<ReturnMsg>b</ReturnMsg></Status>")},
    {"ReturnMsg with a child", sugarList(kFull, "<Status><ReturnSuccess>1</ReturnSuccess><ReturnMsg>a<b/></ReturnMsg></Status>")},
    {"the status twice", sugarList(kFull, kOk + kOk)},
    {"the status as text", sugarList(kFull, "<Status>0</Status>")},
    {"the status's fields as attributes", sugarList(kFull, "<Status ReturnSuccess=\"0\" ReturnMsg=\"m\"/>")},
    {"a status deeper down", envelope("XT_GetList", "<X>" + kOk + "</X><LS>" + kFull + "</LS>")},
    {"no status", envelope("XT_GetList", "<LS>" + kFull + "</LS>")},
    // The path to the result.
    {"another method's reply", envelope("XY_GetList", kOk + "<LS>" + kFull + "</LS>")},
    {"another root", "<Envelope><soap:Body><XT_GetListResponse><XT_GetListResult>" + kOk + "<LS>" + kFull +
                         "</LS></XT_GetListResult></XT_GetListResponse></soap:Body></Envelope>"},
    {"the body twice", "<soap:Envelope><soap:Body><XT_GetListResponse><XT_GetListResult>" + kOk + "<LS>" + kFull +
                           "</LS></XT_GetListResult></XT_GetListResponse></soap:Body><soap:Body/></soap:Envelope>"},
    {"the result twice", envelope("XT_GetList", kOk + "<LS>" + kFull + "</LS></XT_GetListResult><XT_GetListResult>")},
    {"the response twice", "<soap:Envelope><soap:Body><XT_GetListResponse><XT_GetListResult>" + kOk +
                               "</XT_GetListResult></XT_GetListResponse><XT_GetListResponse/></soap:Body></soap:Envelope>"},
    {"a header before the body", "<soap:Envelope><soap:Header><a/></soap:Header><soap:Body><XT_GetListResponse>"
                                 "<XT_GetListResult>" + kOk + "<LS>" + kFull + "</LS></XT_GetListResult>"
                                 "</XT_GetListResponse></soap:Body></soap:Envelope>"},
    // Malformed and hostile.
    {"empty input", ""},
    {"not XML", "成功"},
    {"a fault", "<soap:Fault/>"},
    {"cut short", sugarList(kFull + kFull).substr(0, 400)},
    {"mismatched tags", sugarList(sugar("<XTZ>5</XTP>"))},
    {"an entity declaration", "<!DOCTYPE soap:Envelope [<!ENTITY e \"0\">]>" + sugarList(kFull)},
    {"an external entity", "<!DOCTYPE soap:Envelope [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + sugarList(kFull)},
    {"an undeclared entity", sugarList(sugar("<XTZ>&e;</XTZ>"))},
    // The record stands six deep.
    {"nesting as deep as allowed", sugarList(sugar(nested(pf::kMaxNestingDepth - 6)) + kFull)},
    {"nesting too deep", sugarList(sugar(nested(pf::kMaxNestingDepth - 5)) + kFull)},
    {"a second document after the first", sugarList(kFull) + "<soap:Envelope/>"},
    {"many attributes", sugarList(sugar("<XTZ>1</XTZ>", " a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\"") + kFull)},
};

TEST(ReadingListReplyTest, GivesTheRecordsTheReplysDictionaryGives) {
    // Each row is read as the answer to a sugar request, also the one built for XY_GetList, which
    // thus stands for a reply that does not fit its request.
    for (const auto& c : kSugarReplies) expectSameAsDictionary<BloodSugarSyncKind>(c.name, c.xml);

    // The spaces around 150 and the empty ML put the pressure fields through trimming and
    // emptiness as well.
    const std::string pressure =
        "<WLW_SBCL_XY><XYPID>41</XYPID><JCSJ>2016-06-14T08:00:00</JCSJ><SSY> 150 </SSY><SZY>95</SZY><XYDJID>4"
        "</XYDJID><ML/><YXBZ>Y</YXBZ><XGSJ>2016-06-14T08:01:00</XGSJ></WLW_SBCL_XY>";
    // The last two rows cross the kinds. In one the method fits a pressure request but the records
    // are sugar; in the other the records fit and the method is the sugar one. So the path and the
    // record name each meet a mismatch.
    const struct { const char* name; std::string xml; } pressureReplies[] = {
        {"a pressure list", envelope("XY_GetList", kOk + "<LS>" + pressure + pressure + "</LS>")},
        {"one pressure record", envelope("XY_GetList", kOk + "<LS>" + pressure + "</LS>")},
        {"sugar records in a pressure reply", envelope("XY_GetList", kOk + "<LS>" + kFull + kFull + "</LS>")},
        {"a sugar reply to a pressure request", sugarList(pressure + pressure)},
    };
    for (const auto& c : pressureReplies) {
        expectSameAsDictionary<BloodPressureSyncKind>(c.name, c.xml);
    }
}

// The comparison above holds whatever both readers give; these pin what that is.
TEST(ReadingListReplyTest, ReadsFieldsStatusAndShape) {
    // The second record carries four cases at once: XTZ padded with an ideographic space and a
    // line end, an empty SBID, XTPID given twice, and JCSJ left out.
    auto list = BloodSugarSync::readList(sugarList(kFull + sugar("<XTZ>\u3000 6.1\n</XTZ><SBID/><XTPID>7</XTPID>"
                                                                  "<XTPID>8</XTPID>")),
                                         "HY1", "CY1");
    ASSERT_TRUE(list.success);
    EXPECT_EQ(list.message, "成功");
    ASSERT_TRUE(list.isList);
    // Ends the test before records[0] and records[1] are reached if fewer were read.
    ASSERT_EQ(list.records.size(), 2u);
    const auto& full = list.records[0];
    EXPECT_EQ(full.keyID(), "303");
    EXPECT_EQ(full.checkTime(), "2016-06-14T08:00:00");
    EXPECT_EQ(full.createTime(), "2016-06-14T08:01:00");
    EXPECT_EQ(full.measure(), "5.5");
    EXPECT_EQ(full.state(), "正常");
    EXPECT_EQ(full.equipmentID(), "SN1");
    EXPECT_EQ(full.userID(), "HY1");
    EXPECT_EQ(full.personID(), "CY1");
    // Nothing in the reply fills these two, so they stay unset. A field missing from a record
    // behaves otherwise, as the second record shows.
    EXPECT_FALSE(full.mainKey());
    EXPECT_FALSE(full.addtionStr());
    const auto& sparse = list.records[1];
    EXPECT_EQ(sparse.measure(), "6.1");
    // An empty, a repeated and a missing field end alike as the text (null), which is a value that
    // is present. Code that merely asks whether the field is set would take it for content.
    EXPECT_EQ(sparse.equipmentID(), "(null)");
    EXPECT_EQ(sparse.keyID(), "(null)");  // given twice
    EXPECT_EQ(sparse.checkTime(), "(null)");

    // A single record is not a list: isList is false, and the record is reached through first().
    auto one = BloodSugarSync::readList(sugarList(kFull), "HY1", "CY1");
    EXPECT_FALSE(one.isList);
    ASSERT_NE(one.first(), nullptr);
    EXPECT_EQ(one.first()->keyID(), "303");
    // A lone record without content gives no first record, so the pointer has to be tested for
    // null before use.
    EXPECT_EQ(BloodSugarSync::readList(sugarList("<WLW_SBCL_XT/>"), "HY1", "CY1").first(), nullptr);

    // Without ReturnSuccess the reply is no success, yet its message is still kept at this stage.
    // judged() does not pass such a message on, as the next test shows.
    auto refused = BloodSugarSync::readList(sugarList(kFull, "<Status><ReturnMsg>请重新登录</ReturnMsg></Status>"), {}, {});
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "请重新登录");
    // The declared entity is not used, and a good status and record follow it. The declaration by
    // itself is enough to have the whole reply turned down, with neither message nor records.
    auto hostile = BloodSugarSync::readList("<!DOCTYPE soap:Envelope [<!ENTITY e \"0\">]>" + sugarList(kFull), {}, {});
    EXPECT_FALSE(hostile.success);
    EXPECT_FALSE(hostile.message);
    EXPECT_TRUE(hostile.records.empty());
    // Envelope, Body, response, result, LS and record make six levels, so kMaxNestingDepth - 6
    // further elements just reach the limit and the reply is read. With - 5 there is one level
    // more, and the reply fails although its status says 0.
    EXPECT_TRUE(BloodSugarSync::readList(sugarList(sugar(nested(pf::kMaxNestingDepth - 6)) + kFull), {}, {}).success);
    EXPECT_FALSE(BloodSugarSync::readList(sugarList(sugar(nested(pf::kMaxNestingDepth - 5)) + kFull), {}, {}).success);
}

// The list as its request's one result: the status decides by the rule every reply follows.
TEST(ReadingListReplyTest, AsAResultTheStatusDecidesBetweenListAndRefusal) {
    using Kind = ServiceRefusal::Kind;
    // A row without a refusal expects a list of two records; its message is then not looked at.
    struct Case {
        const char* name;
        std::string reply;
        std::optional<Kind> refusal;  // none: the list
        Text message;
    };
    // Codes 2 and -1 with these messages lead to Refused and SignInLost. A missing ReturnSuccess,
    // a missing or doubled status and broken XML end as Unjudged.
    const Case cases[] = {
        {"success", sugarList(kFull + kFull), std::nullopt, std::nullopt},
        {"refused", sugarList(kFull, "<Status><ReturnSuccess>2</ReturnSuccess><ReturnMsg>无权查看</ReturnMsg></Status>"),
         Kind::Refused, "无权查看"},
        {"sign-in lost", sugarList("", "<Status><ReturnSuccess>-1</ReturnSuccess><ReturnMsg>请重新登录</ReturnMsg></Status>"),
         Kind::SignInLost, "请重新登录"},
        // Words without a verdict are no refusal's words.
        {"status without a verdict", sugarList(kFull, "<Status><ReturnMsg>请稍后</ReturnMsg></Status>"), Kind::Unjudged,
         std::nullopt},
        {"no status", sugarList(kFull, ""), Kind::Unjudged, std::nullopt},
        {"two statuses", sugarList(kFull, kOk + kOk), Kind::Unjudged, std::nullopt},
        {"not XML", "<soap:Envelope", Kind::Unjudged, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list read here is a temporary and gone after this line, so the result has to hold
        // the records and the message itself.
        auto result = BloodSugarSync::readList(c.reply, "HY1", "CY1").judged();
        // Text that is not XML is still an answer that arrived, so it becomes a refusal of kind
        // Unjudged and not a transport error.
        EXPECT_FALSE(result.transportError());
        if (!c.refusal) {
            ASSERT_TRUE(result.value());
            ASSERT_EQ(result.value()->records.size(), 2u);
            EXPECT_EQ(result.value()->records[1].personID(), "CY1");
            // A successful row has no refusal, and the lines below would dereference an empty one.
            continue;
        }
        // A failed ASSERT ends the whole test, so later rows are not tried; after a failed EXPECT
        // the loop goes on.
        ASSERT_TRUE(result.refusal());
        EXPECT_EQ(result.refusal()->kind, *c.refusal);
        EXPECT_EQ(result.refusalMessage(), c.message);
    }
}

}  // namespace
