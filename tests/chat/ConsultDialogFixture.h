#pragma once
// The chat with a doctor's tests: a signed-in member whose messaging client of a new start
// is signed in, the consultation service answering the opening, a stored dialogue by turns,
// and what a finger does on the chat's rows, bar and panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatViewImageCell.h"
#include "chat/ChatViewTextCell.h"
#include "chat/DeviceDelegateHelper.h"
#include "chat/IMConsultDialogVC.h"
#include "chat/IMGlobalInfo.h"
#include "foundation/ui/CommonTools.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/ui/components/PhotoBrowser.h"
#include "records/IMDialogDataBase.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenTest.h"

namespace chattest {

class ConsultDialogTest : public pf::test::ScreenTest {
protected:
    using Client = pf::InProcessInstantMessagingClient;
    static constexpr const char* kWebApi = "InterFace/WebService/WebApi.aspx";
    static constexpr const char* kMember = "HY1";
    static constexpr const char* kDoctor = "D3";
    static constexpr std::int64_t kStart = 1465956000000;  // a stored dialogue's first message

    static std::string openingReply(int returnSuccess, const std::string& message, const std::string& value) {
        return pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(returnSuccess)},
                                                  {"ReturnMsg", pf::Value(message)},
                                                  {"ReturnValue", pf::Value(value)}}));
    }
    // The photo browser in front, showing one picture alone, once its file is decoded (off the
    // main thread); null when it is not so.
    pf::PhotoBrowser* browserShowingOnePicture() {
        if (pf::driver::navigationStackClassNames(window()).back() != "PhotoBrowser") return nullptr;
        auto* browser = dynamic_cast<pf::PhotoBrowser*>(pf::driver::visibleController(window()));
        if (!browser || browser->positionText() != "1 / 1" || !browser->pageImageView(0)) return nullptr;
        if (!waitFor([&] { return browser->pageImageView(0)->image() != nullptr; })) return nullptr;
        return browser;
    }
    void SetUp() override {
        pf::test::ScreenTest::SetUp();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(kMember)}, {"XM", pf::Value("张伟")}});
        IMGlobalInfo::sharedLoginInfo().setIsAutoLogin(true);
        IMGlobalInfo::sharedLoginInfo().setUserName(std::string("张伟"));
        startMessaging();
        answerOpening(0, "成功", "Z9");
    }
    // The messaging client of a new start, signed in: the service knows the member as the
    // sender of what he sends.
    void startMessaging() {
        if (client) client->setDelegate(nullptr);
        pf::InstantMessagingClient::resetForTesting();
        client = Client::installed();
        client->setDelegate(&DeviceDelegateHelper::sharedInstance());
        client->login(pf::ImLoginInfo{kMember, "", "", 1, 1}, [](const pf::ImError&) {});
        client->answerLogin();
        client->flush();
    }
    void TearDown() override {
        client->setDelegate(nullptr);
        screen.reset();
        pf::test::ScreenTest::TearDown();
    }
    void answerOpening(int returnSuccess, const std::string& message, const std::string& value, double delay = 0) {
        op.onJson(kWebApi, openingReply(returnSuccess, message, value), 200, delay);
    }
    static std::shared_ptr<QRBDoctorQuestionModel> doctor() {
        auto d = std::make_shared<QRBDoctorQuestionModel>();
        d->setDIdStr(std::string(kDoctor));
        d->setDNameStr(std::string("陈志明"));
        d->setDAddressStr(std::string("浙江省人民医院"));
        d->setDDoctorType(std::string("心血管内科"));
        d->setDpositionStr(std::string("副主任医师"));
        return d;
    }
    // Texts of the dialogue, one every `gap` milliseconds from kStart, the doctor's and the
    // member's by turns; "消息0" is the oldest.
    static void storeTexts(int count, std::int64_t gap = 60000, const std::string& session = kDoctor) {
        auto store = IMDialogDataBase::shareIMDialogDataBase();
        for (int i = 0; i < count; ++i) {
            IMMessageObject r;
            r.sessionId = session;
            r.HYBH = kMember;
            r.toUserID = session;
            r.msgID = session + "-" + std::to_string(i);
            r.strTime = std::to_string(kStart + gap * i);
            r.strContent = "消息" + std::to_string(i);
            r.from = i % 2 ? IMMessageFromMe : IMMessageFromOther;
            r.msgSendState = i % 2 ? "0" : "2";
            store->addItemWithModel(r);
        }
    }
    static void freshStore() {
        IMDialogDataBase::resetForTesting();
        std::filesystem::remove(pf::AppHome::documents() / "dialogue.db");
    }
    void open(const std::string& sessionID = {}) {
        screen = std::make_shared<IMConsultDialogVC>();
        screen->setDoctorModel(doctor());
        if (!sessionID.empty()) screen->setSessionID(sessionID);
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        waitFor([&] { return screen->tableView() != nullptr || !lastToast().empty(); }, 3);
        drain();
        window().layoutIfNeeded();
        advance(0.3);
    }
    std::vector<std::string> rowTexts() {
        std::vector<std::string> texts;
        for (const auto& row : screen->messageArray())
            texts.push_back(row.isLoadMore() ? "<more>" : row.message->body->text);
        return texts;
    }
    // The list to its very top, as a finger drags it down.
    // The chat opened, then the doctor's picture to be seen once arrives live; the picture
    // itself comes with it when given.
    void openWithReadOnce(const std::string& messageId, std::optional<pf::Bytes> picture) {
        pf::ImMessageBody body;
        body.kind = pf::ImBodyKind::Image;
        body.thumbnailRemotePath = server.baseUrl() + "thumb/once.png";
        body.remotePath = server.baseUrl() + "big/once.png";
        body.displayName = "once.png";
        auto once = Client::incoming(kDoctor, kMember, body);
        once->messageId = messageId;
        once->extraData = R"({"fireMessage":"1"})";
        open();
        client->deliverMessage(once);
        client->flush();
        drain();
        ASSERT_TRUE(picture ? client->answerDownload({}, *picture) : client->answerDownload(pf::ImError{404, "gone"}));
        client->flush();
        drain();
    }
    void dragToTop() {
        auto& table = *screen->tableView();
        pf::driver::dragScroll(table, pf::Point{0, table.contentOffset().y + 200});
        advance(1);
        window().layoutIfNeeded();
    }
    ChatViewCell* cellAt(int row) {
        auto& table = *screen->tableView();
        // A finger brings the row to the middle, as far as the list goes.
        const pf::Rect r = table.rectForRowAtIndexPath(pf::IndexPath{0, row});
        const double to = std::clamp(r.y() + r.height() / 2 - table.bounds().height() / 2, table.minimumContentOffset().y,
                                     table.maximumContentOffset().y);
        if (to != table.contentOffset().y) pf::driver::dragScroll(table, pf::Point{0, table.contentOffset().y - to});
        window().layoutIfNeeded();
        return dynamic_cast<ChatViewCell*>(table.cellForRowAtIndexPath(pf::IndexPath{0, row}).get());
    }
    void typeAndSend(const std::string& text) {
        auto* bar = screen->IFView();
        ASSERT_TRUE(pf::driver::type(*bar->TextViewInput(), text));
        ASSERT_TRUE(pf::driver::tap(*bar->btnSendMessage()));
        drain();
    }
    void answerSend(const pf::ImError& error, const std::string& id = "svc-1") {
        ASSERT_TRUE(client->answerSend(error, id));
        client->flush();
        drain();
    }
    void tapPictureItem(const std::string& title) {
        if (!screen->IFView()->picturesShown()) {
            ASSERT_TRUE(pf::driver::tap(*screen->IFView()->btnAddPic()));
        }
        advance(1);
        window().layoutIfNeeded();
        auto* tile = pf::driver::findByTag(*screen->IFView(), title == "图片" ? IMPictureChooseView::kAlbumTag
                                                                             : IMPictureChooseView::kCameraTag);
        ASSERT_TRUE(tile);
        ASSERT_TRUE(pf::driver::tap(*tile));
        drain();
    }
    std::vector<std::string> folderFiles(const std::string& suffix) {
        std::vector<std::string> names;
        const auto folder = CommonTools::getIMSessionPictureSavePath(kDoctor);
        for (const auto& e : std::filesystem::directory_iterator(*folder)) {
            const std::string name = e.path().filename().string();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(e.path().string());
        }
        return names;
    }

    std::shared_ptr<Client> client;
    std::shared_ptr<IMConsultDialogVC> screen;
};

}  // namespace chattest
