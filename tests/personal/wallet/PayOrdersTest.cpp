// The recharge orders the blocking client sends to the pay servers: the signed queries, and
// how the products, bank-card and phone-card answers are read.
#include "foundation/Configuration.h"
#include "foundation/HashObject.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "tests/personal/wallet/WalletTestSupport.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Drives ClientXMLObject against the test server and compares what arrives there, and what is read
// back, with values worked out in the test. A signed order travels as a query: the escaped fields,
// then their digest as Key, then a charge code as SJM. unsignedAndKey takes a recorded query apart
// again so that the digest can be recomputed from the rest. The fixture signs in before a test
// starts, because the charge code carries the login key, and a test sets the server's answer
// before the call that reads it.
pf::Value zhangSanOrder(const std::string& name = "张三") {
    return pf::Value(pf::Dict{{"HYBH", pf::Value("HY1")}, {"HYXM", pf::Value(name)},
                              {"HYYX", pf::Value("service@example-operator.cn")}, {"HYLB", pf::Value("M")},
                              {"DDSJ", pf::Value("20160601120000")}, {"SPBH", pf::Value("P3")},
                              {"SPMC", pf::Value("30元充值")}, {"JE", pf::Value("30")}});
}

// The query of an address without its Key and SJM, and the Key sent.
std::pair<std::string, std::string> unsignedAndKey(const std::string& query) {
    // Works only when Key comes before SJM. In "HYBH=HY1&Key=ab&SJM=c" the Key mark is at 8 and
    // the SJM mark at 15, so the key is the 15 - 8 - 5 = 2 characters from 13, "ab". Without a Key
    // mark the first part is the whole query, and a comparison with the expected fields still
    // passes; the digest comparison is what fails then.
    const auto at = query.find("&Key=");
    const auto sjm = query.find("&SJM=");
    return {query.substr(0, at), query.substr(at + 5, sjm - at - 5)};
}

class PayOrdersTest : public WalletTest {
protected:
    void SetUp() override {
        // The base fixture comes first: signIn and server below belong to it.
        WalletTest::SetUp();
        signIn();
        server.answerMethod("POST", "/InterFace/Alpay/Show.aspx", 200, "text/html", "");
    }
    // Sets the reply for one path until the next call for that path replaces it. The charset is
    // declared as UTF-8 here, so tests with broken bytes or another status go to answerMethod
    // themselves.
    void answer(const std::string& path, const std::string& body) {
        server.answerMethod("POST", path, 200, "text/html; charset=utf-8", body);
    }
    // Copies the matching requests in the order the server holds them. The path is compared
    // without its query. A caller that takes back() needs at least one match.
    std::vector<RecordedRequest> sentTo(const std::string& path) {
        std::vector<RecordedRequest> out;
        for (const auto& r : server.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
};

TEST_F(PayOrdersTest, AnOrderEscapesEachValueAndIsSignedWithTheDigestOfTheQueryAsSent) {
    const std::string query = ClientXMLObject::orderQuery(zhangSanOrder());
    // The text is compared as a whole, so the order of the fields counts too, and the digest
    // depends on it. Chinese text is escaped byte by byte from UTF-8 (张 becomes %E5%BC%A0), while
    // the @ of the mail address stays as it is.
    EXPECT_EQ(query,
              "HYBH=HY1&HYXM=%E5%BC%A0%E4%B8%89&HYYX=service@example-operator.cn&HYLB=M&DDSJ=20160601120000&SPBH=P3&"
              "SPMC=30%E5%85%83%E5%85%85%E5%80%BC&JE=30");
    // A name that looks like more fields stays one value.
    EXPECT_NE(ClientXMLObject::orderQuery(zhangSanOrder("x&JE=0.01")).find("HYXM=x%26JE%3D0.01&"), std::string::npos);

    answer("/InterFace/Uppay2/bllpay/purchase.aspx",
           "<result><is_success>T</is_success><content><tn>201606011200001</tn></content></result>");
    // The same order goes out twice, so the loop below sees two charge codes for equal fields.
    ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder());
    ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder());
    const auto sent = sentTo("/InterFace/Uppay2/bllpay/purchase.aspx");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // The order is carried by the query alone; the body stays empty although the type says XML.
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(sent[0].header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(sent[0].header("OperationLog"), ClientXMLObject::operationLog());
    const auto [unsignedQuery, key] = unsignedAndKey(sent[0].query);
    EXPECT_EQ(unsignedQuery, query);
    // The digest is taken over the escaped text, before Key and SJM are added. Signing the
    // unescaped fields would give another value.
    EXPECT_EQ(key, HashObject::returnMD5Hash(query));
    // Every order has a charge code of its own: a random number below 9,100,000, then the
    // client and the login key of the moment.
    std::vector<std::string> codes;
    for (const auto& r : sent) {
        // The charge code is itself escaped in the query, so it is unescaped before it is split at
        // its commas. The 5 skips "&SJM=". The fourth of its five parts is not checked here.
        const auto parts = pf::Text::split(*pf::Text::percentUnescape(r.query.substr(r.query.find("&SJM=") + 5)), ",");
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_LT(std::stoll(parts[0]), 9100000);
        EXPECT_EQ(parts[1], "YHNL");
        EXPECT_EQ(parts[2], "IOS");
        // The login key is read after the orders went out, which holds as long as nothing signs
        // out in between; the next test shows that a sign-out changes it.
        EXPECT_EQ(parts[4], LoginParameter::getRightGUID());
        codes.push_back(parts[0]);
    }
}

TEST_F(PayOrdersTest, TheBankCardAnswerGivesTheTransactionNumberOrSignsOutWhenAskedTo) {
    answer("/InterFace/Uppay2/bllpay/purchase.aspx",
           "<result><is_success>T</is_success><content><tn>201606011200001</tn></content></result>");
    pf::Array records = ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text("Web_Service_Status"), "4");
    // get returns a pointer, so a missing content has to stop the test before the next line reads
    // through it.
    ASSERT_NE(records[0].get("content"), nullptr);
    EXPECT_EQ(records[0].get("content")->text("tn"), "201606011200001");

    answer("/InterFace/Uppay2/bllpay/purchase.aspx",
           "<result><is_success>F</is_success><content><content>订单金额有误</content></content></result>");
    records = ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder());
    ASSERT_EQ(records.size(), 1u);
    // A plain refusal is a record with status 3, where success has 4, and the member stays signed
    // in.
    EXPECT_EQ(records[0].text("Web_Service_Status"), "3");
    EXPECT_EQ(defaultsText("isload"), "1");

    // Kept from before the answer, since signing out replaces the login key and the old one could
    // not be read afterwards.
    const std::string key = LoginParameter::getRightGUID();
    answer("/InterFace/Uppay2/bllpay/purchase.aspx",
           "<?xml version=\"1.0\"?><result><is_success>F</is_success><content><content>请重新登录</content></content>"
           "</result>");
    ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder());
    // An F like the one before, but the words 请重新登录 in the inner content end the sign-in: isload
    // falls to 0.
    EXPECT_EQ(defaultsText("isload"), "0");
    EXPECT_NE(LoginParameter::getRightGUID(), key);

    // The bytes FF and FE never occur in UTF-8, so the reply cannot be read as text. The result is
    // then no record at all, not a record with a failure status.
    server.answerMethod("POST", "/InterFace/Uppay2/bllpay/purchase.aspx", 200, "text/html", "\xff\xfe<result/>");
    EXPECT_TRUE(ClientXMLObject::clientxmlObject().upPayPlugin(zhangSanOrder()).empty());
}

TEST_F(PayOrdersTest, ProductsAreTheRowsOfAReplyWithoutARoot) {
    answer("/InterFace/Alpay/Show.aspx",
           "<row><BH>P1</BH><JE>10</JE><MC>10元</MC><SM>10元 = 10衡豆</SM></row>"
           "<row><BH>P2</BH><JE>20</JE><MC>20元</MC><SM>20元 = 20衡豆</SM></row>"
           "<row><BH>P3</BH><JE>30</JE><MC>30元</MC><SM>30元 = 30衡豆</SM></row>");
    const pf::Array products = ClientXMLObject::clientxmlObject().Show();
    ASSERT_EQ(products.size(), 3u);
    // The status stands in the first row's record beside the product's own fields.
    EXPECT_EQ(products[0].text("Web_Service_Status"), "4");
    EXPECT_EQ(products[2].text("SM"), "30元 = 30衡豆");
    // Asking for the products sends no fields and no signature.
    EXPECT_EQ(sentTo("/InterFace/Alpay/Show.aspx").back().query, "");

    // B3 cannot begin a UTF-8 character. One unreadable name drops the whole list, even though the
    // rest of the row is sound.
    server.answerMethod("POST", "/InterFace/Alpay/Show.aspx", 200, "text/html",
                        "<row><BH>P1</BH><JE>10</JE><MC>\xb3\xe4</MC><SM>x</SM></row>");
    EXPECT_TRUE(ClientXMLObject::clientxmlObject().Show().empty());
    answer("/InterFace/Alpay/Show.aspx", "");
    EXPECT_TRUE(ClientXMLObject::clientxmlObject().Show().empty());

    // A list cut off in its fifth row is no list of four.
    std::string cut;
    // Four complete rows come first, so a reader that kept what it had parsed before the break
    // would return four products and fail.
    for (int i = 1; i <= 4; ++i)
        cut += "<row><BH>P" + std::to_string(i) + "</BH><JE>10</JE><MC>10元</MC><SM>10元 = 10衡豆</SM></row>";
    answer("/InterFace/Alpay/Show.aspx", cut + "<row><BH>P5</BH><JE>5");
    EXPECT_TRUE(ClientXMLObject::clientxmlObject().Show().empty());
}

TEST_F(PayOrdersTest, ThePhoneCardOrderSignsTheCallersQueryAndReadsTheAnswer) {
    answer("/InterFace/kq99bill/czk/SendEx.aspx",
           "<result><is_success>T</is_success><content>充值卡已提交，请稍后查看余额</content><sign>s</sign></result>");
    // The caller's query is already escaped and has to arrive unchanged; escaping it again would
    // turn %E5 into %25E5 and change the digest.
    const std::string query = "HYBH=HY1&HYXM=%E5%BC%A0%E4%B8%89&HYYX=a@b.cn&HYLB=M&SPBH=P5&KLX=3&KH=1&KM=2&JE=50";
    pf::Array records = ClientXMLObject::clientxmlObject().phoneMony(query);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].text("Web_Service_Status"), "4");
    EXPECT_EQ(records[0].text("content"), "充值卡已提交，请稍后查看余额");
    const auto [unsignedQuery, key] = unsignedAndKey(sentTo("/InterFace/kq99bill/czk/SendEx.aspx").back().query);
    EXPECT_EQ(unsignedQuery, query);
    EXPECT_EQ(key, HashObject::returnMD5Hash(query));

    server.answerMethod("POST", "/InterFace/kq99bill/czk/SendEx.aspx", 500, "text/html", "");
    records = ClientXMLObject::clientxmlObject().phoneMony(query);
    // A server error still yields a record for the phone card, so callers can read its status; the
    // test asks only that it is not the 4 of success.
    ASSERT_FALSE(records.empty());
    EXPECT_NE(records[0].text("Web_Service_Status"), "4");
}

TEST_F(PayOrdersTest, TheWebPaymentIsTheSignedQueryWithItsLetterAndTheTradeAddress) {
    const auto parts = ClientXMLObject::getZhiFuBaoWebAddressUseDictionary(zhangSanOrder(), "Z");
    ASSERT_EQ(parts.size(), 2u);
    const auto [unsignedQuery, key] = unsignedAndKey(parts[0]);
    // The letter is added before signing, so the digest covers ZFLB as well as the order's fields.
    EXPECT_EQ(unsignedQuery, ClientXMLObject::orderQuery(zhangSanOrder()) + "&ZFLB=Z");
    EXPECT_EQ(key, HashObject::returnMD5Hash(unsignedQuery));
    // The path is joined without a slash of its own, so the configured host has to end with one.
    EXPECT_EQ(parts[1], Configuration::shared().string(ConfigKey::kWebPayHost) + "InterFace/AlpayWeb/Trade2.aspx");
    // Making the two parts must not open the trade page. Requests to other paths do not matter
    // here.
    EXPECT_TRUE(server.requests().empty() || sentTo("/InterFace/AlpayWeb/Trade2.aspx").empty());
}

}  // namespace
