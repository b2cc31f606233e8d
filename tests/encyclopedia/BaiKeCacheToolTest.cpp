/*
 * Runs the encyclopedia cache against a test server and checks what it hands to the caller, what
 * it stores and which change time it remembers. A test sets up a SOAP reply, asks the cache for a
 * list, waits for the callback, and then looks at the request, the rows and the user defaults. The
 * rows can reach the caller before they are stored, so tests wait for a defaults key or sync the
 * global serial queue before they judge the stored state. The last part feeds the same bytes to
 * two product readers and expects the same products from both.
 */
#include "encyclopedia/data/BaiKeCacheTool.h"

#include <fstream>

#include "encyclopedia/data/BaiKeDataBase.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/AppHome.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "tests/support/StoreInTheWay.h"
#include "tests/encyclopedia/NotListReplies.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// One symptom record. The q and j texts are fillers that no test reads back.
std::string symptom(const char* number, const char* name) {
    return std::string("<BK_ZZXX><ZZBH>") + number + "</ZZBH><MC>" + name + "</MC><QP>q</QP><JP>j</JP></BK_ZZXX>";
}

// An empty GXSJ leaves its element out altogether, while empty rows still send an empty ZZXXList
// element.
std::string symptoms(const std::string& GXSJ, const std::string& rows) {
    return soapReply("GetZZBKList", (GXSJ.empty() ? "" : "<GXSJ>" + GXSJ + "</GXSJ>") + "<ZZXXList>" + rows +
                                        "</ZZXXList>");
}

class BaiKeCacheToolTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Each test starts with a login key in place. A test that loses the sign-in has to store a
        // new one before its next ask.
        storeFreshKey();
    }
    // Empty when the key has not been set, which is how the tests tell an unfilled list from a
    // filled one.
    std::optional<pf::Value> defaultsValue(const char* key) { return pf::UserDefaults::standard().objectForKey(key); }

    // Asks for the symptom list; the rows handed over and whether that happened at once.
    struct Answer {
        bool atOnce = false;
        bool failed = false;
        std::vector<ZZBKItemModel> rows;
    };
    // Blocks until the callback has run. For a filled list that is before the refresh has been
    // stored, so a caller that wants to see the refresh must wait for the request or for the new
    // change time as well.
    Answer askSymptoms() {
        Answer a;
        // The flag inside is true only while the ask itself is running, so a callback that finds
        // it true was called before getZZBKListSuccess returned.
        bool done = false, inside = true;
        BaiKeCacheTool::getZZBKListSuccess([&](ServiceResult<std::vector<ZZBKItemModel>> result) {
            if (const auto* rows = result.value()) {
                a.rows = *rows;
                a.atOnce = inside;
            } else {
                a.failed = true;
            }
            done = true;
        });
        inside = false;
        EXPECT_TRUE(waitFor([&] { return done; }));
        return a;
    }
    // Reads the table directly and not through the cache, keyed by number so that row order does
    // not matter. A row without a name shows up as <absent>; the number must be there, as it is
    // taken without a test.
    std::map<std::string, std::string> storedSymptoms() {
        std::map<std::string, std::string> out;
        for (const auto& s : ZZBKDataBase::sharedInstance().getZZBKList()) out[*s.ZZBH] = s.MC.value_or("<absent>");
        return out;
    }
    // The enciphered text of the latest request. The opening tag is 14 characters long, so adding
    // 14 to its position gives the first character after it. Use it only after a request that
    // carries a SearchString.
    std::string lastSearchString() {
        const std::string body = server.lastRequest()->bodyText();
        const auto start = body.find("<SearchString>") + 14;
        return body.substr(start, body.find("</SearchString>") - start);
    }
    // Brings the cache to the filled state, with Z1 and Z2 stored under change time T1. A failed
    // ASSERT here ends only this helper, not the test that called it.
    void fill() {
        answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T1", symptom("Z1", "发热") + symptom("Z2", "胸闷")));
        askSymptoms();
        ASSERT_TRUE(waitFor([&] { return defaultsValue(BaiKeCacheTool::kZZBKStored).has_value(); }));
    }
};

// Takes one list through its states: unfilled, filled at T1, a new row at T2, a renamed row at T3,
// and last a reply without rows. Each step starts from what the one before has stored, so their
// order matters.
TEST_F(BaiKeCacheToolTest, AFirstFillIsStoredAndLaterAnsweredAtOnceWhileTheChangesAreAskedFor) {
    answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T1", symptom("Z1", "发热") + symptom("Z2", "胸闷")));
    auto first = askSymptoms();
    EXPECT_FALSE(first.atOnce);
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_EQ(first.rows[1].MC, "胸闷");
    // A first fill asks with an empty change time. The expected text is enciphered with the
    // service's own function, so the test compares plain texts in effect.
    EXPECT_EQ(lastSearchString(), BaiKeNetworkService::searchString("", "GetZZBKList"));
    // The change time is read as soon as this flag appears, so the cache must have written the
    // time by then.
    ASSERT_TRUE(waitFor([&] { return defaultsValue(BaiKeCacheTool::kZZBKStored).has_value(); }));
    EXPECT_EQ(defaultsValue(BaiKeCacheTool::kZZBKUpdateTime), pf::Value("T1"));

    // Filled: the stored rows at once; the changes since T1 are one new symptom (a single
    // row) and a renamed one, which replaces its stored name.
    server.clear();
    answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T2", symptom("Z3", "咳嗽")));
    auto second = askSymptoms();
    EXPECT_TRUE(second.atOnce);
    // Still two rows: the answer was read from the store before Z3 was merged in. The next ask is
    // the first to return three.
    EXPECT_EQ(second.rows.size(), 2u);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastSearchString(), BaiKeNetworkService::searchString("T1", "GetZZBKList"));
    // The stored flag has been set since the first fill and could not mark the end of this
    // refresh, so the test waits for the change time to move on.
    ASSERT_TRUE(waitFor([&] { return defaultsValue(BaiKeCacheTool::kZZBKUpdateTime) == pf::Value("T2"); }));
    EXPECT_EQ(storedSymptoms(), (std::map<std::string, std::string>{{"Z1", "发热"}, {"Z2", "胸闷"}, {"Z3", "咳嗽"}}));

    // Z2 comes again under another name. The table refuses an insert with a stored number, so the
    // old row has to give way before the new name can show.
    server.clear();
    answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T3", symptom("Z2", "胸部闷胀")));
    EXPECT_EQ(askSymptoms().rows.size(), 3u);
    ASSERT_TRUE(waitFor([&] { return defaultsValue(BaiKeCacheTool::kZZBKUpdateTime) == pf::Value("T3"); }));
    EXPECT_EQ(storedSymptoms()["Z2"], "胸部闷胀");

    // A refresh without rows changes nothing.
    server.clear();
    answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T4", ""));
    askSymptoms();
    // No key is expected to change here, so there is nothing to poll for. The test waits for the
    // request and lets the reply be handled, and only then checks that the time is still T3 and
    // not the reply's T4.
    ASSERT_TRUE(server.waitForRequests(1));
    drain();
    EXPECT_EQ(defaultsValue(BaiKeCacheTool::kZZBKUpdateTime), pf::Value("T3"));
}

// A failed exchange reaches the caller as a failure only when there are no stored rows to answer
// with.
TEST_F(BaiKeCacheToolTest, WithoutANetworkAFirstFillFailsAndAFilledListStillAnswers) {
    answerSoap("BK_XXCX.asmx", "GetZZBKList", "down", 503);
    auto a = askSymptoms();
    EXPECT_TRUE(a.failed);
    EXPECT_FALSE(defaultsValue(BaiKeCacheTool::kZZBKStored));
    EXPECT_FALSE(defaultsValue(BaiKeCacheTool::kZZBKUpdateTime));

    fill();
    answerSoap("BK_XXCX.asmx", "GetZZBKList", "down", 503);
    auto b = askSymptoms();
    EXPECT_TRUE(b.atOnce);
    EXPECT_FALSE(b.failed);
    EXPECT_EQ(b.rows.size(), 2u);
    ASSERT_TRUE(server.waitForRequests(2));
    drain();
    // The failed refresh leaves T1 in place, so a later ask can still request the changes since T1
    // and none are skipped.
    EXPECT_EQ(defaultsValue(BaiKeCacheTool::kZZBKUpdateTime), pf::Value("T1"));
}

// The caller gets the fetched row even though storing it fails. Neither key may be set, or the
// next ask would count the list as filled and answer from a store without rows.
TEST_F(BaiKeCacheToolTest, AFailedWriteLeavesTheListUnfilled) {
    // A folder where the store's file should be: the table cannot be made and nothing can be written.
    pf::test::putFolderInStoresWay(pf::AppHome::documents() / "baike_database.db");
    answerSoap("BK_XXCX.asmx", "GetZZBKList", symptoms("T1", symptom("Z1", "发热")));
    EXPECT_EQ(askSymptoms().rows.size(), 1u);
    // The empty block gets its turn after the work queued before it, so the attempt to write is
    // over when the keys are checked.
    pf::SerialQueue::global().sync([] {});
    EXPECT_FALSE(defaultsValue(BaiKeCacheTool::kZZBKStored));
    EXPECT_FALSE(defaultsValue(BaiKeCacheTool::kZZBKUpdateTime));
}

// A reply with no rows is a success with an empty list, but it must not set the stored flag: the
// list would then pass for filled. A lost sign-in is the one reply here that has to arrive as a
// refusal.
TEST_F(BaiKeCacheToolTest, FirstFillsWithoutRowsStillAnswerAndEndTheProgress) {
    int removeNetView = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, "removeNetView",
                                                        [&](const pf::Notification&) { ++removeNetView; });
    answerSoap("BK_XXCX.asmx", "GetYPBKList", soapReply("GetYPBKList", "<YPXXList></YPXXList>"));
    // Becomes true only for a result that is both a success and empty. A failure leaves it false
    // and the wait below runs out.
    bool medicines = false;
    BaiKeCacheTool::getYPBKListSuccess([&](const auto& list) { medicines = list.value() && list.value()->empty(); });
    EXPECT_TRUE(waitFor([&] { return medicines; }));
    EXPECT_EQ(removeNetView, 2);  // when sent and when read

    // This reply has a change time but no list element at all, which must read the same as an
    // empty list element.
    answerSoap("BK_XXCX.asmx", "GetJYBKList", soapReply("GetJYBKList", "<GXSJ>T1</GXSJ>"));
    bool genes = false;
    BaiKeCacheTool::getJYBKListSuccess([&](const auto& list) { genes = list.value() && list.value()->empty(); });
    EXPECT_TRUE(waitFor([&] { return genes; }));

    // A result that holds nothing at all, or a status the service's replies never carry as a
    // verdict, is a list without rows as well.
    for (const std::string& inner : {std::string(), statusBlock(1, "查询失败")}) {
        answerSoap("BK_XXCX.asmx", "GetJYBKList", soapReply("GetJYBKList", inner));
        bool noGenes = false;
        BaiKeCacheTool::getJYBKListSuccess([&](const auto& list) { noGenes = list.value() && list.value()->empty(); });
        EXPECT_TRUE(waitFor([&] { return noGenes; })) << inner;
    }
    // The reply of a lost sign-in is that refusal, with its words.
    answerSoap("BK_XXCX.asmx", "GetZZBKList", soapReply("GetZZBKList", statusBlock(-1, "登录已失效，请重新登录")));
    // Set only by a refusal of the SignInLost kind, so another sort of failure makes the wait run
    // out.
    std::optional<std::string> lost;
    BaiKeCacheTool::getZZBKListSuccess([&](const auto& list) {
        if (list.refusedAs(ServiceRefusal::Kind::SignInLost)) lost = list.failureText();
    });
    EXPECT_TRUE(waitFor([&] { return lost.has_value(); }));
    EXPECT_EQ(lost, "登录已失效，请重新登录");
    storeFreshKey();  // the loss took the login key

    answerSoap("BK_XXCX.asmx", "GetYPXXFLList", soapReply("GetYPXXFLList", "<YPFLList></YPFLList>"));
    bool tree = false;
    BaiKeCacheTool::getYPXXFLListSuccess([&](const auto& list) { tree = list.value() && list.value()->empty(); });
    EXPECT_TRUE(waitFor([&] { return tree; }));
    pf::SerialQueue::global().sync([] {});
    for (const char* key : {BaiKeCacheTool::kYPBKStored, BaiKeCacheTool::kJYBKStored, BaiKeCacheTool::kZZBKStored})
        EXPECT_FALSE(defaultsValue(key)) << key;
    // The observer counts into a local variable, so it has to be removed before the test returns.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// Gives each unfit reply to five list methods. Unlike a list without rows, which succeeds, these
// must arrive as failures.
TEST_F(BaiKeCacheToolTest, AReplyThatIsNoListReplyFailsAndFillsNothing) {
    // Whether the cache answered the ask with a failure.
    const auto fails = [&](auto ask) {
        // Stays unset if the callback does not run. The wait then fails, and the result counts as
        // not failed, so the caller's expectation fails too.
        std::optional<bool> failed;
        // The callback takes its argument as auto because the five lists have different result
        // types.
        ask([&](const auto& result) { failed = !result.value(); });
        EXPECT_TRUE(waitFor([&] { return failed.has_value(); }));
        return failed.value_or(false);
    };
    for (const auto& c : baike_test::notListReplies()) {
        SCOPED_TRACE(c.kind);
        for (const char* method : {"GetZZBKList", "GetYPBKList", "GetJYBKList", "GetJBBKList", "GetYPXXFLList"})
            answerSoap("BK_XXCX.asmx", method, c.body);
        EXPECT_TRUE(fails([](auto done) { BaiKeCacheTool::getZZBKListSuccess(done); }));
        EXPECT_TRUE(fails([](auto done) { BaiKeCacheTool::getYPBKListSuccess(done); }));
        EXPECT_TRUE(fails([](auto done) { BaiKeCacheTool::getJYBKListSuccess(done); }));
        EXPECT_TRUE(fails([](auto done) { BaiKeCacheTool::getJBBKListSuccess(done); }));
        EXPECT_TRUE(fails([](auto done) { BaiKeCacheTool::getYPXXFLListSuccess(done); }));
        pf::SerialQueue::global().sync([] {});
        // Four flags for five asks: the medicine category tree is checked by its result alone.
        for (const char* key : {BaiKeCacheTool::kZZBKStored, BaiKeCacheTool::kYPBKStored, BaiKeCacheTool::kJYBKStored,
                                BaiKeCacheTool::kJBBKStored})
            EXPECT_FALSE(defaultsValue(key)) << key;
    }
}

// Diseases and categories have a table each but share one flag and one change time. With the
// categories gone, asking only for changes since T0 would not bring back those that have not
// changed, so the flag must not be enough to count the list as filled.
TEST_F(BaiKeCacheToolTest, TheDiseaseListIsFilledOnlyWithBothTables) {
    answerSoap("BK_XXCX.asmx", "GetJBBKList",
               soapReply("GetJBBKList", "<GXSJ>T1</GXSJ><JBXXList><BK_JBXX><JBBH>B1</JBBH><JBMC>感冒</JBMC>"
                                        "<JBFLBH>F1</JBFLBH></BK_JBXX></JBXXList><JBFLList><BK_JBFL><JBFLBH>F1"
                                        "</JBFLBH><JBFLMC>呼吸</JBFLMC><TBLJ>/p/1.png</TBLJ></BK_JBFL><BK_JBFL>"
                                        "<JBFLBH>F2</JBFLBH><JBFLMC>心血管</JBFLMC></BK_JBFL></JBFLList>"));
    // Diseases stored and the flag set, but no categories: the whole list is fetched again.
    JBBKDataBase::sharedInstance().insertJBBKItem({"B0", "旧", {}, {}, "F1"});
    pf::UserDefaults::standard().setObject(pf::Value(true), BaiKeCacheTool::kJBBKStored);
    pf::UserDefaults::standard().setObject(pf::Value("T0"), BaiKeCacheTool::kJBBKUpdateTime);
    std::vector<JBBKItemModel> diseases;
    std::vector<JBBKFLItemModel> categories;
    bool done = false;
    BaiKeCacheTool::getJBBKListSuccess([&](const auto& lists) {
        if (lists.value()) {
            diseases = lists.value()->diseases;
            categories = lists.value()->categories;
        }
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    // GXSJ is sent empty although T0 is stored, which makes this a full fetch and not a refresh.
    EXPECT_EQ(lastSearchString(), BaiKeNetworkService::searchString("{\"GXSJ\":\"\",\"Type\":\"\"}", "GetJBBKList"));
    // B0 is in the store but not in the reply: after a full fetch the caller gets the reply's
    // rows.
    ASSERT_EQ(diseases.size(), 1u);
    ASSERT_EQ(categories.size(), 2u);
    // The reply's element is TBLJ and the model's field is TPLJ, so the reader has to map one to
    // the other. F2 has no such element and its field stays absent, not empty text.
    EXPECT_EQ(categories[0].TPLJ, "/p/1.png");
    EXPECT_EQ(categories[1].TPLJ, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return defaultsValue(BaiKeCacheTool::kJBBKUpdateTime) == pf::Value("T1"); }));
    // B0 from before and B1 from the reply: a full fetch adds to the disease table and does not
    // clear it first.
    EXPECT_EQ(BaiKeCacheTool::getJBBKFLItemArrayWithJBFLBH("F1").size(), 2u);
    EXPECT_EQ(JBBKFLDataBase::sharedInstance().getJBBKFLList().size(), 2u);
}

// Each level holds a single row. Once XML is turned into dictionaries, a lone child does not show
// that it belongs to a list, so both the outer list and the nested one have to be read as lists of
// one.
TEST_F(BaiKeCacheToolTest, TheMedicineCategoryTreeReadsSingleRowsAsLists) {
    answerSoap("BK_XXCX.asmx", "GetYPXXFLList",
               soapReply("GetYPXXFLList", "<YPFLList><BK_YPFL><YPFLBH>1</YPFLBH><YPFLMC>西药</YPFLMC><YPXXFLList>"
                                          "<BK_YPXXFL><YPXXFLBH>11</YPXXFLBH><YPXXFLMC>抗生素</YPXXFLMC><YPFLBH>1"
                                          "</YPFLBH></BK_YPXXFL></YPXXFLList></BK_YPFL></YPFLList>"));
    std::vector<YPBKFLModel> tree;
    bool done = false;
    BaiKeCacheTool::getYPXXFLListSuccess([&](const auto& list) {
        if (list.value()) tree = *list.value();
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].YPFLMC, "西药");
    ASSERT_EQ(tree[0].itemArray.size(), 1u);
    EXPECT_EQ(tree[0].itemArray[0].YPXXFLMC, "抗生素");
}

}  // namespace

namespace {

// A whole reply with status 0 ahead of the inner part. The method names both the Response and the
// Result element, which lets a case pass one method's reply to a reader that expects another's.
std::string productsReply(const std::string& method, const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           method + "Response xmlns=\"http://ws.example-operator.cn/\"><" + method + "Result><ReturnSuccess>0</ReturnSuccess>" +
           inner + "</" + method + "Result></" + method + "Response></soap:Body></soap:Envelope>";
}

// Compares in order, field by field. A field added to the model must be added here too, or a
// difference in it goes unseen. The size check comes first so that b can be indexed by a's
// positions.
bool sameProducts(const std::vector<YPBKProductModel>& a, const std::vector<YPBKProductModel>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].YPBH != b[i].YPBH || a[i].YPMC != b[i].YPMC || a[i].GSMC != b[i].GSMC || a[i].TPLJ != b[i].TPLJ ||
            a[i].OTC != b[i].OTC || a[i].SFJY != b[i].SFJY || a[i].XY != b[i].XY || a[i].YB != b[i].YB)
            return false;
    return true;
}

}  // namespace

// The tree reader is the yardstick for the fields. The expected count is needed beside it, since
// two readers that both found nothing would agree as well.
TEST(BaiKeProductReplyTest, TheOnePassReadsWhatTheReplyTreeHolds) {
    // The cases include padded texts, empty and missing elements, and a raw control character,
    // where two ways of reading are likely to differ. In the control character case two records go
    // in and one product is expected.
    const struct {
        const char* what;
        std::string method, reply;
        std::size_t products;
    } cases[] = {
        {"two products", "GetYPXXList",
         productsReply("GetYPXXList", "<YPXXInfoList><BK_YPXXInfo><YPBH>P1</YPBH><YPMC> 布洛芬片\n</YPMC><OTC>1</OTC>"
                                      "<XY>01</XY><YB>x</YB></BK_YPXXInfo><BK_YPXXInfo><YPBH>P2</YPBH><GSMC></GSMC>"
                                      "<TPLJ>http://p/2.png</TPLJ><SFJY> 2 </SFJY></BK_YPXXInfo></YPXXInfoList>"),
         2},
        {"one product by name", "GetYPXXListByYPMC",
         productsReply("GetYPXXListByYPMC", "<YPXXInfoList><BK_YPXXInfo><YPBH>P3</YPBH></BK_YPXXInfo></YPXXInfoList>"), 1},
        {"another method's reply", "GetYPXXList",
         productsReply("GetYPXXListByYPMC", "<YPXXInfoList><BK_YPXXInfo><YPBH>P3</YPBH></BK_YPXXInfo></YPXXInfoList>"), 0},
        {"no list", "GetYPXXList", productsReply("GetYPXXList", ""), 0},
        {"a record with a control character", "GetYPXXList",
         productsReply("GetYPXXList", "<YPXXInfoList><BK_YPXXInfo><YPMC>a\x01</YPMC></BK_YPXXInfo><BK_YPXXInfo>"
                                      "<YPBH>P4</YPBH></BK_YPXXInfo></YPXXInfoList>"),
         1},
        {"not XML", "GetYPXXList", "<html><body>502", 0},
    };
    for (const auto& c : cases) {
        const pf::Bytes bytes(c.reply.begin(), c.reply.end());
        const auto page = BaiKeCacheTool::readProductPage(bytes, c.method.c_str());
        // A page that could not be read counts as no products, so these cases do not tell a
        // failure from an empty list.
        const auto read = page.value() ? *page.value() : std::vector<YPBKProductModel>{};
        EXPECT_EQ(read.size(), c.products) << c.what;
        EXPECT_TRUE(sameProducts(read, BaiKeCacheTool::readProductsFromTree(bytes, c.method.c_str()))) << c.what;
    }
}
