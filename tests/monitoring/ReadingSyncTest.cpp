#include "monitoring/ReadingSync.h"

#include <gtest/gtest.h>

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "tests/monitoring/ReadingAnswers.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/OperatorStub.h"

using namespace servicetest;

namespace {

using readingtest::faultAnswer;
using readingtest::xmlAnswer;

// What the page saw of the synchronisation, in order.
class RecordingPage : public ReadingSyncDelegate {
public:
    void showProgress() override { events.push_back("progress"); }
    void hideProgress() override { events.push_back("hide"); }
    void showToast(const std::string& text) override { toasts.push_back(text); }
    void refreshReadings() override { ++refreshes; }
    void judgeConnectEquipment() override {
        ++deviceChecks;
        storedAtDeviceCheck = BloodSugarDatabase::shareBloodSugarDatabase()->selectAllDataWithCYBH(std::string("CY1")).size();
    }
    std::vector<std::string> events, toasts;
    int refreshes = 0, deviceChecks = 0;
    std::size_t storedAtDeviceCheck = 0;
};

// The operator's reading service: a list of records, newest first, and the answer it
// gives to uploads.
struct ReadingService {
    enum class Upload { Ids, NoStatus, TooFewIds, ZeroId, Refused, Broken };
    std::mutex mutex;
    std::vector<std::string> records;  // record elements, newest first
    Upload upload = Upload::Ids;
    bool listBroken = false;
    // Keeps each new record it is sent in its list (newest first) when it takes the upload
    // (answering with ids, or taking it and failing to answer).
    bool keeps = false;
    int nextId = 900;
};

std::string sugarRecord(const std::string& id, const std::string& checkTime, const std::string& changed,
                        const std::string& value = "5.5", const std::string& equipment = "SN1") {
    return "<WLW_SBCL_XT><CYID>0</CYID><SBID>" + equipment + "</SBID><CJSJ>" + checkTime + "</CJSJ><XTPID>" + id +
           "</XTPID><JCSJ>" + checkTime + "</JCSJ><XTZ>" + value + "</XTZ><JGTS>正常</JGTS><XTZLX>0</XTZLX>"
           "<YXBZ>Y</YXBZ><LRBZ>S</LRBZ><XGSJ>" + changed + "</XGSJ></WLW_SBCL_XT>";
}

pf::Value paramOf(const pf::test::RecordedRequest& r, const std::string& method) {
    auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    return *doc->get("soap:Envelope")->get("soap:Body")->get(method)->get("param");
}

std::string methodOf(const pf::test::RecordedRequest& r) { return pf::test::OperatorStub::methodOf(r); }

// The records of an upload request, as a list.
std::vector<pf::Value> sentRecords(const pf::test::RecordedRequest& r, const std::string& method,
                                   const std::string& record) {
    const pf::Value param = paramOf(r, method);
    const pf::Value* ls = param.get("LS");
    const pf::Value* items = ls ? ls->get(record) : nullptr;
    if (!items) return {};
    if (items->isArray()) return *items->array();
    return {*items};
}

BloodSugarModel typed(const std::string& checkTime, const std::string& value = "6.0") {
    BloodSugarModel m;
    m.setKeyID("0");
    m.setCheckTime(checkTime);
    m.setCreateTime(checkTime);
    m.setUserID("HY1");
    m.setPersonID("CY1");
    m.setState("正常");
    m.setMeasure(value);
    m.setMeasureTime("0");
    m.setSource("L");
    m.setEquipmentID("0");
    m.setIseffective("Y");
    return m;
}

class ReadingSyncTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey();
        pf::UserDefaults::standard().setObject("HY1", "SQL__LOCAL_HYBH");
        page = std::make_shared<RecordingPage>();
        server.setFallback([this](const pf::test::RecordedRequest& r) { return answer(r); });
    }

    std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
        std::lock_guard lock(service.mutex);
        const std::string method = methodOf(r);
        const bool sugarKind = pf::Text::hasPrefix(method, "XT_");
        if (pf::Text::hasSuffix(method, "_GetList")) {
            if (service.listBroken) return faultAnswer();
            const std::size_t size = std::size_t(pf::Text::integerValue(*paramOf(r, method).get("pg")->text("Size")));
            std::string list;
            for (std::size_t i = 0; i < service.records.size() && i < size; ++i) list += service.records[i];
            return xmlAnswer(soapReply(method, "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>"
                                         "<LS>" + list + "</LS>"));
        }
        // A new record gets a new id, a known one keeps its own.
        const auto records = sentRecords(r, method, sugarKind ? "WLW_SBCL_XT" : "WLW_SBCL_XY");
        const std::size_t sent = records.size();
        std::vector<std::string> ids;
        for (const auto& record : records) {
            const std::string known = record.text(sugarKind ? "XTPID" : "XYPID").value_or("0");
            ids.push_back(known != "0" ? known : std::to_string(service.nextId++));
            const bool taken = service.upload == ReadingService::Upload::Ids ||
                               service.upload == ReadingService::Upload::Broken;
            if (service.keeps && taken && known == "0" && sugarKind) {
                service.records.insert(service.records.begin(),
                                       sugarRecord(ids.back(), record.text("JCSJ").value_or(""),
                                                   record.text("XGSJ").value_or(""), record.text("XTZ").value_or(""),
                                                   record.text("SBID").value_or("")));
            }
        }
        std::string joined;
        for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
        switch (service.upload) {
            case ReadingService::Upload::Ids:
                return xmlAnswer(soapReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>" + joined + "</ReturnValue>"));
            case ReadingService::Upload::NoStatus:
                return xmlAnswer(soapReply(method, "<ReturnMsg>服务忙</ReturnMsg><ReturnValue>" + joined + "</ReturnValue>"));
            case ReadingService::Upload::TooFewIds:
                return xmlAnswer(soapReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>" + ids.front() +
                                                 "</ReturnValue>"));
            case ReadingService::Upload::ZeroId:
                return xmlAnswer(soapReply(method, "<ReturnSuccess>0</ReturnSuccess><ReturnValue>0" +
                                                 std::string(sent > 1 ? ",0" : "") + std::string(sent > 2 ? ",0" : "") +
                                                 "</ReturnValue>"));
            case ReadingService::Upload::Refused:
                return xmlAnswer(soapReply(method, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>数据有误</ReturnMsg>"));
            case ReadingService::Upload::Broken:
                return faultAnswer();
        }
        return std::nullopt;
    }

    BloodSugarDatabase& store() { return *BloodSugarDatabase::shareBloodSugarDatabase(); }
    std::shared_ptr<BloodSugarSync> sync() { return BloodSugarSync::make("CY1", "2", page); }
    std::vector<pf::test::RecordedRequest> requestsFor(const std::string& method) {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests()) {
            if (methodOf(r) == method) out.push_back(r);
        }
        return out;
    }
    // Waits until the service has seen n requests and their answers have been handled.
    bool settle(std::size_t n) {
        if (!server.waitForRequests(n)) return false;
        return pf::OutsideWork::runMainLoopUntilIdle(30.0);
    }

    ReadingService service;
    std::shared_ptr<RecordingPage> page;
};

TEST_F(ReadingSyncTest, AFirstOpeningDownloadsEverythingAndUploadsNothing) {
    service.records = {sugarRecord("303", "2016-06-14T08:00:00", "2016-06-14T08:01:00"),
                       sugarRecord("302", "2016-06-13T08:00:00", "2016-06-13T08:01:00", "7.1"),
                       "<WLW_SBCL_XT/>",  // an empty record element is no reading
                       sugarRecord("301", "2016-06-12T08:00:00", "2016-06-12T08:01:00", "3.2", "")};
    sync()->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return page->refreshes == 1; }));
    ASSERT_TRUE(settle(2));

    auto lists = requestsFor("XT_GetList");
    ASSERT_EQ(lists.size(), 2u);
    const pf::Value newest = paramOf(lists[0], "XT_GetList");
    EXPECT_EQ(newest.get("HY")->text("HYBH"), "HY1");
    EXPECT_EQ(newest.get("HY")->text("CYBH"), "CY1");
    EXPECT_EQ(newest.get("HY")->text("CYGX"), "2");
    EXPECT_EQ(newest.text("sd"), "1970-01-01T08:00:00");
    EXPECT_EQ(newest.text("ed"), "2016-06-15T10:00:00");
    EXPECT_EQ(newest.get("pg")->text("Index"), "1");
    EXPECT_EQ(newest.get("pg")->text("Size"), "1");
    EXPECT_EQ(newest.get("pg")->text("Count"), "0");
    EXPECT_EQ(paramOf(lists[1], "XT_GetList").get("pg")->text("Size"), "5000");
    EXPECT_TRUE(requestsFor("XT_AddOrUpdate").empty());

    EXPECT_EQ(page->deviceChecks, 1);
    EXPECT_EQ(page->storedAtDeviceCheck, 0u);  // asked before the readings were stored
    EXPECT_TRUE(page->toasts.empty());
    EXPECT_EQ(page->events, (std::vector<std::string>{"progress", "hide", "progress", "hide"}));

    auto all = store().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].keyID(), "303");
    EXPECT_EQ(all[0].createTime(), "2016-06-14T08:01:00");
    EXPECT_EQ(all[0].userID(), "HY1");
    EXPECT_EQ(all[1].measure(), "7.1");
    EXPECT_EQ(all[2].equipmentID(), "(null)");  // an empty element reads as "(null)"
}

TEST_F(ReadingSyncTest, OpeningAgainWithNothingChangedAsksOneRecordAndUploadsOnlyPendingReadings) {
    service.records = {sugarRecord("303", "2016-06-14T08:00:00", "2016-06-14T08:01:00")};
    auto stored = typed("2016-06-14T08:00:00");
    stored.setKeyID("303");
    stored.setCreateTime("2016-06-14T08:01:00");
    store().addItemWithModel(stored);

    sync()->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return page->deviceChecks == 1; }));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.requestCount(), 1u);  // nothing pending: nothing sent

    // Two readings typed while offline, the newest already uploaded: three go up, the
    // pending ones in table order and the newest last, and the ids come back in that order.
    store().addItemWithModel(typed("2016-06-10T08:00:00"));
    store().addItemWithModel(typed("2016-06-11T08:00:00"));
    server.clear();
    sync()->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return page->deviceChecks == 2; }));
    ASSERT_TRUE(settle(2));
    auto uploads = requestsFor("XT_AddOrUpdate");
    ASSERT_EQ(uploads.size(), 1u);
    auto sent = sentRecords(uploads[0], "XT_AddOrUpdate", "WLW_SBCL_XT");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text("JCSJ"), "2016-06-10T08:00:00");
    EXPECT_EQ(sent[1].text("JCSJ"), "2016-06-11T08:00:00");
    EXPECT_EQ(sent[2].text("XTPID"), "303");
    for (const auto& s : sent) EXPECT_EQ(s.text("XGSJ"), "2016-06-15T10:00:00");

    ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    EXPECT_EQ(store().selectItemWithkeyID(std::string("900")).checkTime(), "2016-06-10T08:00:00");
    EXPECT_EQ(store().selectItemWithkeyID(std::string("901")).checkTime(), "2016-06-11T08:00:00");
    EXPECT_EQ(store().selectItemWithkeyID(std::string("303")).checkTime(), "2016-06-14T08:00:00");
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).createTime(), "2016-06-15T10:00:00");
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 3u);
}

TEST_F(ReadingSyncTest, UnusableUploadRepliesLeaveTheReadingsPending) {
    const struct { ReadingService::Upload upload; const char* toast; } cases[] = {
        // Without ReturnSuccess: a failure, told with the page's own text, never the reply's words.
        {ReadingService::Upload::NoStatus, "网络不给力"},
        {ReadingService::Upload::Refused, "数据有误"},
        {ReadingService::Upload::TooFewIds, nullptr},     // ids that do not match the readings sent
        {ReadingService::Upload::ZeroId, nullptr},
        {ReadingService::Upload::Broken, "网络不给力"},
    };
    store().addItemWithModel(typed("2016-06-10T08:00:00"));
    store().addItemWithModel(typed("2016-06-11T08:00:00"));
    for (const auto& c : cases) {
        service.upload = c.upload;
        page->toasts.clear();
        server.clear();
        sync()->addReadingSuccess();
        ASSERT_TRUE(settle(1));
        auto pending = store().selectAllUnloadDataCYBH(std::string("CY1"));
        EXPECT_EQ(pending.size(), 2u) << int(c.upload);
        for (const auto& p : pending) EXPECT_EQ(p.createTime(), p.checkTime()) << int(c.upload);
        if (c.toast) {
            EXPECT_EQ(page->toasts, std::vector<std::string>{c.toast}) << int(c.upload);
        } else {
            EXPECT_TRUE(page->toasts.empty()) << int(c.upload);
        }
    }
    // The next good reply maps the ids: nothing was lost on the way.
    service.upload = ReadingService::Upload::Ids;
    server.clear();
    sync()->addReadingSuccess();
    ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 2u);
    EXPECT_EQ(sentRecords(*server.lastRequest(), "XT_AddOrUpdate", "WLW_SBCL_XT").size(), 2u);
}

TEST_F(ReadingSyncTest, ANetworkFailureOrARefusedListStoresNothingAndUploadsNothing) {
    store().addItemWithModel(typed("2016-06-10T08:00:00"));
    service.listBroken = true;
    sync()->downLoadLastItem();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(page->toasts, std::vector<std::string>{"网络不给力"});
    EXPECT_EQ(page->events, (std::vector<std::string>{"progress", "hide"}));
    EXPECT_EQ(page->deviceChecks, 0);

    // A list reply without ReturnSuccess is refused the same way, its words unsaid.
    service.listBroken = false;
    server.answerSoap(soapUrlPath("WLWInterface.asmx"), std::string(servicetest::kNamespace) + "XT_GetList",
                      soapReply("XT_GetList", "<Status><ReturnMsg>请重新登录</ReturnMsg></Status><LS>" +
                                                  sugarRecord("5", "2016-06-01T08:00:00", "x") + "</LS>"));
    page->toasts.clear();
    server.clear();
    sync()->downLoadData();
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(page->toasts, std::vector<std::string>{"网络不给力"});
    EXPECT_EQ(server.requestCount(), 1u);
    auto all = store().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].keyID(), "0");
}

TEST_F(ReadingSyncTest, AMemberWithoutServerReadingsUploadsNothingOnOpening) {
    store().addItemWithModel(typed("2016-06-10T08:00:00"));
    sync()->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return page->deviceChecks == 1; }));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(store().selectAllUnloadDataCYBH(std::string("CY1")).size(), 1u);
}

TEST_F(ReadingSyncTest, AReplyAfterThePageClosedIsStillStored) {
    service.records = {sugarRecord("303", "2016-06-14T08:00:00", "2016-06-14T08:01:00")};
    auto s = sync();
    s->downLoadData();
    page.reset();  // the page is closed while the request is out
    s.reset();
    ASSERT_TRUE(waitFor([&] { return store().selectLastItemWithCYBH(std::string("CY1")).keyID() == "303"; }));
}

TEST_F(ReadingSyncTest, AKindChangeIsStoredOnlyWhenTheServerAgrees) {
    auto reading = typed("2016-06-10T08:00:00", "7.0");
    reading.setKeyID("55");
    store().addItemWithModel(reading);
    auto shown = store().selectLastItemWithCYBH(std::string("CY1"));

    service.upload = ReadingService::Upload::Broken;
    sync()->changeMeasureTime(2, shown);
    ASSERT_TRUE(waitFor([&] { return page->refreshes == 1; }));
    EXPECT_EQ(page->toasts, std::vector<std::string>{"网络不给力"});
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).measureTime(), "0");
    EXPECT_EQ(shown.measureTime(), "0");  // the caller's record is untouched

    service.upload = ReadingService::Upload::Ids;
    server.clear();
    sync()->changeMeasureTime(2, shown);
    ASSERT_TRUE(waitFor([&] { return page->refreshes == 2; }));
    auto sent = sentRecords(*server.lastRequest(), "XT_AddOrUpdate", "WLW_SBCL_XT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text("XTZLX"), "2");
    EXPECT_EQ(sent[0].text("JGTS"), "正常");             // 7.0 after a meal
    EXPECT_EQ(sent[0].text("XGSJ"), "2016-06-10T08:00:00");  // the change time stays
    auto stored = store().selectLastItemWithCYBH(std::string("CY1"));
    EXPECT_EQ(stored.measureTime(), "2");
    EXPECT_EQ(stored.state(), "正常");
    EXPECT_EQ(stored.keyID(), "55");
}

TEST_F(ReadingSyncTest, ThePressureTwinDownloadsAndUploadsItsOwnRecords) {
    service.records = {
        "<WLW_SBCL_XY><CYID>0</CYID><SBID>0</SBID><CJSJ>2016-06-14T08:00:00</CJSJ><XYPID>41</XYPID>"
        "<JCSJ>2016-06-14T08:00:00</JCSJ><SSY>150</SSY><SZY>95</SZY><XYDJID>4</XYDJID><ML>70</ML><YXBZ>Y</YXBZ>"
        "<XGSJ>2016-06-14T08:01:00</XGSJ></WLW_SBCL_XY>"};
    auto& bp = *MonitorDatabase::shareDatabase();
    BloodpressureModel typedIn;
    typedIn.setKeyID("0");
    typedIn.setCheckTime("2016-06-12T08:00:00");
    typedIn.setPersonID("CY1");
    typedIn.setSystolic("118");
    typedIn.setDiastolic("76");
    typedIn.setIseffective("Y");
    bp.addValueWithModel(typedIn);

    BloodPressureSync::make("CY1", "2", page)->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return bp.selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    auto newest = bp.selectItemWithkeyID(std::string("41"));
    EXPECT_EQ(newest.systolic(), "150");
    EXPECT_EQ(newest.source(), "(null)");  // no LRBZ: counts as from a device
    EXPECT_FALSE(requestsFor("XY_AddOrUpdate").empty());
    EXPECT_EQ(bp.selectAllItemsWithCYBH(std::string("CY1")).size(), 2u);
    EXPECT_TRUE(store().selectAllDataWithCYBH(std::string("CY1")).empty());
}

// Readings typed one after another while the first upload is still out: the first goes
// up alone, the others together once it has ended; the service holds one record of each.
TEST_F(ReadingSyncTest, ReadingsTypedWhileAnUploadIsOutGoUpOnceEach) {
    service.keeps = true;
    auto s = sync();
    for (const char* at : {"2016-06-15T09:00:00", "2016-06-15T09:01:00", "2016-06-15T09:02:00"}) {
        store().addItemWithModel(typed(at));
        s->addReadingSuccess();  // the replies wait until the main loop runs again
    }
    ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    ASSERT_TRUE(settle(2));
    const auto uploads = requestsFor("XT_AddOrUpdate");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(sentRecords(uploads[0], "XT_AddOrUpdate", "WLW_SBCL_XT").size(), 1u);
    const auto second = sentRecords(uploads[1], "XT_AddOrUpdate", "WLW_SBCL_XT");
    ASSERT_EQ(second.size(), 2u);  // the two typed meanwhile; the first is the newest no more
    EXPECT_EQ(second[0].text("XTPID"), "0");
    EXPECT_EQ(second[1].text("XTPID"), "0");
    EXPECT_EQ(service.records.size(), 3u);
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 3u);
}

// An upload whose answer never came (the service took the reading, then the application
// ended, or the answer was lost): after a restart the reading is found in the service's
// list and takes that record's id instead of going up a second time. A reading the
// service never got goes up again.
TEST_F(ReadingSyncTest, AReadingWhoseUploadEndedUnknownIsLookedForBeforeItGoesUpAgain) {
    service.keeps = true;
    service.upload = ReadingService::Upload::Broken;  // taken, but the answer is lost
    store().addItemWithModel(typed("2016-06-15T09:00:00", "6.1"));
    sync()->addReadingSuccess();
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(service.records.size(), 1u);
    EXPECT_EQ(page->toasts, std::vector<std::string>{"网络不给力"});

    // A new start: a fresh store on the same file, no upload out.
    BloodSugarDatabase::resetForTesting();
    BloodSugarSync::resetForTesting();
    service.upload = ReadingService::Upload::Ids;
    server.clear();
    store().addItemWithModel(typed("2016-06-15T09:05:00", "7.2"));  // typed after the restart
    sync()->addReadingSuccess();
    ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(requestsFor("XT_GetList").size(), 1u);
    const auto uploads = requestsFor("XT_AddOrUpdate");
    ASSERT_EQ(uploads.size(), 1u);
    const auto sent = sentRecords(uploads[0], "XT_AddOrUpdate", "WLW_SBCL_XT");
    ASSERT_EQ(sent.size(), 1u);  // only the new one: the first is the newest no more
    EXPECT_EQ(sent[0].text("XTZ"), "7.2");
    EXPECT_EQ(service.records.size(), 2u);
    const auto first = store().selectItemWithkeyID(std::string("900"));
    EXPECT_EQ(first.checkTime(), "2016-06-15T09:00:00");
    EXPECT_EQ(first.createTime(), "2016-06-15T10:00:00");  // the change time the service holds
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 2u);

    // A reading whose first upload gets this answer, then uploaded again with ids.
    auto typeAndRetry = [&](const char* checkTime, ReadingService::Upload first) {
        service.upload = first;
        store().addItemWithModel(typed(checkTime, "5.0"));
        server.clear();
        sync()->addReadingSuccess();
        ASSERT_TRUE(settle(1));
        service.upload = ReadingService::Upload::Ids;
        server.clear();
        sync()->addReadingSuccess();
        ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    };
    // Refused outright: the service took nothing, and the next upload sends it at once.
    typeAndRetry("2016-06-15T09:10:00", ReadingService::Upload::Refused);
    EXPECT_TRUE(requestsFor("XT_GetList").empty());

    // Lost on its way (the service never saw it): looked for, not found, sent again.
    service.keeps = false;
    typeAndRetry("2016-06-15T09:20:00", ReadingService::Upload::Broken);
    EXPECT_EQ(requestsFor("XT_GetList").size(), 1u);
    EXPECT_EQ(requestsFor("XT_AddOrUpdate").size(), 1u);
}

// The opening's download brought the reading under its server id before the upload looked
// for it: the pending copy goes, and nothing is sent twice.
TEST_F(ReadingSyncTest, AnUnknownUploadAlreadyDownloadedLeavesOneCopy) {
    service.keeps = true;
    service.upload = ReadingService::Upload::Broken;
    store().addItemWithModel(typed("2016-06-15T09:00:00", "6.1"));
    sync()->addReadingSuccess();
    ASSERT_TRUE(settle(1));
    BloodSugarDatabase::resetForTesting();
    BloodSugarSync::resetForTesting();
    service.upload = ReadingService::Upload::Ids;
    server.clear();
    sync()->downLoadLastItem();  // the service's newest differs: everything is downloaded
    ASSERT_TRUE(waitFor([&] { return store().selectAllUnloadDataCYBH(std::string("CY1")).empty(); }));
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(service.records.size(), 1u);
    const auto all = store().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].keyID(), "900");
}

std::string pressureRecord(const std::string& id, const std::string& checkTime, const std::string& systolic,
                           const std::string& diastolic, const std::string& heartRate,
                           const std::string& changed = "2016-06-01T08:01:00") {
    return "<WLW_SBCL_XY><CYID>0</CYID><SBID>0</SBID><CJSJ>" + checkTime + "</CJSJ><XYPID>" + id + "</XYPID><JCSJ>" +
           checkTime + "</JCSJ><SSY>" + systolic + "</SSY><SZY>" + diastolic + "</SZY><XYDJID>2</XYDJID><ML>" +
           heartRate + "</ML><YXBZ>Y</YXBZ><LRBZ>S</LRBZ><XGSJ>" + changed + "</XGSJ></WLW_SBCL_XY>";
}

// Records no person can have measured are skipped, each alone; the others of the reply are
// stored, and an impossible newest record does not end the opening's check.
TEST_F(ReadingSyncTest, ImpossibleReadingsOfAReplyAreSkippedAndTheRestKept) {
    const struct { const char* id; const char* checkTime; const char* value; const char* changed; bool kept; } sugar[] = {
        {"1", "2016-06-14T08:00:00", "5.5", "2016-06-14T08:01:00", true},
        {"2", "2016-06-13T08:00:00", "NaN", "2016-06-13T08:01:00", false},
        {"3", "2016-06-13T08:00:00", "nan", "2016-06-13T08:01:00", false},
        {"4", "2016-06-13T08:00:00", "inf", "2016-06-13T08:01:00", false},
        {"5", "2016-06-13T08:00:00", "-inf", "2016-06-13T08:01:00", false},
        {"6", "2016-06-13T08:00:00", "-5.5", "2016-06-13T08:01:00", false},
        {"7", "2016-06-13T08:00:00", "1e308", "2016-06-13T08:01:00", false},
        {"8", "2016-06-13T08:00:00", "abc", "2016-06-13T08:01:00", false},
        {"9", "2016-06-13T08:00:00", "", "2016-06-13T08:01:00", false},  // no value at all
        {"10", "2016-06-13T08:00:00", "100.5", "2016-06-13T08:01:00", false},
        {"11", "garbage", "5.5", "2016-06-13T08:01:00", false},
        {"12", "0000-06-13T08:00:00", "5.5", "2016-06-13T08:01:00", false},
        {"13", "10000-06-13T08:00:00", "5.5", "2016-06-13T08:01:00", false},
        {"14", "2016-02-30T08:00:00", "5.5", "2016-06-13T08:01:00", false},
        {"15", "2016-06-13 08:00:00", "5.5", "2016-06-13T08:01:00", false},
        {"16", "2016-06-13T08:00:00", "5.5", "garbage", false},
        {"17", "2016-06-12T08:00:00", "33.3", "2016-06-12T08:01:00", true},
        {"18", "2016-06-11T08:00:00", "0", "2016-06-11T08:01:00", true},
        {"19", "2016-06-10T08:00:00", "100", "", true},  // a missing change time is no impossible one
    };
    // The server's newest is an impossible one: the check cannot compare it and downloads all.
    service.records = {sugarRecord("20", "garbage", "2016-06-15T08:01:00")};
    for (const auto& c : sugar) service.records.push_back(sugarRecord(c.id, c.checkTime, c.changed, c.value));
    pf::Log::startCapture();
    sync()->downLoadLastItem();
    ASSERT_TRUE(waitFor([&] { return page->refreshes == 1; }));
    const auto logged = pf::Log::stopCapture();
    EXPECT_EQ(requestsFor("XT_GetList").size(), 2u);
    for (const auto& c : sugar) {
        EXPECT_EQ(store().selectItemWithkeyID(std::string(c.id)).mainKey().has_value(), c.kept)
            << c.id << " " << c.checkTime << " " << c.value << " " << c.changed;
    }
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 4u);
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).keyID(), "1");
    std::size_t skipped = 0;
    for (const auto& line : logged) skipped += line.find("impossible reading") != std::string::npos;
    EXPECT_EQ(skipped, 17u);  // the newest twice (check and download), then each of the 15 others

    const struct { const char* id; const char* systolic; const char* diastolic; const char* heartRate; bool kept; } bp[] = {
        {"41", "150", "95", "70", true},   {"42", "nan", "80", "70", false}, {"43", "120", "-inf", "70", false},
        {"44", "120", "80", "abc", false}, {"45", "0", "80", "70", false},   {"46", "1e308", "80", "70", false},
        {"47", "120", "", "70", false},    {"48", "120", "80", "", true},    {"49", "401", "80", "70", false},
    };
    service.records.clear();
    for (const auto& c : bp) {
        service.records.push_back(pressureRecord(c.id, "2016-06-14T08:00:00", c.systolic, c.diastolic, c.heartRate));
    }
    auto& pressure = *MonitorDatabase::shareDatabase();
    BloodPressureSync::make("CY1", "2", page)->downLoadData();
    ASSERT_TRUE(waitFor([&] { return page->refreshes == 2; }));
    for (const auto& c : bp) {
        EXPECT_EQ(pressure.selectItemWithkeyID(std::string(c.id)).mainKey().has_value(), c.kept)
            << c.id << " " << c.systolic << "/" << c.diastolic << " " << c.heartRate;
    }
}

TEST(ReadingIdentityTest, ReturnedIdsAreTakenOnlyWhenEachReadingGetsAValidOne) {
    const struct { const char* value; std::size_t sent; bool taken; } cases[] = {
        {"901,902,903", 3, true}, {" 901 , 902", 2, true}, {"901", 1, true},
        {"901,902", 3, false}, {"901,902,903,904", 3, false}, {"", 1, false}, {"901,,903", 3, false},
        {"901,0,903", 3, false}, {"901,00", 2, false}, {"901,-2", 2, false}, {"9a1", 1, false}, {"", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingIdentity::takeReturnedIds(std::string(c.value), c.sent).has_value(), c.taken) << c.value;
    }
    EXPECT_FALSE(ReadingIdentity::takeReturnedIds(std::nullopt, 1));
    EXPECT_EQ(*ReadingIdentity::takeReturnedIds(std::string("7, 8"), 2), (std::vector<std::string>{"7", "8"}));

    // Pending readings are told apart by their row ids, uploaded ones by their server ids.
    EXPECT_TRUE(ReadingIdentity::sameReading(std::string("0"), std::string("4"), std::string("0"), std::string("4")));
    EXPECT_FALSE(ReadingIdentity::sameReading(std::string("0"), std::string("4"), std::string("0"), std::string("5")));
    EXPECT_TRUE(ReadingIdentity::sameReading(std::string("0"), std::string("4"), std::string("77"), std::string("4")));
    EXPECT_TRUE(ReadingIdentity::sameReading(std::string("77"), std::string("4"), std::string("77"), std::string("9")));
    EXPECT_FALSE(ReadingIdentity::sameReading(std::string("77"), std::string("4"), std::string("78"), std::string("4")));
    EXPECT_FALSE(ReadingIdentity::sameReading(std::string("0"), std::nullopt, std::string("0"), std::nullopt));
}

}  // namespace
