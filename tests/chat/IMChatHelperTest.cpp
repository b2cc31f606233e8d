/*
 * Checks the chat helper's work between client messages and stored dialogue records: converting
 * each to the other, sending, sending again and downloading. The in-process client holds a send or
 * download until the test answers it, so the row can be examined both before and after. An answer
 * takes effect once the queues are settled; it then shows in the database row, in a completion
 * notification and, for some refusals, in an alert.
 */
#include "chat/IMChatHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "records/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "records/QRBDoctorQuestionModel.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/ScreenDriver.h"

namespace {

namespace fs = std::filesystem;
using pf::ImBodyKind;

// Member HY1 is signed in, and YS9 is the doctor he talks to. Completion notifications are kept
// whole in posted, so a test can look into their user info.
class IMChatHelperTest : public pf::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
        // The member's data hold a name and no photo, which is why sent messages carry no image
        // and stored rows an empty icon.
        d.setObject(pf::Value(pf::Dict{{"XM", pf::Value("张伟")}}), "DoctorDict");
        IMGlobalInfo::sharedLoginInfo().setUserName(std::string("张伟"));
        im()->login(pf::ImLoginInfo{"HY1", "k", "t", 1, 1}, {});
        im()->answerLogin();
        im()->flush();
        doctor.setDIdStr(std::string("YS9"));
        doctor.setDNameStr(std::string("陈志明"));
        doctor.setDHeadImgStr(std::string("http://img/ys9.png"));
        doctor.setDpositionStr(std::string("主任医师"));
        for (const char* name : {IMChatHelper::kSendCompletionNotification, IMChatHelper::kDownloadCompletionNotification})
            pf::NotificationCenter::defaultCenter().addObserver(this, name, [this](const pf::Notification& n) {
                posted.push_back(n);
            });
    }
    void TearDown() override {
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        UiTest::TearDown();
    }
    std::shared_ptr<pf::InProcessInstantMessagingClient> im() { return pf::InProcessInstantMessagingClient::installed(); }
    IMChatHelper& helper() { return IMChatHelper::sharedIMChatHelper(); }
    std::vector<IMMessageObject> rows(const std::string& session = "YS9") {
        return IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(session, "HY1", 0, 50);
    }
    // Lets the client's answers reach the main queue.
    void settle() {
        im()->flush();
        drain();
    }
    std::string folder() { return *CommonTools::getIMSessionPictureSavePath("YS9"); }
    // A picture from the doctor with fixed id r1, so two messages made here stand for the same
    // stored row. The display name is the last part of the remote path.
    pf::ImMessagePtr receivedImage(const std::string& remote) {
        pf::ImMessageBody body;
        body.kind = ImBodyKind::Image;
        body.thumbnailRemotePath = "http://im/thumb/1";
        body.remotePath = remote;
        body.displayName = fs::path(remote).filename().string();
        auto m = pf::InProcessInstantMessagingClient::incoming("YS9", "HY1", body);
        m->messageId = "r1";
        m->timestamp = "1465956000000";
        m->state = pf::ImMessageState::Received;
        return m;
    }

    QRBDoctorQuestionModel doctor;
    std::vector<pf::Notification> posted;
};

TEST_F(IMChatHelperTest, ClientMessagesBecomeRecordsByDirectionAndKind) {
    // Whichever way a message goes, the record keeps the member in HYBH and the doctor in
    // toUserID; the direction is told by from alone.
    const IMMessageObject image = helper().clientMessageToIMMessageObject(*receivedImage("http://im/big/1.jpg"));
    EXPECT_EQ(image.type, IMMessageTypeImage);
    EXPECT_EQ(image.from, IMMessageFromOther);
    EXPECT_EQ(image.toUserID, "YS9");
    EXPECT_EQ(image.HYBH, "HY1");
    EXPECT_EQ(image.strName, "YS9");
    // With nothing downloaded yet, the address field holds the thumbnail's remote address, and the
    // full picture's goes to bigImageUrl.
    EXPECT_EQ(image.strWJXZDZ, "http://im/thumb/1");
    EXPECT_EQ(image.bigImageUrl, "http://im/big/1.jpg");
    // State codes as these tests show them: "2" received, "1" sending, "0" sent and "-1" failed.
    EXPECT_EQ(image.msgSendState, "2");
    EXPECT_EQ(image.strTime, "1465956000000");

    auto own = pf::ImMessage::make("YS9", pf::ImMessageBody::textBody("你好"));
    own->from = "HY1";
    const IMMessageObject text = helper().clientMessageToIMMessageObject(*own);
    EXPECT_EQ(text.from, IMMessageFromMe);
    EXPECT_EQ(text.HYBH, "HY1");
    EXPECT_EQ(text.toUserID, "YS9");
    EXPECT_EQ(text.strName, "张伟");
    EXPECT_EQ(text.strContent, "你好");
    EXPECT_EQ(text.msgSendState, "1");

    pf::ImMessageBody voice;
    voice.kind = ImBodyKind::Voice;
    voice.text = "not taken";
    EXPECT_EQ(helper().clientMessageToIMMessageObject(*pf::ImMessage::make("YS9", voice)).type, IMMessageTypeVoice);
    pf::ImMessageBody call;
    call.kind = ImBodyKind::Call;
    call.text = "not taken";
    const auto callRecord = helper().clientMessageToIMMessageObject(*pf::ImMessage::make("YS9", call));
    // A call has no record type of its own and falls back to text, with its text left out.
    EXPECT_EQ(callRecord.type, IMMessageTypeText);
    EXPECT_EQ(callRecord.strContent, "");
}

TEST_F(IMChatHelperTest, RecordsBecomeClientMessages) {
    IMMessageObject r;
    r.sessionId = "YS9";
    r.HYBH = "HY1";
    r.toUserID = "YS9";
    r.from = IMMessageFromOther;
    r.msgID = "m1";
    r.msgSendState = "-1";
    r.type = IMMessageTypeImage;
    r.strWJXZDZ = "http://im/thumb/1";
    r.bigImageUrl = "http://im/big/1.jpg";
    // An http address is taken as the thumbnail's remote path. The direction is turned back into
    // sender and receiver: a record from the other side goes from YS9 to HY1.
    auto remote = helper().imMessageObjectToClientMessage(r);
    EXPECT_EQ(remote->from, "YS9");
    EXPECT_EQ(remote->to, "HY1");
    EXPECT_EQ(remote->state, pf::ImMessageState::Failed);
    ASSERT_TRUE(remote->body);
    EXPECT_EQ(remote->body->thumbnailRemotePath, "http://im/thumb/1");
    EXPECT_EQ(remote->body->remotePath, "http://im/big/1.jpg");

    // A local path from another installation's folders finds the file in this dialogue's folder.
    r.strWJXZDZ = "/old/home/Documents/YS9HY1/p.jpg";
    auto local = helper().imMessageObjectToClientMessage(r);
    ASSERT_TRUE(local->body);
    // Only the file name of the old path is used, joined to the present folder. The file is not
    // created here, so the path is set without the file being there.
    EXPECT_EQ(local->body->localPath, (fs::path(folder()) / "p.jpg").string());
    EXPECT_EQ(local->body->displayName, "p.jpg");

    r.strWJXZDZ = "";
    // A picture without an address gives a message without a body, and so does a voice record even
    // with a path. Callers must check the body before using it.
    EXPECT_FALSE(helper().imMessageObjectToClientMessage(r)->body);
    r.type = IMMessageTypeVoice;
    r.strWJXZDZ = "/x/v.amr";
    EXPECT_FALSE(helper().imMessageObjectToClientMessage(r)->body);
    r.type = IMMessageTypeText;
    r.from = IMMessageFromMe;
    r.strContent = "好的";
    const auto list = helper().imMessageObjectsArrayToClientMessageArray({r, r});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->from, "HY1");
    EXPECT_EQ(list[1]->body->text, "好的");
}

TEST_F(IMChatHelperTest, APictureIsStoredSendingAndThenSent) {
    // The row is written with state "1" before the service answers, so the picture shows in the
    // dialogue while it is being sent.
    auto sent = helper().sendMediaMessage(pf::ImMessageBody::imageBody("/docs/YS9HY1/p.jpg", "p.jpg"), "YS9", "ZX5", doctor);
    // A member without a photo sends the name only.
    EXPECT_EQ(pf::Json::parse(sent->userData.value_or(""))->text("name"), "张伟");
    EXPECT_FALSE(pf::Json::parse(sent->userData.value_or(""))->get("image"));
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].type, IMMessageTypeImage);
    EXPECT_EQ(stored[0].from, IMMessageFromMe);
    EXPECT_EQ(stored[0].msgSendState, "1");
    EXPECT_EQ(stored[0].strName, "张伟");
    EXPECT_EQ(stored[0].strIcon, "");
    EXPECT_EQ(stored[0].ZXBH, "ZX5");
    EXPECT_EQ(stored[0].strWJXZDZ, "/docs/YS9HY1/p.jpg");
    EXPECT_EQ(IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH("HY1")[0].doctorName, "陈志明");

    ASSERT_TRUE(im()->answerSend({}, "svc-1"));
    settle();
    stored = rows();
    EXPECT_EQ(stored[0].msgSendState, "0");
    // The service's id replaces the local one on the row, so later lookups must use the new id.
    EXPECT_EQ(stored[0].msgID, "svc-1");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "KNOTIFICATION_SendMessageCompletion");
    EXPECT_FALSE(pf::test::visibleDialog());
}

TEST_F(IMChatHelperTest, RefusedSendsAlertAndStillFailTheRow) {
    struct Case {
        int code;
        std::string description;
        std::optional<std::string> alert;
    };
    // The first two codes give the same fixed text whatever the service says, 170001 shows the
    // service's own description, and any other code, here 500, fails without an alert.
    const Case cases[] = {{580010, "silenced", "您已被禁言"},
                          {560073, "silenced", "您已被禁言"},
                          {170001, "对方不在线", "对方不在线"},
                          {500, "busy", std::nullopt}};
    for (const Case& c : cases) {
        // Cleared for each case, since exactly one completion is expected per send. The rows are
        // not cleared and pile up over the cases.
        posted.clear();
        auto sent = helper().sendMediaMessage(pf::ImMessageBody::imageBody("/p.jpg", "p.jpg"), "YS9", "ZX5", doctor);
        ASSERT_TRUE(im()->answerSend(pf::ImError{c.code, c.description}));
        settle();
        EXPECT_EQ(pf::test::dialogMessage(), c.alert) << c.code;
        if (c.alert) {
            EXPECT_EQ(pf::test::dialogButtonTitles(), std::vector<std::string>{"确定"});
            // The alert must be closed, or the last case, which expects none, would find the one
            // before it.
            EXPECT_TRUE(pf::test::tapDialogButton("确定"));
        }
        // Sent at the same moment: the row is found by its id.
        const auto all = rows();
        auto row = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.msgID == sent->messageId; });
        ASSERT_NE(row, all.end()) << c.code;
        // The row fails with or without an alert, so the member can see which message did not go
        // out.
        EXPECT_EQ(row->msgSendState, "-1") << c.code;
        ASSERT_EQ(posted.size(), 1u) << c.code;
        // The failure travels in the user info under kerrorkey, as a dictionary holding the code.
        EXPECT_EQ(posted[0].userInfo.get("kerrorkey")->get("code")->intValue(), c.code);
    }
}

// Sending again reuses the failed row: its id changes from old-1 to svc-2 and its state from "-1"
// to "0", and no second row appears. The text and the time of the message are renewed at once,
// before any answer.
TEST_F(IMChatHelperTest, AResendRenamesTheRowAndConvertsOldEmoji) {
    IMMessageObject failed;
    failed.sessionId = failed.toUserID = "YS9";
    failed.HYBH = "HY1";
    failed.msgID = "old-1";
    failed.msgSendState = "-1";
    failed.strContent = "谢谢\xEE\x80\xA2";  // U+E022, the old heart
    failed.strTime = "1465950000000";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(failed));
    auto again = helper().imMessageObjectToClientMessage(failed);
    helper().resendMessage(again);
    EXPECT_EQ(again->body->text, "谢谢\xE2\x9D\xA4");
    EXPECT_NE(again->timestamp, failed.strTime);
    EXPECT_EQ(rows()[0].msgID, "old-1");  // nothing stored before the answer
    ASSERT_TRUE(im()->answerSend({}, "svc-2"));
    settle();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].msgID, "svc-2");
    EXPECT_EQ(rows()[0].msgSendState, "0");
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(IMChatHelperTest, DownloadsLandInTheDialogueFolderWithoutOverwriting) {
    auto first = receivedImage("http://im/big/x.jpg");
    // The download updates a row found in the database, so the message has to be stored first.
    helper().addNewClientMessageToDataBaseClientmessage(*first, "YS9", "YS9", doctor);
    // Takes the name x.jpg beforehand, so the download has to choose x-1.jpg. The content is read
    // back at the end to show that the older file was left alone.
    std::ofstream(fs::path(folder()) / "x.jpg") << "kept";
    std::optional<pf::ImError> heard;
    helper().downloadMediaMessage(first, [&](const pf::ImError& e, const pf::ImMessagePtr&) { heard = e; });
    // The target path is fixed when the download starts, before any bytes arrive.
    EXPECT_EQ(first->body->localPath, (fs::path(folder()) / "x-1.jpg").string());
    ASSERT_TRUE(im()->answerDownload({}, pf::Bytes{'J', 'P', 'G'}));
    settle();
    ASSERT_TRUE(heard && heard->ok());
    // On success the row's address changes from the remote thumbnail to the local file.
    EXPECT_EQ(rows()[0].strWJXZDZ, (fs::path(folder()) / "x-1.jpg").string());
    std::ifstream kept(fs::path(folder()) / "x.jpg");
    std::string old;
    kept >> old;
    EXPECT_EQ(old, "kept");
    EXPECT_EQ(posted.back().name, "KNOTIFICATION_DownloadMessageCompletion");

    // A remote path climbing out of the folder still lands inside it.
    auto climbing = receivedImage("../../a.jpg");
    // Both the remote path and the display name climb, so neither can be used as it stands. No
    // a.jpg exists in the folder yet, so the name gets no number.
    climbing->body->displayName = "../../a.jpg";
    helper().downloadMediaMessage(climbing);
    EXPECT_EQ(climbing->body->localPath, (fs::path(folder()) / "a.jpg").string());

    // A failed download empties the stored address.
    ASSERT_TRUE(im()->answerDownload(pf::ImError{404, "gone"}));
    settle();
    EXPECT_EQ(climbing->body->localPath, "");
    // This message shares id r1 with the first one, so its failure clears the address that the
    // earlier download had stored.
    EXPECT_EQ(rows()[0].strWJXZDZ, "");
}

}  // namespace
