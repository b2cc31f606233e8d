#pragma once
// 图文咨询 with one doctor by instant messages: the doctor's header, the dialogue and the
// input bar with its face and picture panels.
//
// Opening asks the consultation service for the member's consultation record with the
// doctor; only a granted record (a consultation number) builds the header, the list and
// the bar (a reply without one is told as a failure), and the dialogue is then read from the store under the doctor's number, ten
// messages a page, newest page first. While older messages may be stored a spinner row
// stands at the top; a second after it comes into view the next older page is read and
// put above, the rows in view staying where they are. One older page is read at a time.
//
// Messages of this dialogue that arrive, or that the member sends, are added at the end (a
// message delivered again takes the place of its row); messages of other dialogues, and
// any before the list exists, change nothing (they are stored, so the next opening shows
// them). A row shows a time band when it is the first, the first under the spinner row, or
// more than 30 minutes after the row above it. A message whose send a kill interrupted
// reads as failed at the next start, with its offer to send it again.
//
// The member sends a text (faces as codes) or a picture from the album or camera (saved
// into the dialogue's folder scaled to 960 on its longer side, with a 90 thumbnail). A
// send answered as muted shows "您已被禁言"; another failure "发送不成功" and the service's
// words, and the row offers to send again, which moves it to the end. A long press on a
// text offers 复制. A tap on a picture opens the dialogue's pictures in the photo browser,
// fetching a received picture first ("正在获取文件"). The doctor's header and photo open
// the doctor's page, the member's photo his personal information.
//
// Timing: the delayed scroll to the end (0.3 s), the spinner row's read (1 s) and the
// animations run on the run loop's clock; every reply, completion and delay is bound to the
// screen and does nothing once it has gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/IMChatHelper.h"
#include "records/IMDialogDataBase.h"
#include "chat/IMDoctorInfoView.h"
#include "chat/IMInputFunctionView.h"
#include "doors/ConsultationDoors.h"
#include "foundation/ui/UIResponder_Custom.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/WeakHandles.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/PhotoBrowser.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class ChatViewCell;

class IMConsultDialogVC : public QRBCustomNavigationViewController,
                          public pf::ScrollViewDelegate,
                          public IMInputFunctionViewDelegate,
                          public IMDoctorInfoViewDelegate,
                          public CustomEventResponder,
                          public pf::ImagePickerControllerDelegate,
                          public pf::PhotoBrowserDataSource {
public:
    static constexpr const char* kTitle = "图文咨询";
    static constexpr const char* kRefreshMoreNotification = "KNOTIFICATION_RefreshMoreData";
    static constexpr const char* kLoadMoreIdentifier = "cellrefresscellid";
    static constexpr const char* kUnsupportedText = "[暂不支持的消息]";
    static constexpr int kResendAlertTag = 150230;
    static constexpr std::int64_t kPageSize = 10;
    static constexpr double kHeaderHeight = 70, kInputBarHeight = 50, kPanelBarHeight = 250, kLoadMoreHeight = 44;
    // Two rows more than this apart (milliseconds) get a time band.
    static constexpr std::int64_t kTimeBandGap = 1800000;

    // One row of the list: the spinner row (no message) or a message, with what the list
    // worked out for it once (the time band, the body's height, the stand-in of a kind the
    // list cannot show).
    struct Row {
        pf::ImMessagePtr message;
        std::optional<bool> showTime;
        std::optional<double> bodyHeight;
        pf::ImMessagePtr shown;
        bool isLoadMore() const { return !message; }
    };
    // The dialogue's list: the stored pages go in above (under the spinner row while older
    // ones may be stored), messages that arrive below.
    using Dialogue = PagedList<Row>;

    IMConsultDialogVC();
    ~IMConsultDialogVC() override;
    std::string className() const override { return "IMConsultDialogVC"; }

    const std::shared_ptr<QRBDoctorQuestionModel>& doctorModel() const { return doctorModel_; }
    void setDoctorModel(std::shared_ptr<QRBDoctorQuestionModel> m) { doctorModel_ = std::move(m); }
    const std::string& sessionID() const { return sessionID_; }
    void setSessionID(std::string s) { sessionID_ = std::move(s); }
    const std::string& doctorZXBH() const { return doctorZXBH_; }

    const std::vector<Row>& messageArray() const;
    // The older pages read since the first.
    std::int64_t pageIndex() const { return list_ ? list_->counted() : 0; }
    bool isPictureViewSelected() const { return isPictureViewSelected_; }
    bool isEmojiViewSelected() const { return isEmojiViewSelected_; }
    bool doctorInfoHidden() const { return doctorInfoHidden_; }
    IMDoctorInfoView* doctorInfoView() const { return doctorInfoView_.get(); }
    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }
    IMInputFunctionView* IFView() const { return IFView_.get(); }
    // Whether the row shows a time band (worked out and kept on first ask).
    bool showsTimeBand(std::size_t row);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(pf::ViewController* parent) override;

    // List.
    void scrollViewWillBeginDragging(pf::ScrollView&) override;
    void scrollViewDidEndDragging(pf::ScrollView&, bool willDecelerate) override;

    // Input bar.
    void sendMessage(IMInputFunctionView& bar, const std::string& text) override;
    void shouldShowPictures(IMInputFunctionView& bar, IMPictureChooseView& panel, bool show) override;
    void shouldShowEmoji(IMInputFunctionView& bar, IMEmojiChooseView& panel, bool show) override;
    void viewTag(IMInputFunctionView& bar, int tag) override;

    void headerClicked(IMDoctorInfoView& header, const QRBDoctorQuestionModel& doctor) override;
    void dispatchCustomEventWithName(const std::string& name, const CustomEventUserInfo& userInfo) override;
    void imagePickerDidFinishPicking(pf::ImagePickerController& picker, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController& picker) override;
    std::size_t numberOfPhotosInPhotoBrowser(pf::PhotoBrowser&) override { return photos_.size(); }
    std::shared_ptr<pf::BrowserPhoto> photoAtIndex(pf::PhotoBrowser&, std::size_t index) override;

    // The dialogue's stored pictures as files of its folder, oldest first.
    std::vector<std::string> getImageMessageLocalPath() const;
    // Saves a picture upright into the dialogue's folder (960 on its longer side, JPEG at
    // half quality) with its thumbnail (90); the picture's path, none when it could not be
    // written.
    std::optional<std::string> saveToDocument(const std::shared_ptr<pf::Image>& image);
    // The same into a folder, under a free name from `name`; safe on any thread.
    static std::optional<std::string> savePicture(const std::shared_ptr<pf::Image>& image, const std::string& folder,
                                                  const std::string& name);

private:
    void buildViews() override;
    void generateZXBH();
    void opened(const std::string& ZXBH);
    void observeMessages();
    void makeList(pf::Rect frame);
    std::shared_ptr<pf::TableViewCell> cellAt(pf::TableView& table, std::size_t i);
    double heightAt(std::size_t i);
    void rowTapped();
    // The dialogue in use for the messaging delegate: this one while the chat is open,
    // forgotten once the chat is closed (taken off its stack) or gone.
    void trackDialogue();
    void closeDialogue();
    // An arriving message.
    void recieveMessageFrom(const pf::Notification& note);
    void loadMoreMessage();
    // The page below the last one read (the newest with no page read yet), oldest first.
    Dialogue::Page readOlderPage();
    void scrollToEndSoon();
    void tableViewScrollToBottomAnimated(bool animated);
    void keyboardChange(const pf::Notification& note, bool showing);
    void openPanel(bool pictures);
    void inputViewBackToBottom();
    void setRestFrames(double barHeight, double keyboard = 0);
    double listTop() const { return doctorInfoHidden_ ? 0 : kHeaderHeight; }
    double bodyHeight(Row& row);
    pf::ImMessagePtr shownMessage(Row& row);

    void sendMessageWithContent(const std::string& text);
    void textSendCompleted(const pf::ImError& error, const pf::ImMessagePtr& message, const std::string& oldId);
    void sendMessageCompletion(const pf::Notification& note);
    void openPictureSource(int tag);
    void willaddCarema();
    void willopenPicLibrary();
    void saveGifToDocument(const std::string& referenceURL);
    void sendMediaMessage(pf::ImMessageBody body);
    void confirmResend(const pf::ImMessagePtr& message);
    void cellHandleLongPress(pf::GestureRecognizer& press);
    void copyMenuAction();
    void portraitTapped(const pf::ImMessagePtr& message);
    void imageCellBubbleViewTap(const pf::ImMessagePtr& message);
    // keepable: the browser offers to save the photo (never for a picture shown once).
    void showPhotoBrowser(const std::vector<std::string>& paths, std::size_t index, bool keepable = true);
    // A doctor's picture shown once: alone in the browser, burnt when the member closes it.
    void showOnceOnly(const pf::ImMessagePtr& message);
    void burnShownPicture();
    std::size_t getImageMessageIndex(const pf::ImMessageBody& body) const;
    std::string pictureFolder() const;

    std::shared_ptr<QRBDoctorQuestionModel> doctorModel_;
    std::string sessionID_, doctorZXBH_;
    IMDialogDataBase::PageMark pageMark_;
    IMChatHelper chatHelper_;
    std::shared_ptr<IMDoctorInfoView> doctorInfoView_;
    std::shared_ptr<Dialogue> list_;
    std::shared_ptr<IMInputFunctionView> IFView_;
    bool isPictureViewSelected_ = false, isEmojiViewSelected_ = false;
    bool doctorInfoHidden_ = false;
    double contentOffSet_ = 0;
    // The spinner row came into view since the last older page was read.
    bool loadMoreAsked_ = false;
    std::optional<std::size_t> longPressIndexPath_;
    std::vector<std::shared_ptr<pf::BrowserPhoto>> photos_;
    // The picture shown once that is in the browser now.
    pf::ImMessagePtr shownOnce_;
    bool keyboardManagerWasOn_ = true;
    bool trackingDialogue_ = false;
    pf::WeakHandles handles_{this};
};
