// The demo's account holder 张伟 is one member with one birthday: every reply of the demo that
// gives his birthday says the account's, and every one that gives his age on a day (a
// report, a record, a sheet, a prescription) gives the age he was on that day.
#include <gtest/gtest.h>

#include <regex>

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "tests/support/AppTest.h"
#include "tests/support/SoapReplies.h"
#include "tools/ClinicalDemoReplies.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"

namespace {

namespace ops = operator_replies;

// His birthday as the account's sign-in record gives it ("yyyy-MM-dd").
std::string holderBirthday() {
    const std::string record = ops::signIn();
    const auto at = record.find("<CSRQ>");
    return at == std::string::npos ? "" : record.substr(at + 6, 10);
}

// A day as "yyyy-MM-dd", whether written so or as "yyyyMMdd".
std::string holderDay(const std::string& text) {
    if (text.size() >= 10 && text[4] == '-') return text.substr(0, 10);
    if (text.size() == 8) return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    return text;
}

int holderAge(const std::string& birthday, const std::string& day) {
    const int years = std::stoi(day.substr(0, 4)) - std::stoi(birthday.substr(0, 4));
    return day.substr(5, 5) < birthday.substr(5, 5) ? years - 1 : years;
}

struct HolderCheck {
    std::string birthday = holderBirthday();
    int ages = 0, birthdays = 0;

    static std::optional<std::string> first(const pf::Value& record, std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (auto t = record.text(k); t && !t->empty()) return t;
        return std::nullopt;
    }

    // Every record of his in a value, at any depth.
    void walk(const pf::Value& v, const std::string& where) {
        if (const pf::Array* list = v.array()) {
            for (const pf::Value& e : *list) walk(e, where);
            return;
        }
        const pf::Dict* d = v.dict();
        if (!d) return;
        for (const auto& [key, member] : *d) walk(member, where);
        const auto name = first(v, {"XM", "CYMC", "BRXM", "name"});
        if (name != "张伟" && v.text("CYBH") != "1001") return;
        if (auto born = first(v, {"CSRQ", "CSNY"})) {
            ++birthdays;
            EXPECT_EQ(holderDay(*born), birthday) << where << ": " << pf::Json::write(v);
        }
        const auto age = first(v, {"NL", "TJNL", "age"});
        const auto day = first(v, {"TJRQ", "JYSJ", "BLRQ", "CFRQ", "JZSJ", "SJSJ", "makeTime"});
        if (!age || !day) return;
        ++ages;
        EXPECT_EQ(*age, std::to_string(holderAge(birthday, holderDay(*day)))) << where << ": " << pf::Json::write(v);
    }

    void reply(const std::string& body, const std::string& where) {
        const std::string text = pf::Text::trim(body);
        std::optional<pf::Value> v = text.starts_with("<") ? pf::XmlDictionary::dictionaryFromXml(text) : pf::Json::parse(text);
        // Parts that are fragments (a record without its envelope) are read inside one.
        if (!v && text.starts_with("<")) v = pf::XmlDictionary::dictionaryFromXml("<part>" + text + "</part>");
        if (v) walk(*v, where);
    }
};

std::string holderAnswer(const pf::test::RecordedRequest& r) {
    auto answer = DemoOperatorService::answer(r);
    return answer ? answer->body : "";
}

std::vector<std::string> holderTexts(const std::string& body, const char* element) {
    std::vector<std::string> out;
    const std::regex pattern(std::string("<") + element + ">([^<]*)</" + element + ">");
    for (std::sregex_iterator m(body.begin(), body.end(), pattern), end; m != end; ++m) out.push_back((*m)[1]);
    return out;
}

using HolderDemoRepliesTest = pf::test::AppTest;

TEST_F(HolderDemoRepliesTest, EveryReplyGivesTheHoldersOneBirthdayAndTheAgeItMeans) {
    DemoOperatorService demo;
    HolderCheck check;
    ASSERT_EQ(check.birthday.size(), 10u);
    for (const auto& entry : ops::catalogue().entries()) check.reply(entry.body, entry.file);

    const std::string holder = std::string("<HYBH>") + ops::kAccount + "</HYBH>";
    check.reply(holderAnswer(pf::test::soapRequest("YHJK_BGLR.asmx", "GetMemberList", holder)), "GetMemberList");
    check.reply(holderAnswer(pf::test::soapRequest("YHJK_BGLR.asmx", "GetReportList", "<CYBH>1001</CYBH>")), "GetReportList");
    check.reply(holderAnswer(pf::test::soapRequest("YHJK.ASMX", "QueryRepByMobile", "<XM>张伟</XM>")), "QueryRepByMobile");
    check.reply(holderAnswer(pf::test::soapRequest("YHJK_JYBG.asmx", "QueryRepByMobile", "<Param2>张伟</Param2>")), "gene report");
    check.reply(holderAnswer(pf::test::soapRequest("YHJK_MZBL.ASMX", "QueryDZBLByPWD", "<CXZH>MZ778812</CXZH>")), "QueryDZBLByPWD");
    check.reply(holderAnswer(pf::test::soapRequest("DA_YHJK_CFCX.asmx", "GetCFListByCXZH", "<CXZH>CF778812</CXZH>" + holder)),
                "GetCFListByCXZH");
    const std::string sheets = holderAnswer(
        pf::test::soapRequest("YHJK_JYD.asmx", "QueryJYDByMobile", "<Param1>13800138000</Param1><Param2>张伟</Param2>"));
    check.reply(sheets, "QueryJYDByMobile");
    for (const std::string& jyh : holderTexts(sheets, "JYH"))
        check.reply(holderAnswer(pf::test::soapRequest("YHJK_JYD.asmx", "QueryJYDDetail", "<Param2>" + jyh + "</Param2>")), jyh);
    // The partner system's record and prescription of each visit it lists.
    const std::string visits = holderAnswer(pf::test::soapRequest("YHJK_MZBL.ASMX", "QueryBLList", "<XM>张伟</XM>"));
    const auto institutions = holderTexts(visits, "JGBH"), numbers = holderTexts(visits, "BLLSH"), patients = holderTexts(visits, "HZBH");
    ASSERT_FALSE(numbers.empty());
    for (std::size_t i = 0; i < numbers.size() && i < institutions.size() && i < patients.size(); ++i) {
        pf::test::RecordedRequest r;
        r.method = "GET";
        r.queryItems = {{"ZHID", institutions[i]}, {"HZBH", patients[i]}, {"MZBH", numbers[i]}};
        for (const char* resource : {"DZBLInfo", "DA_CF_CFXX"}) check.reply(clinical_demo::partner(r, resource), numbers[i]);
    }
    // Every kind of reply was read: the family and sign-in records give his birthday, the
    // reports, records, sheets and prescriptions his age.
    EXPECT_GE(check.birthdays, 3);
    EXPECT_GE(check.ages, 20);
}

}  // namespace
