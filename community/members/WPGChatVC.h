#pragma once
// The private conversation with another member, titled with his nickname: the messages
// loaded once when the screen opens, oldest at the top, his on the left and one's own on
// the right, each time text shown once above the messages that share it; an input bar at
// the foot with the field and 发送. The bar rides on the keyboard and goes back to the foot
// when it closes; the return key only closes the keyboard.
//
// 发送 with an empty field says "内容不能为空" and sends nothing. Otherwise the text goes
// percent-escaped (UTF-8); the button is off until the reply, so one tap sends one message.
// "Send success" adds the stored message as one's own row (or the sent text, timed now,
// when the reply does not carry it), says "发送成功" and empties the field. A refusal keeps
// the text and shows the server's message ("发送失败" without one); a failed request says
// "发送失败" and keeps the text. A failed load says "网络不给力"; sending still works.
#include <memory>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/members/MessageModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screens/QRBCustomNavigationViewController.h"

namespace pf {
struct Notification;
}

class WPGChatVC : public QRBCustomNavigationViewController,
                  public pf::TableViewDataSource,
                  public pf::TableViewDelegate,
                  public pf::TextFieldDelegate {
public:
    static constexpr double kInputBarHeight = 44;
    static constexpr const char* kSendSuccess = "Send success";

    WPGChatVC() : QRBCustomNavigationViewController(ScreenBar{}) {}
    ~WPGChatVC() override;
    std::string className() const override { return "WPGChatVC"; }

    const CommunityArticleModel& caredPesonModel() const { return caredPesonModel_; }
    void setCaredPesonModel(CommunityArticleModel m) { caredPesonModel_ = std::move(m); }

    // Appends a message as a row: its time shows unless the last row's time is the same text.
    static void appendMessage(std::vector<CellFrameModel>& rows, MessageModel message, double screenWidth);

    const std::vector<CellFrameModel>& cellFrameDatas() const { return cellFrameDatas_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ImageView>& toolBar() const { return toolBar_; }
    const std::shared_ptr<pf::TextField>& textField() const { return textField_; }
    const std::shared_ptr<pf::Button>& sendButton() const { return sendButton_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRows(pf::TableView&, int) override { return static_cast<int>(cellFrameDatas_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    bool textFieldShouldReturn(pf::TextField&) override;

private:
    void buildViews() override;
    void loadTableView();
    void loadToolBar();
    void loadCaredPersonData();
    void sendMessage();
    void keyboardWillChange(const pf::Notification& n);
    void scrollToTableViewBottom();
    double screenWidth();

    CommunityArticleModel caredPesonModel_;
    std::vector<CellFrameModel> cellFrameDatas_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::ImageView> toolBar_;
    std::shared_ptr<pf::TextField> textField_;
    std::shared_ptr<pf::Button> sendButton_;
    bool keyboardManagerWasOn_ = true;
    pf::WeakHandles handles_{this};
};
