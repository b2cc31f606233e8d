/*
 * Checks how messages pushed by the messaging client become stored rows, notifications, downloads
 * and a new-message flag. The message tests deliver made-up messages through the in-process
 * client, whose delegate is the shared helper, and settle the queues before reading results. Rows
 * come back from the dialogue database, the flag from the user defaults, and notifications from a
 * list the fixture fills as they are posted. Live and waiting messages enter by separate calls,
 * since they differ in the time stored, the flag and the notifications.
 */
#include "chat/DeviceDelegateHelper.h"

#include <filesystem>

#include "records/IMDialogDataBase.h"
#include "records/QRBDoctorQuestionModel.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

namespace {

namespace fs = std::filesystem;
using pf::ImBodyKind;
using pf::ImMessageBody;

// Signs member HY1 in and reads back one dialogue, the one with doctor YS9.
class DeviceDelegateHelperTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
        im()->setDelegate(&DeviceDelegateHelper::sharedInstance());
        im()->login(pf::ImLoginInfo{"HY1", "k", "t", 1, 1}, {});
        im()->answerLogin();
        im()->flush();
        // Observing starts once the login has been flushed, so the list holds nothing that the
        // login itself might post.
        for (const char* name : {DeviceDelegateHelper::kMessageChangedNotification,
                                 DeviceDelegateHelper::kHaveHistoryNotification,
                                 DeviceDelegateHelper::kHistoryCompletionNotification})
            pf::NotificationCenter::defaultCenter().addObserver(this, name, [this](const pf::Notification& n) {
                // Flattens a notification to one string so that a whole sequence compares at once:
                // the name, " live" when an object comes with it, then the count if there is one,
                // as in "KNOTIFICATION_haveHistoryMessage 2".
                posted.push_back(n.name + (n.object ? " live" : "") +
                                 (n.userInfo.get("count") ? " " + std::to_string(n.userInfo.get("count")->intValue())
                                                          : std::string()));
            });
    }
    // The helper is shared and outlives the test, so the client lets go of it here. The observer
    // block captures this fixture and must be removed before the fixture is destroyed.
    void TearDown() override {
        im()->setDelegate(nullptr);
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        AppTest::TearDown();
    }
    std::shared_ptr<pf::InProcessInstantMessagingClient> im() { return pf::InProcessInstantMessagingClient::installed(); }
    // The session is YS9 whoever sends, so any other sender gives a message that does not come
    // from its own doctor. Ids run m1, m2 and on within a test; with no time given, the message
    // carries none.
    pf::ImMessagePtr from(const std::string& sender, ImMessageBody body, std::optional<std::string> time = {}) {
        auto m = pf::InProcessInstantMessagingClient::incoming(sender, "HY1", std::move(body));
        m->sessionId = "YS9";
        m->messageId = "m" + std::to_string(++next);
        m->timestamp = time;
        m->userData = R"({"name":"陈志明","image":"http://img/ys9.png","ysjbxx":"浙江省人民医院#心血管内科#3"})";
        return m;
    }
    // Needed after a delivery or an answer and before reading rows, flag or posted, because the
    // results arrive through the queues.
    void settle() {
        im()->flush();
        drain();
    }
    std::vector<IMMessageObject> rows() {
        return IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID("YS9", "HY1", 0, 50);
    }
    std::optional<std::string> flag() {
        return pf::UserDefaults::standard().stringForKey("KNOTIFICATION_onMesssageChanged");
    }
    std::vector<std::string> posted;
    int next = 0;
};

TEST_F(DeviceDelegateHelperTest, TheDoctorsBasicDataGiveHisRecord) {
    struct Case {
        std::string ysjbxx, hospital, department, title;
    };
    // The text is hospital, department and title code, parted by #. Code 3 gives 副主任医师 and 1 gives
    // 医师; 9, a number with no title, stays as it is, and x, no number, gives 未知. Two parts instead
    // of three put fillers in all three fields. The last case cannot tell an unset field from an
    // empty one, since value_or turns both into an empty string.
    const Case cases[] = {{"医院A#科室B#3", "医院A", "科室B", "副主任医师"}, {"医院A#科室B#9", "医院A", "科室B", "9"},
                          {"医院A#科室B#x", "医院A", "科室B", "未知"},       {"医院A#科室B#1", "医院A", "科室B", "医师"},
                          {"医院A#科室B", "XXXXXX", "XXX", "XXXXXX"},        {"", "", "", ""}};
    for (const Case& c : cases) {
        const auto d = DeviceDelegateHelper::changeDictionaryToDoctorModelDict(
            pf::Value(pf::Dict{{"YSBH", pf::Value("YS9")}, {"name", pf::Value("陈志明")}, {"ysjbxx", pf::Value(c.ysjbxx)}}));
        EXPECT_EQ(d.dIdStr(), "YS9");
        EXPECT_EQ(d.dNameStr(), "陈志明");
        EXPECT_EQ(d.dHeadImgStr(), "");
        EXPECT_EQ(d.dAddressStr().value_or(""), c.hospital) << c.ysjbxx;
        EXPECT_EQ(d.dDoctorType().value_or(""), c.department) << c.ysjbxx;
        EXPECT_EQ(d.dpositionStr().value_or(""), c.title) << c.ysjbxx;
    }
}

TEST_F(DeviceDelegateHelperTest, LiveMessagesAreStoredAtReceiptAndRaiseTheFlag) {
    DeviceDelegateHelper::sharedInstance().setSessionId("YS4");
    advance(1);  // receipt is one second after the sender's time
    // The three escaped bytes are U+E022, which must be stored as the standard heart, U+2764.
    im()->deliverMessage(from("YS9", ImMessageBody::textBody("好\xEE\x80\xA2"), std::string("1465956000000")));
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].strContent, "好\xE2\x9D\xA4");
    EXPECT_EQ(stored[0].strTime, "1465956001000");
    EXPECT_EQ(stored[0].from, IMMessageFromOther);
    EXPECT_EQ(stored[0].ZXBH, "YS9");
    EXPECT_EQ(stored[0].strName, "陈志明");
    EXPECT_EQ(stored[0].strIcon, "http://img/ys9.png");
    const auto summary = IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH("HY1");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].doctorZhicheng, "副主任医师");
    EXPECT_EQ(summary[0].doctorHospital, "浙江省人民医院");
    EXPECT_EQ(flag(), "1");
    EXPECT_EQ(posted, std::vector<std::string>{"KNOTIFICATION_onMesssageChanged live"});
    // Only the chat screen moves the tracked dialogue.
    EXPECT_EQ(DeviceDelegateHelper::sharedInstance().sessionId(), "YS4");
}

// A message is dropped when its sender is empty, when it is a call, or when its sender is not the
// doctor of its session. Dropped live messages post nothing, while a waiting batch is still
// announced and completed with the number delivered, 2, though no row is stored.
TEST_F(DeviceDelegateHelperTest, MessagesNotFromTheirDoctorAreDropped) {
    ImMessageBody call;
    call.kind = ImBodyKind::Call;
    im()->deliverMessage(from("", ImMessageBody::textBody("空")));
    im()->deliverMessage(from("YS9", call));
    im()->deliverMessage(from("YS5", ImMessageBody::textBody("冒名")));
    im()->deliverOfflineMessages({from("", ImMessageBody::textBody("空")), from("YS5", ImMessageBody::textBody("冒名"))});
    settle();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(flag(), std::nullopt);
    EXPECT_EQ(posted, (std::vector<std::string>{"KNOTIFICATION_haveHistoryMessage 2",
                                                "KNOTIFICATION_HistoryMessageCompletion 2"}));
}

TEST_F(DeviceDelegateHelperTest, WaitingMessagesKeepTheirTimeAndLeaveTheFlag) {
    advance(5);
    im()->deliverOfflineMessages({from("YS9", ImMessageBody::textBody("一"), std::string("1465950000000")),
                                  from("YS9", ImMessageBody::textBody("二"))});
    settle();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    // Rows come newest first. The second message had no time and took the clock's after the five
    // seconds, so it stands before the one that kept its own earlier time.
    EXPECT_EQ(stored[0].strContent, "二");
    EXPECT_EQ(stored[0].strTime, "1465956005000");
    EXPECT_EQ(stored[1].strTime, "1465950000000");
    EXPECT_EQ(flag(), std::nullopt);
    // One change is posted for each stored message, between the two history notifications and
    // without an object, unlike a live one.
    EXPECT_EQ(posted, (std::vector<std::string>{"KNOTIFICATION_haveHistoryMessage 2", "KNOTIFICATION_onMesssageChanged",
                                                "KNOTIFICATION_onMesssageChanged",
                                                "KNOTIFICATION_HistoryMessageCompletion 2"}));
    posted.clear();
    im()->deliverOfflineMessages({});
    settle();
    // An empty batch skips the history announcement but still completes, so a listener waiting for
    // the end is released.
    EXPECT_EQ(posted, std::vector<std::string>{"KNOTIFICATION_HistoryMessageCompletion 0"});
    EXPECT_EQ(DeviceDelegateHelper::sharedInstance().offlineMessageCountToFetch(), -1);
}

TEST_F(DeviceDelegateHelperTest, MediaIsNamedSafelyAndDownloaded) {
    const fs::path folder = *CommonTools::getIMSessionPictureSavePath("YS9");
    ImMessageBody image;
    image.kind = ImBodyKind::Image;
    // Only the last part of the remote path may name the file, or the download would land outside
    // the dialogue's folder.
    image.remotePath = "../../a.jpg";
    image.thumbnailRemotePath = "http://im/t/a";
    ImMessageBody video;
    video.kind = ImBodyKind::Video;
    video.remotePath = "http://im/v/b.mp4";
    video.thumbnailRemotePath = "http://im/t/b";
    im()->deliverMessage(from("YS9", image));
    im()->deliverMessage(from("YS9", video));
    im()->deliverMessage(from("YS9", ImMessageBody::textBody("文字")));
    settle();
    EXPECT_EQ(im()->pendingDownloads(), 1u);  // the picture only
    const auto call = im()->calls("download");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].message->body->localPath, (folder / "a.jpg").string());
    EXPECT_EQ(call[0].message->body->displayName, "a.jpg");
    ASSERT_TRUE(im()->answerDownload({}, pf::Bytes{'J'}));
    settle();
    EXPECT_TRUE(fs::exists(folder / "a.jpg"));
    bool stored = false;
    // Searches all the rows, so the check does not depend on the order of three messages delivered
    // together.
    for (const auto& r : rows()) stored = stored || r.strWJXZDZ == (folder / "a.jpg").string();
    EXPECT_TRUE(stored);
}

}  // namespace
