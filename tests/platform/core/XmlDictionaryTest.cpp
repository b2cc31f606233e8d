#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Limits.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/core/XmlParser.h"

using namespace pf;

namespace {

std::string reply(const std::string& items) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <soap:Body>
    <GetMemberListResponse xmlns="http://tempuri.org/">
      <GetMemberListResult>
        <ReturnSuccess>0</ReturnSuccess>
        <ReturnMsg>  　成功 &amp; 完成　
        </ReturnMsg>
        <RecordCount/>
        <MemberList>)" + items + R"(
        </MemberList>
      </GetMemberListResult>
    </GetMemberListResponse>
  </soap:Body>
</soap:Envelope>)";
}

const Value* result(const Value& v) {
    return v.get("soap:Envelope")->get("soap:Body")->get("GetMemberListResponse")->get("GetMemberListResult");
}

}  // namespace

TEST(XmlDictionary, SoapReplyWithRepeatedItemsBecomesList) {
    auto v = XmlDictionary::dictionaryFromXml(reply(R"(
          <Member><CYBH>C1</CYBH><XM>张三</XM></Member>
          <Member><CYBH>C2</CYBH><XM></XM></Member>
          <Member><CYBH>C3</CYBH><XM>李四</XM></Member>)"));
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->get("soap:Envelope"));
    EXPECT_EQ(v->get("soap:Envelope")->text("_xmlns:soap"), "http://schemas.xmlsoap.org/soap/envelope/");
    const Value* r = result(*v);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text("ReturnSuccess"), "0");
    EXPECT_EQ(r->text("ReturnMsg"), "成功 & 完成");  // full-width spaces are trimmed too
    EXPECT_EQ(r->text("RecordCount"), "");
    const Value* list = r->get("MemberList")->get("Member");
    ASSERT_TRUE(list && list->isArray());
    EXPECT_EQ(Json::write(*list),
              R"([{"CYBH":"C1","XM":"张三"},{"CYBH":"C2","XM":""},{"CYBH":"C3","XM":"李四"}])");
}

TEST(XmlDictionary, SingleItemStaysDictionary) {
    auto v = XmlDictionary::dictionaryFromXml(reply("<Member><CYBH>C1</CYBH></Member>"));
    ASSERT_TRUE(v);
    const Value* member = result(*v)->get("MemberList")->get("Member");
    ASSERT_TRUE(member && member->isDict());
    EXPECT_EQ(member->text("CYBH"), "C1");
}

TEST(XmlDictionary, AttributesMixedTextAndNestedLists) {
    auto v = XmlDictionary::dictionaryFromXml(std::string_view(
        R"(<r v="1"><a k="x"> t </a><g><i>1</i><i>2</i></g><g><i>3</i></g>tail</r>)"));
    ASSERT_TRUE(v);
    EXPECT_EQ(Json::write(*v), R"({"r":{"_v":"1","a":"t","g":[{"i":["1","2"]},{"i":"3"}],"__text":"tail"}})");
}

TEST(XmlDictionary, MalformedGivesNothing) {
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(std::string_view("<a><b></a>")));
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(Bytes{}));
    EXPECT_EQ(*XmlDictionary::dictionaryFromXml(Bytes{'<', 'a', '/', '>'}), Value(Dict{{"a", ""}}));
}

TEST(XmlDictionary, NestingDeeperThanTheLimitIsMalformedNeverACrash) {
    const auto nested = [](std::size_t depth) {
        std::string s;
        for (std::size_t i = 0; i < depth; ++i) s += "<a>";
        s += "x";
        for (std::size_t i = 0; i < depth; ++i) s += "</a>";
        return s;
    };
    auto ok = XmlDictionary::dictionaryFromXml(nested(kMaxNestingDepth));
    ASSERT_TRUE(ok);
    const Value* v = &*ok;
    for (std::size_t i = 0; i < kMaxNestingDepth; ++i) v = v->get("a");
    EXPECT_EQ(*v->string(), "x");
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(nested(kMaxNestingDepth + 1)));
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(nested(100000)));
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(
        "<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>"));
}

TEST(XmlDictionary, ManyDistinctAttributesAndChildNames) {
    std::string attributes = "<r", children = "<r>";
    for (int i = 0; i < 20000; ++i) {
        attributes += pf::format(" a%d=\"%d\"", i, i);
        children += pf::format("<c%d>%d</c%d>", i, i, i);
    }
    attributes += "><c/></r>";
    children += "<c7>again</c7></r>";
    auto a = XmlDictionary::dictionaryFromXml(attributes);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->get("r")->dict()->size(), 20001u);
    EXPECT_EQ(a->get("r")->text("_a19999"), "19999");
    auto c = XmlDictionary::dictionaryFromXml(children);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->get("r")->dict()->size(), 20000u);
    EXPECT_EQ(c->get("r")->dict()->begin()->first, "c0");
    EXPECT_EQ(c->get("r")->text("c12345"), "12345");
    // A repeated name still becomes a list in document order.
    ASSERT_TRUE(c->get("r")->get("c7")->array());
    EXPECT_EQ(*c->get("r")->get("c7")->at(1)->string(), "again");
}

TEST(XmlDictionary, FieldTextInPiecesOrBesideChildrenKeepsItsPlaceAndTrim) {
    struct Case { const char* xml; const char* json; };
    for (const auto& c : {
             // Entity references, character references and CDATA split a field's text.
             Case{"<r><f>a&amp;b</f><g> x &lt; y </g></r>", R"({"r":{"f":"a&b","g":"x < y"}})"},
             Case{"<r><f><![CDATA[ a ]]> b&#10;</f></r>", R"({"r":{"f":"a  b"}})"},
             // Full-width and line-end white space around a field, and a field of spaces.
             Case{"<r><f>　全角　</f><g>\r\n  </g><h/></r>", R"({"r":{"f":"全角","g":"","h":""}})"},
             // Text before a child: the element is a dictionary, in its own place.
             Case{"<r><a>1</a><f>t<c>2</c>ail</f><b>3</b></r>",
                  R"({"r":{"a":"1","f":{"c":"2","__text":"tail"},"b":"3"}})"},
             Case{"<r><a>1</a><f>&lt;<c/></f><b>3</b></r>", R"({"r":{"a":"1","f":{"c":"","__text":"<"},"b":"3"}})"},
             // Repeated names become lists, whatever came first.
             Case{"<r><i>1</i><i> 2 </i><i>3&amp;</i></r>", R"({"r":{"i":["1","2","3&"]}})"},
             Case{"<r><f>1</f><f>x<c/></f></r>", R"({"r":{"f":["1",{"c":"","__text":"x"}]}})"},
             Case{"<r><f>x<c/></f><f>2</f><g>3</g></r>", R"({"r":{"f":[{"c":"","__text":"x"},"2"],"g":"3"}})"},
             // A field beside attributes of its parent.
             Case{"<r k=\"v\"><f>1</f></r>", R"({"r":{"_k":"v","f":"1"}})"},
         }) {
        auto v = XmlDictionary::dictionaryFromXml(std::string_view(c.xml));
        ASSERT_TRUE(v) << c.xml;
        EXPECT_EQ(Json::write(*v), c.json) << c.xml;
    }

    // Many distinct elements whose text comes before a child: each becomes a dictionary
    // in its place, and reading them stays linear.
    std::string many = "<r>";
    for (int i = 0; i < 20000; ++i) many += pf::format("<c%d>t%d<x/></c%d>", i, i, i);
    many += "</r>";
    auto v = XmlDictionary::dictionaryFromXml(many);
    ASSERT_TRUE(v);
    const Dict& r = *v->get("r")->dict();
    ASSERT_EQ(r.size(), 20000u);
    EXPECT_EQ(r.begin()->first, "c0");
    EXPECT_EQ((r.end() - 1)->first, "c19999");
    EXPECT_EQ(Json::write(*v->get("r")->get("c12345")), R"({"x":"","__text":"t12345"})");
}

namespace {
std::string rowList(const std::string& second, const std::string& outside = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><R><Status>0" + outside + "</Status><List>"
           "<Row><XM>张三</XM></Row><Row><XM>" + second + "</XM><NL>9</NL></Row><Row id=\"3\"><XM>王五</XM></Row>"
           "</List></R>";
}
std::vector<std::string> namesOf(const Value& doc) {
    std::vector<std::string> names;
    const Value* rows = doc.get("R")->get("List")->get("Row");
    if (rows && rows->array())
        for (const Value& row : *rows->array()) names.push_back(row.text("XM").value_or(""));
    else if (rows)
        names.push_back(rows->text("XM").value_or(""));
    return names;
}
}  // namespace

// One record holding what XML cannot carry costs that record only; the same piece anywhere
// else still fails the document, and a document that is fine reads as before.
TEST(XmlDictionary, ARecordXmlCannotCarryIsLeftOutAndTheOthersRead) {
    for (const std::string& bad : {std::string("&#0;"), std::string("&#x1B;[2J"), std::string("&#1114112;"),
                                   std::string("李\x01四"), std::string("\xFF"), std::string("\xE5\xBC"),
                                   std::string("\xEF\xBF\xBF"), std::string("&#xD800;")}) {
        EXPECT_FALSE(XmlDictionary::dictionaryFromXml(rowList(bad))) << bad << ": the plain reader refuses it";
        std::size_t skipped = 9;
        auto doc = XmlDictionary::dictionaryFromXml(rowList(bad), {"Row"}, &skipped);
        ASSERT_TRUE(doc) << bad;
        EXPECT_EQ(namesOf(*doc), (std::vector<std::string>{"张三", "王五"})) << bad;
        EXPECT_EQ(skipped, 1u);
        EXPECT_FALSE(XmlDictionary::dictionaryFromXml(rowList("李四", bad), {"Row"})) << bad << " outside a record";
    }
    // A bad attribute value, two bad records, and a record of one field.
    auto two = XmlDictionary::dictionaryFromXml(
        "<R><List><Row a=\"&#2;\"><XM>1</XM></Row><Row><XM>\x02</XM></Row><Row><XM>3</XM></Row></List></R>", {"Row"});
    ASSERT_TRUE(two);
    EXPECT_EQ(namesOf(*two), (std::vector<std::string>{"3"}));
    auto field = XmlDictionary::dictionaryFromXml("<R><List><Row>&#0;</Row></List><Row2>x</Row2></R>", {"Row"});
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get("R")->get("List")->get("Row"), nullptr);
    EXPECT_EQ(field->get("R")->text("Row2"), "x");

    std::size_t skipped = 9;
    auto fine = XmlDictionary::dictionaryFromXml(rowList("&#38;李&#x56DB;"), {"Row"}, &skipped);
    ASSERT_TRUE(fine);
    EXPECT_EQ(namesOf(*fine), (std::vector<std::string>{"张三", "&李四", "王五"}));
    EXPECT_EQ(skipped, 0u);
    // Malformed for another reason, or in another encoding by its own account: no second reading.
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(rowList("&#0;") + "<", {"Row"}));
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(rowList("&#0;").substr(0, 60), {"Row"}));
    std::string latin = rowList("\xE9\x01");
    latin.replace(latin.find("utf-8"), 5, "ISO-8859-1");
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml(latin, {"Row"}));
}

TEST(XmlDictionary, RepairNeverGrowsTheDocument) {
    const std::string bad = "<a>&#0;\x01\xFF&#x10FFFF0000000000;&#65;</a>";
    auto repair = XmlParser::repairCharacters(bad);
    ASSERT_TRUE(repair);
    EXPECT_EQ(repair->text, "<a>????&#65;</a>");
    EXPECT_EQ(repair->positions, (std::vector<std::size_t>{3, 4, 5, 6}));
    EXPECT_FALSE(XmlParser::repairCharacters("<a>&#65;&#x9;张</a>"));
}

namespace {
// Records as a reader hands them on: "list:name" each, and the restarts heard.
struct HeardRecords final : XmlRecordSink {
    std::vector<std::string> records;
    int restarts = 0;
    void record(std::string_view list, Value&& record) override {
        records.push_back(std::string(list) + ":" + record.text("XM").value_or("?"));
    }
    void restart() override {
        records.clear();
        ++restarts;
    }
};

constexpr std::string_view kPath[] = {"R", "Result"};
constexpr std::pair<std::string_view, std::string_view> kLists[] = {{"ListA", "Row"}, {"ListB", "Item"}};
const XmlRecordPlace kPlace{kPath, kLists};
}  // namespace

// The records at their place go to the sink in document order and leave the result; what
// else the lists hold stays, and so do record elements elsewhere or of the other list's name.
TEST(XmlDictionary, RecordsAtTheirPlaceAreHandedOnNotKept) {
    HeardRecords heard;
    auto doc = XmlDictionary::dictionaryFromXml(
        "<R><Result><Status>0</Status>"
        "<ListA><Row><XM>1</XM></Row><Count>2</Count><Row k=\"v\"><XM>2</XM></Row><Item><XM>x</XM></Item></ListA>"
        "<ListB><Item><XM>3</XM></Item></ListB><ListB></ListB><ListC><Row><XM>c</XM></Row></ListC>"
        "<Other><ListA><Row><XM>o</XM></Row></ListA></Other></Result>"
        "<ListA><Row><XM>r</XM></Row></ListA></R>",
        {"Row", "Item"}, kPlace, heard);
    ASSERT_TRUE(doc);
    EXPECT_EQ(heard.records, (std::vector<std::string>{"ListA:1", "ListA:2", "ListB:3"}));
    EXPECT_EQ(heard.restarts, 0);
    const Value* result = doc->get("R")->get("Result");
    EXPECT_EQ(result->text("Status"), "0");
    EXPECT_EQ(result->get("ListA")->get("Row"), nullptr);
    EXPECT_EQ(result->get("ListA")->text("Count"), "2");
    EXPECT_EQ(result->get("ListA")->get("Item")->text("XM"), "x");
    // A list element left with nothing is an empty dictionary; the second, empty one a text.
    ASSERT_TRUE(result->get("ListB")->isArray());
    EXPECT_TRUE(result->get("ListB")->at(0)->isDict());
    ASSERT_TRUE(result->get("ListB")->at(1)->string());
    EXPECT_EQ(*result->get("ListB")->at(1)->string(), "");
    EXPECT_EQ(result->get("ListC")->get("Row")->text("XM"), "c");
    EXPECT_EQ(result->get("Other")->get("ListA")->get("Row")->text("XM"), "o");
    EXPECT_EQ(doc->get("R")->get("ListA")->get("Row")->text("XM"), "r");
    // A record that reads as a text is no record: it stays where it is.
    HeardRecords texts;
    auto text = XmlDictionary::dictionaryFromXml("<R><Result><ListA><Row>不是记录</Row></ListA></Result></R>", {"Row"},
                                                 kPlace, texts);
    ASSERT_TRUE(text);
    EXPECT_TRUE(texts.records.empty());
    EXPECT_EQ(text->get("R")->get("Result")->get("ListA")->text("Row"), "不是记录");
}

// A long document is read in pieces, and the names of the open elements around the records
// (a long name above all) may move meanwhile: every record still finds its place.
TEST(XmlDictionary, RecordsFarIntoALongDocumentAreHandedOn) {
    constexpr std::string_view path[] = {"soap:Envelope", "GetReportListResponse"};
    const XmlRecordPlace place{path, kLists};
    std::string xml = "<soap:Envelope xmlns:soap=\"s\"><GetReportListResponse xmlns=\"t\"><Note>" +
                      std::string(200000, 'n') + "</Note><ListA>";
    for (int i = 0; i < 5000; ++i) xml += "<Row><XM>" + std::to_string(i) + "</XM><YY>医院</YY></Row>";
    xml += "</ListA></GetReportListResponse></soap:Envelope>";
    HeardRecords heard;
    ASSERT_TRUE(XmlDictionary::dictionaryFromXml(xml, {"Row"}, place, heard));
    ASSERT_EQ(heard.records.size(), 5000u);
    EXPECT_EQ(heard.records.back(), "ListA:4999");
}

// A document read a second time for a record XML cannot carry: the sink hears the restart,
// then the good records once each.
TEST(XmlDictionary, ASecondReadingRestartsTheRecordsHandedOn) {
    HeardRecords heard;
    std::size_t skipped = 9;
    auto doc = XmlDictionary::dictionaryFromXml(
        "<R><Result><ListA><Row><XM>1</XM></Row><Row><XM>&#0;</XM></Row><Row><XM>3</XM></Row></ListA></Result></R>",
        {"Row"}, kPlace, heard, &skipped);
    ASSERT_TRUE(doc);
    EXPECT_EQ(heard.restarts, 1);
    EXPECT_EQ(heard.records, (std::vector<std::string>{"ListA:1", "ListA:3"}));
    EXPECT_EQ(skipped, 1u);
    HeardRecords outside;
    EXPECT_FALSE(XmlDictionary::dictionaryFromXml("<R><Result><ListA><Row><XM>1</XM></Row></ListA>&#0;</Result></R>",
                                                  {"Row"}, kPlace, outside));
}

namespace {
// Records as a reader hears them field by field: "list:field=text,..." each.
struct HeardFields final : XmlFieldSink {
    std::vector<std::string> rows;
    int restarts = 0;
    void row(std::string_view list) override { rows.push_back(std::string(list) + ":"); }
    void field(std::string_view name, std::string_view text) override {
        rows.back() += std::string(name) + "=" + std::string(text) + ",";
    }
    void dropRow() override { rows.pop_back(); }
    void restart() override {
        rows.clear();
        ++restarts;
    }
};
}  // namespace

// Field by field, the same records as a whole: those at their place in document order, the
// texts trimmed, a field holding elements not heard, and a record XML cannot carry left out
// on a second reading; false without the element the records hang under.
TEST(XmlDictionary, RecordsAtTheirPlaceAreHeardFieldByField) {
    HeardFields heard;
    std::size_t skipped = 9;
    EXPECT_TRUE(XmlDictionary::fieldsFromXml(
        "<R><Result><Status>0</Status>"
        "<ListA><Row><XM> 1\n</XM><YY>医院</YY></Row><Count>2</Count><Row k=\"v\"><XM>2</XM><Sub><A>x</A></Sub></Row>"
        "</ListA><ListB><Item><XM>3</XM></Item><Row><XM>no</XM></Row></ListB><ListC><Row><XM>c</XM></Row></ListC>"
        "<Other><ListA><Row><XM>o</XM></Row></ListA></Other></Result></R>",
        {"Row", "Item"}, kPlace, heard, &skipped));
    EXPECT_EQ(heard.rows, (std::vector<std::string>{"ListA:XM=1,YY=医院,", "ListA:XM=2,", "ListB:XM=3,"}));
    EXPECT_EQ(heard.restarts, 0);
    EXPECT_EQ(skipped, 0u);

    HeardFields again;
    EXPECT_TRUE(XmlDictionary::fieldsFromXml(
        "<R><Result><ListA><Row><XM>1</XM></Row><Row><XM>&#0;</XM></Row><Row><XM>3</XM></Row></ListA></Result></R>",
        {"Row"}, kPlace, again, &skipped));
    EXPECT_EQ(again.restarts, 1);
    EXPECT_EQ(again.rows, (std::vector<std::string>{"ListA:XM=1,", "ListA:XM=3,"}));
    EXPECT_EQ(skipped, 1u);

    HeardFields none;
    EXPECT_TRUE(XmlDictionary::fieldsFromXml("<R><Result></Result></R>", {"Row"}, kPlace, none)) << "no rows";
    EXPECT_TRUE(none.rows.empty());
    EXPECT_FALSE(XmlDictionary::fieldsFromXml("<R><Other><ListA><Row><XM>1</XM></Row></ListA></Other></R>", {"Row"},
                                              kPlace, none))
        << "no result";
    EXPECT_FALSE(XmlDictionary::fieldsFromXml("<R><Result><ListA><Row><XM>1</XM></Row></ListA>&#0;</Result></R>",
                                              {"Row"}, kPlace, none))
        << "a character XML cannot carry outside a record";
    EXPECT_FALSE(XmlDictionary::fieldsFromXml("<R><Result><ListA><Row>", {"Row"}, kPlace, none)) << "cut short";
}

TEST(XmlDictionaryNamesTest, NamesAreSpeltByTheirNamespaceInScope) {
    static const std::pair<std::string_view, std::string_view> kSpellings[] = {{"urn:env", "e:"}, {"urn:op", ""}};
    const XmlNames names{kSpellings};
    const struct {
        const char* what;
        const char* xml;
        const char* json;  // the dictionary as JSON; nullptr: refused as malformed
    } cases[] = {
        {"prefixes of one's own", R"(<x:A xmlns:x="urn:env"><y:B xmlns:y="urn:op">1</y:B></x:A>)", R"({"e:A":{"B":"1"}})"},
        {"default namespaces", R"(<A xmlns="urn:env"><B xmlns="urn:op"><C>1</C></B></A>)", R"({"e:A":{"B":{"C":"1"}}})"},
        {"a prefix rebound below", R"(<p:A xmlns:p="urn:env"><p:B xmlns:p="urn:op">1</p:B><p:C/></p:A>)",
         R"({"e:A":{"B":"1","e:C":""}})"},
        {"a default namespace undone", R"(<A xmlns="urn:op"><B xmlns=""><C>1</C></B></A>)", R"({"A":{"B":{"C":"1"}}})"},
        {"another namespace", R"(<A xmlns:o="urn:other"><o:B>1</o:B></A>)", R"({"A":{"?:B":"1"}})"},
        {"attributes by namespace, declarations none",
         R"(<A xmlns:i="urn:env" xmlns:j="urn:op" i:nil="true" j:id="7" plain="p"><B/></A>)",
         R"({"A":{"_e:nil":"true","_id":"7","_plain":"p","B":""}})"},
        {"a prefix out of scope", R"(<A><B xmlns:p="urn:env"/><p:C/></A>)", nullptr},
        {"a prefix never declared", R"(<p:A/>)", nullptr},
        {"an attribute's prefix never declared", R"(<A p:b="1"/>)", nullptr},
        {"a prefix undone", R"(<A xmlns:p="urn:env"><B xmlns:p=""/></A>)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = XmlDictionary::dictionaryFromXml(c.xml, names);
        if (!c.json) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(Json::write(*read), c.json);
    }
}

// What SOAP stacks that write types send: a field carrying attributes (its type) is its text
// to both readers; an element with child elements stays a dictionary whatever it carries, and
// one marked nil (by the XML Schema instance namespace, whatever its prefix) stays the
// dictionary of its attributes.
TEST(XmlDictionary, AFieldCarryingAttributesIsItsTextUnlessMarkedNil) {
    static const std::pair<std::string_view, std::string_view> kSpellings[] = {
        {"http://www.w3.org/2001/XMLSchema-instance", "xsi:"}};
    const XmlNames names{kSpellings};
    const std::string xsi = R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:i="http://www.w3.org/2001/XMLSchema-instance")";
    const struct {
        const char* what;
        std::string xml;
        const char* json;
    } cases[] = {
        {"a typed field", "<r" + xsi + R"(><HYBH xsi:type="xsd:string">H1</HYBH><N>2</N></r>)",
         R"({"r":{"HYBH":"H1","N":"2"}})"},
        {"a typed field after others, in pieces",
         "<r" + xsi + R"(><a>1</a><f i:type="s"> A&amp;B </f><f i:type="s">2</f></r>)",
         R"({"r":{"a":"1","f":["A&B","2"]}})"},
        {"an empty typed field", "<r" + xsi + R"(><f xsi:type="xsd:string"/></r>)", R"({"r":{"f":""}})"},
        {"attributes and child elements", "<r" + xsi + R"(><f xsi:type="t"><c>1</c></f></r>)",
         R"({"r":{"f":{"_xsi:type":"t","c":"1"}}})"},
        {"nil", "<r" + xsi + R"(><f xsi:nil="true"/></r>)", R"({"r":{"f":{"_xsi:nil":"true"}}})"},
        {"nil under i:, typed too", "<r" + xsi + R"(><f i:type="s" i:nil=" 1 "/></r>)",
         R"({"r":{"f":{"_xsi:type":"s","_xsi:nil":" 1 "}}})"},
        {"nil false", "<r" + xsi + R"(><f xsi:nil="false">x</f></r>)", R"({"r":{"f":"x"}})"},
        {"another namespace's nil", "<r" + xsi + R"( xmlns:o="urn:o"><f o:nil="true"/></r>)", R"({"r":{"f":""}})"},
        {"a typed root", "<r" + xsi + R"( xsi:type="t"> t </r>)", R"({"r":"t"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = XmlDictionary::dictionaryFromXml(c.xml, names);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(Json::write(*read), c.json);
        // The reader of records reads it alike.
        const auto records = XmlDictionary::dictionaryFromXml(c.xml, {"f"}, nullptr, &names);
        ASSERT_TRUE(records.has_value());
        EXPECT_EQ(Json::write(*records), c.json);
    }
    // Without names, nil is the attribute written xsi:nil.
    EXPECT_EQ(Json::write(*XmlDictionary::dictionaryFromXml(std::string_view(R"(<r><a t="1">x</a><b xsi:nil="true"/></r>)"))),
              R"({"r":{"a":"x","b":{"_xsi:nil":"true"}}})");

    // Field by field: a typed field is heard as its text, a nil one as "".
    HeardFields heard;
    EXPECT_TRUE(XmlDictionary::fieldsFromXml(
        "<R" + xsi + R"(><Result><ListA><Row i:type="Row"><XM xsi:type="xsd:string"> 1 </XM><YY i:nil="true"/>)"
                     R"(<ZZ xsi:type="x"><A>no</A></ZZ></Row></ListA></Result></R>)",
        {"Row"}, kPlace, heard, nullptr, &names));
    EXPECT_EQ(heard.rows, (std::vector<std::string>{"ListA:XM=1,YY=,"}));

    // A typed record handed on is a record when it holds fields, a text kept in its place otherwise.
    HeardRecords handed;
    const auto kept = XmlDictionary::dictionaryFromXml(
        "<R" + xsi + R"(><Result><ListA><Row xsi:type="t"><XM>1</XM></Row><Row xsi:type="t">2</Row></ListA></Result></R>)",
        {"Row"}, kPlace, handed, nullptr, &names);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(handed.records, (std::vector<std::string>{"ListA:1"}));
    EXPECT_EQ(kept->get("R")->get("Result")->get("ListA")->text("Row"), "2");
}
