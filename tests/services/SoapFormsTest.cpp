// Every reader of SOAP replies reads one reply alike whatever prefixes its writer chose, and
// refuses it in an envelope that is not SOAP 1.1's.
#include <optional>
#include <string>
#include <vector>

#include "services/ClientXMLObject.h"
#include "services/ReadingListReply.h"
#include "services/SoapReply.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/SoapForms.h"

using namespace servicetest;
using pf::test::SoapForm;

namespace {

const std::string kOk = "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>";
const std::string kMembers = kOk +
                             "<MemberList><HY_JTCY><CYBH>C1</CYBH><HYXM>张三</HYXM></HY_JTCY>"
                             "<HY_JTCY><CYBH>C2</CYBH><HYXM>李四</HYXM></HY_JTCY></MemberList>";
const std::string kReports = kOk +
                             "<ListRepTJ><RepInfo><BGBH>R1</BGBH><BGMC>年度体检</BGMC></RepInfo>"
                             "<RepInfo><BGBH>R2</BGBH><BGMC>复查</BGMC></RepInfo></ListRepTJ>";
const std::string kReadings =
    kOk + "<LS><WLW_SBCL_XT><XTPID>301</XTPID><XTZ>5.5</XTZ></WLW_SBCL_XT>"
          "<WLW_SBCL_XT><XTPID>302</XTPID><XTZ>7.1</XTZ></WLW_SBCL_XT></LS>";

pf::Bytes bytesOf(const std::string& s) { return pf::Bytes(s.begin(), s.end()); }

// The names of the rows a reader heard, one field each.
struct NameRows final : pf::XmlFieldSink {
    std::vector<std::string> names;
    void row(std::string_view) override { names.emplace_back(); }
    void field(std::string_view name, std::string_view text) override {
        if (name == "HYXM" && !names.empty()) names.back() = std::string(text);
    }
    void dropRow() override { names.pop_back(); }
    void restart() override { names.clear(); }
};

// What each reader made of a reply; every reader reading the reply gives the same.
struct Readings {
    std::vector<std::string> asyncMembers, rowMembers, blockingMembers, reports;
    std::vector<std::string> readings;
    bool asyncOk = false, rowsOk = false, readingsOk = false;
    std::string blockingStatus;
};

std::vector<std::string> namesIn(const pf::Value* list, const char* field) {
    std::vector<std::string> out;
    if (!list) return out;
    if (const pf::Array* many = list->array()) {
        for (const pf::Value& each : *many) out.push_back(each.text(field).value_or("?"));
    } else {
        out.push_back(list->text(field).value_or("?"));
    }
    return out;
}

// inner with the types SOAP stacks that write types give each field, and a field marked nil
// beside the status.
std::string typed(std::string inner) {
    for (const char* field : {"ReturnSuccess", "ReturnMsg", "CYBH", "HYXM", "BGBH", "BGMC", "XTPID", "XTZ"}) {
        const std::string open = std::string("<") + field + ">";
        const std::string withType = std::string("<") + field + " xsi:type=\"xsd:string\">";
        for (std::size_t at = inner.find(open); at != std::string::npos; at = inner.find(open, at + withType.size()))
            inner.replace(at, open.size(), withType);
    }
    const std::string status = "</Status>";
    return inner.replace(inner.find(status), status.size(), "</Status><RecordCount xsi:nil=\"true\"/>");
}

Readings readAll(const SoapForm& form, bool withTypes = false) {
    Readings r;
    const auto inner = [withTypes](const std::string& s) { return withTypes ? typed(s) : s; };
    const pf::Bytes members = bytesOf(form.write("GetMemberList", inner(kMembers)));

    const auto judged = SoapReply::read(members, "GetMemberList", reply_contracts::kOperatorStatus, {"HY_JTCY"});
    r.asyncOk = judged.ok();
    if (judged.ok()) r.asyncMembers = namesIn(judged.value()->get("MemberList")->get("HY_JTCY"), "HYXM");

    NameRows rows;
    r.rowsOk = SoapReply::eachJudgedRow(members, "GetMemberList", "MemberList", "HY_JTCY", rows, reply_contracts::kOperatorStatus).ok();
    r.rowMembers = rows.names;

    ClientXMLObject::setRequestType(57);
    ClientXMLObject& client = ClientXMLObject::sharedManager();
    client.handleXMLParamerAndWebServiceStausUseReturnData(members, "Status");
    const pf::Value reply = ClientXMLObject::resultArray().at(0);
    r.blockingStatus = reply.text("Web_Service_Status").value_or("");
    if (const pf::Value* list = reply.get("MemberList")) {
        if (const pf::Array* a = list->array())
            for (const pf::Value& m : *a) r.blockingMembers.push_back(m.text("HYXM").value_or("?"));
    }

    if (const auto result = ClientXMLObject::reportListResult(bytesOf(form.write("GetReportList", inner(kReports)))))
        r.reports = namesIn(result->get("ListRepTJ") ? result->get("ListRepTJ")->get("RepInfo") : nullptr, "BGMC");

    const auto sugar = ReadingListReply<BloodSugarModel>::read(form.write("XT_GetList", inner(kReadings)), "XT_GetList",
                                                               "WLW_SBCL_XT", "HY1", "CY1");
    r.readingsOk = sugar.success;
    for (const BloodSugarModel& m : sugar.records) r.readings.push_back(m.keyID().value_or("?"));
    return r;
}

class SoapFormsTest : public ServiceTest {};

TEST_F(SoapFormsTest, EveryReaderReadsEachFormAsTheOperatorsOwn) {
    for (const SoapForm& form : pf::test::soapForms()) {
        for (const bool withTypes : {false, true}) {
            SCOPED_TRACE(form.name + std::string(withTypes ? ", its fields typed" : ""));
            const Readings r = readAll(form, withTypes);
            const std::vector<std::string> members = {"张三", "李四"};
            EXPECT_TRUE(r.asyncOk);
            EXPECT_EQ(r.asyncMembers, members);
            EXPECT_TRUE(r.rowsOk);
            EXPECT_EQ(r.rowMembers, members);
            EXPECT_EQ(r.blockingStatus, "4");
            EXPECT_EQ(r.blockingMembers, members);
            EXPECT_EQ(r.reports, (std::vector<std::string>{"年度体检", "复查"}));
            EXPECT_TRUE(r.readingsOk);
            EXPECT_EQ(r.readings, (std::vector<std::string>{"301", "302"}));
        }
    }
}

TEST_F(SoapFormsTest, AnEnvelopeOfAnotherNamespaceIsNoReplyToAnyReader) {
    for (const SoapForm& form : pf::test::foreignEnvelopes()) {
        SCOPED_TRACE(form.name);
        const Readings r = readAll(form);
        EXPECT_FALSE(r.asyncOk);
        EXPECT_TRUE(r.asyncMembers.empty());
        EXPECT_FALSE(r.rowsOk);
        EXPECT_TRUE(r.rowMembers.empty());
        EXPECT_EQ(r.blockingStatus, "2");
        EXPECT_TRUE(r.blockingMembers.empty());
        EXPECT_TRUE(r.reports.empty());
        EXPECT_FALSE(r.readingsOk);
        EXPECT_TRUE(r.readings.empty());
    }
}

TEST_F(SoapFormsTest, NilIsTheSchemaInstanceAttributeWhateverItsPrefix) {
    const std::string i = std::string("<HYXM xmlns:i=\"") + pf::test::kSchemaInstanceNamespace + "\" i:nil=\"true\"/>";
    const struct {
        const char* name;
        std::string field;
        bool nil;
    } cases[] = {
        {"xsi:", "<HYXM xsi:nil=\"true\"/>", true},
        {"i:", i, true},
        {"another namespace's nil", "<HYXM xmlns:x=\"urn:another\" x:nil=\"true\"/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto judged =
            SoapReply::read(bytesOf(soapReply("GetMemberList", kOk + "<MemberList><HY_JTCY>" + c.field +
                                                                  "</HY_JTCY></MemberList>")),
                            "GetMemberList", reply_contracts::kOperatorStatus);
        ASSERT_TRUE(judged.ok());
        const pf::Value* field = judged.value()->get("MemberList")->get("HY_JTCY")->get("HYXM");
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text("_xsi:nil").has_value(), c.nil);
    }
}

// text, ASCII and characters of the Basic Multilingual Plane, as UTF-16 of the given order
// with its byte-order mark.
std::string utf16(const std::string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp;
        if (c < 0x80) {
            cp = c;
            i += 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            i += 3;
        }
        const char high = static_cast<char>(cp >> 8), low = static_cast<char>(cp & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

TEST_F(SoapFormsTest, AReplyInUtf16IsReadByTheBlockingClientAsByTheAsynchronousOne) {
    std::string reply = soapReply("GetMemberList", kMembers);
    reply.replace(reply.find("utf-8"), 5, "utf-16");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const pf::Bytes bytes = bytesOf(utf16(reply, bigEndian));
        const auto judged = SoapReply::read(bytes, "GetMemberList", reply_contracts::kOperatorStatus);
        ASSERT_TRUE(judged.ok());
        EXPECT_EQ(namesIn(judged.value()->get("MemberList")->get("HY_JTCY"), "HYXM"),
                  (std::vector<std::string>{"张三", "李四"}));

        ClientXMLObject::setRequestType(57);
        ClientXMLObject::sharedManager().handleXMLParamerAndWebServiceStausUseReturnData(bytes, "Status");
        const pf::Value blocking = ClientXMLObject::resultArray().at(0);
        EXPECT_EQ(blocking.text("Web_Service_Status"), "4");
        ASSERT_TRUE(blocking.get("MemberList") && blocking.get("MemberList")->array());
        EXPECT_EQ(blocking.get("MemberList")->at(1)->text("HYXM"), "李四");
    }
}

}  // namespace
