#include "tests/support/ReplyCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "tests/support/AppTest.h"
#include "tests/support/Gallery.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoOperatorService.h"

namespace {

using pf::test::ReplyCatalogue;
using ReplyCatalogueTest = pf::test::AppTest;
namespace fs = std::filesystem;

pf::test::RecordedRequest requestFor(const ReplyCatalogue::Entry& entry) {
    pf::test::RecordedRequest r;
    r.method = "POST";
    if (entry.kind == ReplyCatalogue::Kind::Soap) {
        r.target = r.path = "/InterFace/WebService/Service.asmx";
        r.headers.push_back({"SOAPAction", "\"http://ws.example-operator.cn/" + entry.name + "\""});
        const std::string body = "<" + entry.name + "></" + entry.name + ">";
        r.body = pf::Bytes(body.begin(), body.end());
    } else {
        // A plain read, with a query that no computed answer takes (the news list's related
        // articles of an exam item are asked with ShowLocation).
        r.method = "GET";
        r.path = "/" + entry.name;
        r.query = "ShowLocation=-";
        r.target = r.path + "?" + r.query;
        r.queryItems.push_back({"ShowLocation", "-"});
    }
    return r;
}

// Every fixed reply of the catalogue is what the demo service sends for its method or path,
// byte for byte, with the content type of its kind.
TEST_F(ReplyCatalogueTest, TheDemoServesEveryEntryAsTheCatalogueHoldsIt) {
    const ReplyCatalogue& catalogue = ReplyCatalogue::shared();
    int served = 0;
    for (const auto& entry : catalogue.entries()) {
        if (entry.kind == ReplyCatalogue::Kind::Part) continue;
        const auto answer = DemoOperatorService::answer(requestFor(entry));
        ASSERT_TRUE(answer) << entry.name;
        EXPECT_EQ(answer->status, 200) << entry.name;
        EXPECT_EQ(answer->body, entry.body) << entry.name << " (" << entry.file << ")";
        const bool soap = entry.kind == ReplyCatalogue::Kind::Soap;
        EXPECT_EQ(answer->contentType, soap ? "text/xml; charset=utf-8" : "application/json") << entry.name;
        EXPECT_TRUE(DemoOperatorService::answersMethod(entry.name)) << entry.name;
        ++served;
    }
    EXPECT_GT(served, 0);
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A catalogue that cannot be read fails with the file or line at fault, never as an empty
// reply; a file name of the index never leaves the folder.
TEST_F(ReplyCatalogueTest, AMissingOrMalformedFileFailsWithItsName) {
    const std::string goodXml = "<a><b>1</b></a>";
    const struct {
        const char* name;
        std::string index;
        std::string file;  // written as x/Reply.xml or x/Reply.json (by the index's name)
        std::string body;
        const char* error;
    } cases[] = {
        {"missing file", "soap M x/Missing.xml\n", "x/Other.xml", goodXml, "x/Missing.xml: missing"},
        {"empty file", "soap M x/Reply.xml\n", "x/Reply.xml", "", "x/Reply.xml: empty"},
        {"broken XML", "soap M x/Reply.xml\n", "x/Reply.xml", "<a><b>1</a>", "x/Reply.xml: not well-formed"},
        {"broken JSON", "json api/X x/Reply.json\n", "x/Reply.json", "{\"a\":", "x/Reply.json: not well-formed"},
        {"a file outside", "soap M ../Reply.xml\n", "x/Reply.xml", goodXml, "not a file inside the catalogue"},
        {"an absolute file", "soap M /etc/hosts\n", "x/Reply.xml", goodXml, "not a file inside the catalogue"},
        {"a path of slashes", "json // x/Reply.json\n", "x/Reply.json", "{}", "index.txt:1: no name"},
        {"unknown kind", "rest M x/Reply.xml\n", "x/Reply.xml", goodXml, "index.txt:1: unknown kind"},
        {"twice", "soap M x/Reply.xml\nsoap M x/Reply.xml\n", "x/Reply.xml", goodXml, "index.txt:2: M listed twice"},
        {"JSON for a web method", "soap M x/Reply.json\n", "x/Reply.json", "{}", "a web method's reply is XML"},
        {"nothing listed", "# only a comment\n", "x/Reply.xml", goodXml, "lists nothing"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path folder = pf::test::scratchFolder("catalogue-" + std::to_string(n++));
        write(folder / "index.txt", c.index);
        write(folder / c.file, c.body);
        const auto loaded = ReplyCatalogue::load(folder);
        const std::string* error = std::get_if<std::string>(&loaded);
        ASSERT_TRUE(error) << c.name;
        EXPECT_TRUE(pf::Text::contains(*error, c.error)) << c.name << ": " << *error;
    }
    EXPECT_TRUE(std::holds_alternative<std::string>(ReplyCatalogue::load(pf::test::scratchFolder("no-catalogue"))));
}

// The application's catalogue read from a broken folder ends the process with the error.
TEST_F(ReplyCatalogueTest, TheSharedCatalogueEndsTheProcessWhenAFileIsBroken) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path resources = pf::test::scratchFolder("broken-resources");
    write(resources / "replies" / "index.txt", "soap GetMyAccount consultant/GetMyAccount.xml\n");
    write(resources / "replies" / "consultant" / "GetMyAccount.xml", "<account>");
    EXPECT_DEATH(
        {
            pf::AppHome::setResources(resources);
            ReplyCatalogue::shared();
        },
        "reply catalogue: .*consultant/GetMyAccount.xml: not well-formed");
}

// A JSON part is read once with the catalogue; asking for a part that is not there, or for an
// XML part as JSON, ends the process with its name, never with an empty record.
TEST_F(ReplyCatalogueTest, AJsonPartIsReadOnceAndAWrongOneEndsTheProcessWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = pf::test::scratchFolder("catalogue-parts");
    write(folder / "index.txt", "part records x/Records.json\npart rows x/Rows.xml\n");
    write(folder / "x" / "Records.json", R"({"names":["甲","乙"]})");
    write(folder / "x" / "Rows.xml", "<rows><row>1</row></rows>");
    const auto loaded = ReplyCatalogue::load(folder);
    ASSERT_TRUE(std::holds_alternative<ReplyCatalogue>(loaded));
    const ReplyCatalogue& catalogue = std::get<ReplyCatalogue>(loaded);
    const pf::Value* names = catalogue.partJson("records").get("names");
    ASSERT_TRUE(names && names->at(1));
    EXPECT_EQ(names->at(1)->description(), "乙");
    EXPECT_EQ(&catalogue.partJson("records"), &catalogue.partJson("records"));
    EXPECT_DEATH(catalogue.partJson("rows"), "reply catalogue: part rows is not JSON: x/Rows.xml");
    EXPECT_DEATH(catalogue.partJson("columns"), "reply catalogue: no part columns in index.txt");
}

// A fixture overrides one field of a catalogue reply and keeps the rest; a field the reply
// does not have ends the process with its name, never with the reply unchanged.
TEST_F(ReplyCatalogueTest, AFixtureOverridesOneFieldAndKeepsTheRest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string reply = "<r><Status><ReturnMsg>成功</ReturnMsg></Status><ZHYE>128.50</ZHYE><ZHYE>9</ZHYE></r>";
    EXPECT_EQ(ReplyCatalogue::withText(reply, "ZHYE", "12.50"),
              "<r><Status><ReturnMsg>成功</ReturnMsg></Status><ZHYE>12.50</ZHYE><ZHYE>9</ZHYE></r>");
    EXPECT_EQ(ReplyCatalogue::withText(reply, "ReturnMsg", ""),
              "<r><Status><ReturnMsg></ReturnMsg></Status><ZHYE>128.50</ZHYE><ZHYE>9</ZHYE></r>");
    EXPECT_DEATH(ReplyCatalogue::withText(reply, "ZSYXQ", "2016-12-31"), "reply catalogue: no element ZSYXQ");
}

// The stub answers from the catalogue what a test leaves alone; the test's own answer wins.
TEST_F(ReplyCatalogueTest, TheStubAnswersFromTheCatalogueWhatATestDoesNotSet) {
    pf::test::OperatorStub op;
    op.answerFromCatalogue();
    op.onSoap("GetPushList", "<mine/>");
    const auto& catalogue = ReplyCatalogue::shared();
    auto body = [&](const std::string& name, bool soap) {
        ReplyCatalogue::Entry e{soap ? ReplyCatalogue::Kind::Soap : ReplyCatalogue::Kind::Json, name, "", ""};
        pf::test::RecordedRequest r = requestFor(e);
        const std::string url = op.server().baseUrl() + r.path.substr(1);
        pf::HttpRequest request(url, "POST");
        for (const auto& [k, v] : r.headers) request.addHeader(k, v);
        request.setBody(r.bodyText());
        return pf::Http::sendSynchronous(request);
    };
    const auto account = body("GetMyAccount", true);
    EXPECT_EQ(account.statusCode, 200);
    EXPECT_EQ(account.bodyText(), *catalogue.soap("GetMyAccount"));
    EXPECT_EQ(body("GetPushList", true).bodyText(), "<mine/>");
    EXPECT_EQ(body("api/News/List", false).bodyText(), catalogue.jsonFor("api/News/List")->body);
    EXPECT_EQ(body("NoSuchMethod", true).statusCode, 404);
}

}  // namespace
