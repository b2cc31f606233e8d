/*
 * Turns client messages into stored rows and back, and carries sends and downloads from the call
 * to their outcome. A new picture message is handed to the client first and stored second, so that
 * its row can carry the id the send gives it. The client's answers move to the main queue, where
 * the row is updated before the notification is posted, so an observer that reads the store finds
 * the new state. The helper keeps no data of its own; what caller, client and completion share is
 * the message object itself.
 */
#include "chat/IMChatHelper.h"

#include <filesystem>

#include "chat/EmojiConvertor.h"
#include "records/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "doors/ConsultationDoors.h"
#include "foundation/SafeFileName.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/Date.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertView.h"

namespace {

// The stored form of a state is the enum's number in decimal, so the value 2 becomes "2".
// imMessageObjectToClientMessage parses it back and accepts only -1 to 2; a state added outside
// that range would come back as 0 unless the check there grows too.
std::string stateText(pf::ImMessageState state) { return std::to_string(static_cast<int>(state)); }

void showAlert(const std::string& message) {
    auto alert = pf::AlertView::create(std::nullopt, message, nullptr, std::string("确定"));
    alert->show();
}

// The alerts of a refused send: silenced members, and the service's own words for 170001.
void alertForSendError(const pf::ImError& error) {
    // The silenced codes are tested first and get a fixed text. A failure with any code other than
    // these and 170001 raises no alert here; it is still seen through the row's state and the
    // posted notification.
    if (IMChatHelper::isMutedCode(error.code)) showAlert("您已被禁言");
    else if (error.code == 170001) showAlert(error.description);
}

}  // namespace

// Observers read these keys by name, the chat screen among them, so the keys must stay in step
// with it. Without a message "kmessagekey" is an empty dictionary, and "localPath" is there only
// when the message has a body. Code and state travel as 64-bit integers, not as text.
pf::Value IMChatHelper::completionInfo(const pf::ImError& error, const pf::ImMessagePtr& message) {
    pf::Dict m;
    if (message) {
        m.set("msgID", pf::Value(message->messageId));
        m.set("sessionId", pf::Value(message->sessionId));
        m.set("state", pf::Value(static_cast<std::int64_t>(message->state)));
        if (message->body) m.set("localPath", pf::Value(message->body->localPath));
    }
    pf::Dict e;
    e.set("code", pf::Value(static_cast<std::int64_t>(error.code)));
    e.set("description", pf::Value(error.description));
    pf::Dict info;
    info.set("kerrorkey", pf::Value(std::move(e)));
    info.set("kmessagekey", pf::Value(std::move(m)));
    return pf::Value(std::move(info));
}

namespace {

// The record's fields are plain strings, so a missing value is stored as an empty one.
std::string text(const std::optional<std::string>& t) { return t.value_or(""); }

}  // namespace

// The fraction below a millisecond is cut off, not rounded: 12.3457 seconds since 1970 gives
// "12345".
std::string IMChatHelper::nowMillis() {
    return std::to_string(static_cast<long long>(pf::Date::now().timeIntervalSince1970() * 1000.0));
}

IMChatHelper& IMChatHelper::sharedIMChatHelper() {
    static IMChatHelper helper;
    return helper;
}

// Direction is decided by comparing the sender with the signed-in member's number; with nobody
// signed in, each message counts as the other side's. toUserID is the other party whichever way
// the message went and HYBH the member's side: for member 7 and doctor 9, both 7 to 9 and 9 to 7
// give toUserID 9 and HYBH 7.
IMMessageObject IMChatHelper::clientMessageToIMMessageObject(const pf::ImMessage& message) const {
    IMMessageObject r;
    const auto member = SignedInAccount::memberNumber();
    if (member && message.from == *member) {
        r.from = IMMessageFromMe;
        r.toUserID = message.to;
        r.HYBH = message.from;
        r.strName = text(SignedInMember::stored().name);
    } else {
        r.from = IMMessageFromOther;
        r.toUserID = message.from;
        r.HYBH = message.to;
        r.strName = message.from;
    }
    r.msgID = message.messageId;
    r.sessionId = message.sessionId;
    r.strTime = text(message.timestamp);
    r.msgSendState = stateText(message.state);
    r.extraData = text(message.extraData);
    // A message without a body still makes a row, with its ids, time and state but no content.
    if (!message.body) return r;
    const pf::ImMessageBody& body = *message.body;
    switch (body.kind) {
        case pf::ImBodyKind::Image:
            r.type = IMMessageTypeImage;
            // strWJXZDZ holds one place for the picture: the thumbnail's remote address first,
            // then overwritten by the local path when there is one. The full picture's address is
            // kept only together with a thumbnail address.
            if (!body.thumbnailRemotePath.empty()) {
                r.strWJXZDZ = body.thumbnailRemotePath;
                r.bigImageUrl = body.remotePath;
            }
            if (!body.localPath.empty()) r.strWJXZDZ = body.localPath;
            break;
        case pf::ImBodyKind::Voice: r.type = IMMessageTypeVoice; break;
        case pf::ImBodyKind::Text: r.strContent = body.text; break;
        default: break;
    }
    return r;
}

// The reverse of clientMessageToIMMessageObject: sender and receiver are put back from toUserID
// and HYBH by the stored direction. A record that is neither text nor a picture with a path comes
// back without a body, so users of the result must test for one.
pf::ImMessagePtr IMChatHelper::imMessageObjectToClientMessage(const IMMessageObject& r) const {
    auto m = std::make_shared<pf::ImMessage>();
    m->from = r.from != IMMessageFromMe ? r.toUserID : r.HYBH;
    m->to = r.from != IMMessageFromMe ? r.HYBH : r.toUserID;
    m->messageId = r.msgID;
    m->sessionId = r.sessionId;
    int state = 0;
    // Text that is no number, or one too large for an int, makes stoi throw and gives 0. A number
    // outside -1 to 2 also becomes 0, so "7" gives 0 while "2" stays 2, and the cast yields only
    // values in that range.
    try {
        state = std::stoi(r.msgSendState);
    } catch (...) {
        state = 0;
    }
    m->state = static_cast<pf::ImMessageState>(state < -1 || state > 2 ? 0 : state);
    m->timestamp = r.strTime;
    if (!r.extraData.empty()) m->extraData = r.extraData;
    if (r.type == IMMessageTypeText) {
        m->body = pf::ImMessageBody::textBody(r.strContent);
    } else if (r.type == IMMessageTypeImage && r.strWJXZDZ.rfind("http", 0) == 0) {
        pf::ImMessageBody body;
        body.kind = pf::ImBodyKind::Image;
        body.thumbnailRemotePath = r.strWJXZDZ;
        body.remotePath = r.bigImageUrl;
        m->body = body;
    } else if (r.type == IMMessageTypeImage && !r.strWJXZDZ.empty()) {
        // Only the file name counts: the picture is found in the dialogue's folder wherever
        // the application's folders lie now.
        const std::string name = std::filesystem::path(r.strWJXZDZ).filename().string();
        const auto folder = CommonTools::getIMSessionPictureSavePath(r.sessionId);
        const auto file = folder ? SafeFileName::pathInFolder(*folder, name) : std::nullopt;
        // When the folder or the name is refused, the body keeps the display name but has an empty
        // local path.
        m->body = pf::ImMessageBody::imageBody(file ? file->string() : std::string(), name);
    }
    return m;
}

// Gives one message for each record in the same order; the chat screen relies on that when it
// turns a page round.
std::vector<pf::ImMessagePtr> IMChatHelper::imMessageObjectsArrayToClientMessageArray(
    const std::vector<IMMessageObject>& records) const {
    std::vector<pf::ImMessagePtr> list;
    list.reserve(records.size());
    for (const auto& r : records) list.push_back(imMessageObjectToClientMessage(r));
    return list;
}

void IMChatHelper::addNewClientMessageToDataBaseClientmessage(const pf::ImMessage& message,
                                                             const std::string& /*sessionId*/,
                                                             const std::string& doctorZXBH,
                                                             const QRBDoctorQuestionModel& doctor) {
    // The row is filed under the message's own sessionId; the separate session argument is not
    // used. For a doctor's message the conversion has put the sender's account number into
    // strName, which the doctor's name replaces below.
    IMMessageObject r = clientMessageToIMMessageObject(message);
    r.ZXBH = doctorZXBH;
    r.doctorID = text(doctor.dIdStr());
    r.doctorName = text(doctor.dNameStr());
    r.doctorKeshi = text(doctor.dDoctorType());
    r.doctorHospital = text(doctor.dAddressStr());
    r.doctorZhicheng = text(doctor.dpositionStr());
    r.doctorImageURL = text(doctor.dHeadImgStr());
    if (r.from == IMMessageFromOther) {
        r.strIcon = text(doctor.dHeadImgStr());
        r.strName = text(doctor.dNameStr());
    }
    if (auto store = IMDialogDataBase::shareIMDialogDataBase()) store->addItemWithModel(r);
}

pf::ImMessagePtr IMChatHelper::sendMediaMessage(pf::ImMessageBody body, const std::string& to,
                                                const std::string& doctorZXBH, const QRBDoctorQuestionModel& doctor) {
    // Without a client the message is returned unsent and unstored, but never null. With one, the
    // send comes before the store because the row needs the id the send gives. Called on the main
    // queue, this method has stored the row before the completion block can run there and look for
    // it.
    auto message = pf::ImMessage::make(to, std::move(body));
    const auto& info = IMGlobalInfo::sharedLoginInfo();
    pf::Dict user;
    if (info.userIcon()) user.set("image", pf::Value(*info.userIcon()));
    if (info.userName()) user.set("name", pf::Value(*info.userName()));
    message->userData = pf::Json::write(pf::Value(std::move(user)));
    message->timestamp = nowMillis();
    auto client = pf::InstantMessagingClient::shared();
    if (!client) return message;
    send(*client, message);
    addNewClientMessageToDataBaseClientmessage(*message, message->sessionId, doctorZXBH, doctor);
    return message;
}

// Only a text body goes through the emoji conversion; other bodies are sent as they are. The same
// message object is sent again, so whoever shows it sees the new time and, later, the new state.
void IMChatHelper::resendMessage(const pf::ImMessagePtr& message) {
    auto client = pf::InstantMessagingClient::shared();
    if (!message || !client) return;
    if (message->body && message->body->kind == pf::ImBodyKind::Text)
        message->body->text = EmojiConvertor::sharedInstance().convertEmojiSoftbankToUnicode(message->body->text).value_or("");
    message->timestamp = nowMillis();
    send(*client, message);
}

void IMChatHelper::send(pf::InstantMessagingClient& client, const pf::ImMessagePtr& message) {
    // The stored row carries the id the message has before the send (a resend) or the one
    // the send call gives it (a first send); the completion moves the row to the id and
    // state the message ends with.
    const std::string sessionId = message->sessionId;
    // The old id is copied before the call, because the completion gets the message with the id it
    // ends with. The given id is known only once sendMessage returns; it is read inside the
    // main-queue block, which runs after that return when the send was started on the main queue.
    auto oldId = std::make_shared<std::string>(message->messageId);
    auto given = std::make_shared<std::string>();
    const bool resend = !message->messageId.empty();
    *given = client.sendMessage(message, [sessionId, oldId, given, resend](const pf::ImError& error,
                                                                           const pf::ImMessagePtr& done) {
        pf::dispatchMainAsync([error, done, sessionId, oldId, given, resend] {
            const std::string rowId = resend ? *oldId : *given;
            sharedIMChatHelper().sendCompleted(error, done, sessionId, rowId);
        });
    });
}

// Expects a message, as the row's new id and state are read from it. A failed send updates the row
// too, so the failure outlives the screen.
void IMChatHelper::sendCompleted(const pf::ImError& error, const pf::ImMessagePtr& message,
                                 const std::string& sessionId, const std::string& oldId) {
    if (!error.ok()) alertForSendError(error);
    if (auto store = IMDialogDataBase::shareIMDialogDataBase())
        store->updateMessageSendState(stateText(message->state), sessionId, message->messageId, oldId);
    pf::NotificationCenter::defaultCenter().post(kSendCompletionNotification, nullptr, completionInfo(error, message));
}

// Does nothing, and calls no completion, without a message, a body or a client. The target path is
// written into the shared message before the download starts; a failure clears it again, in the
// message and in the row, so that no path is left to a file that never came.
void IMChatHelper::downloadMediaMessage(const pf::ImMessagePtr& message, DownloadCompletion completion) {
    auto client = pf::InstantMessagingClient::shared();
    if (!message || !message->body || !client) return;
    const auto folder = CommonTools::getIMSessionPictureSavePath(message->sessionId);
    const auto file = folder ? freeFilePath(*folder, message->body->displayName) : std::nullopt;
    message->body->localPath = file.value_or("");
    const std::string msgId = message->messageId;
    const std::string sessionId = message->sessionId;
    auto finished = [completion = std::move(completion), msgId, sessionId](const pf::ImError& error,
                                                                          const pf::ImMessagePtr& done) {
        pf::dispatchMainAsync([completion, msgId, sessionId, error, done] {
            auto& body = *done->body;
            if (!error.ok()) body.localPath.clear();
            if (auto store = IMDialogDataBase::shareIMDialogDataBase())
                store->updateMessageLocalPath(msgId, body.localPath, std::to_string(body.downloadStatus), sessionId);
            if (completion) completion(error, done);
            pf::NotificationCenter::defaultCenter().post(kDownloadCompletionNotification, nullptr, completionInfo(error, done));
        });
    };
    // The same completion is used, so the row, the caller and the observers learn of this failure
    // as of a failed download, and still only after this method has returned.
    if (!file) {
        // No safe place for the file: the download fails here without asking the service.
        finished(pf::ImError{400, "no file name"}, message);
        return;
    }
    client->downloadMedia(message, std::move(finished));
}

// The order of the ids differs from the store's: here the message id comes before the session id,
// there after it. All are strings, so the compiler would not notice a swap.
void IMChatHelper::updateMessageObjectSendState(const std::string& state, const std::string& messageId,
                                                const std::string& sessionId, const std::string& oldId) {
    if (auto store = IMDialogDataBase::shareIMDialogDataBase())
        store->updateMessageSendState(state, sessionId, messageId, oldId);
}

// With x.jpg and x-1.jpg in the folder, "a/b/x.jpg" gives x-2.jpg: n runs 0, 1, 2 and the number
// goes between stem and extension. After 10000 taken names the answer is nothing. The name is not
// reserved, so the file should be written before the next name is asked for.
std::optional<std::string> IMChatHelper::freeFilePath(const std::string& folder, const std::string& path) {
    const auto name = SafeFileName::sanitize(std::filesystem::path(path).filename().string());
    if (!name || name->empty()) return std::nullopt;
    const std::filesystem::path plain(*name);
    const std::string stem = plain.stem().string();
    const std::string extension = plain.extension().string();
    std::error_code ec;
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = n == 0 ? *name : stem + "-" + std::to_string(n) + extension;
        const auto file = SafeFileName::pathInFolder(folder, candidate);
        if (!file) return std::nullopt;
        if (!std::filesystem::exists(*file, ec)) return file->string();
    }
    return std::nullopt;
}
