#pragma once
// The row of one consultation with a doctor, on a white card: the doctor's photo (a circle),
// a heading, a time at the right, two lines of text and, for a web picture-text
// consultation, the badge "未评价" / "已评价". Filled one of three ways:
//   - loadDataWithModel: a web consultation of my consultations: the doctor's name, the
//     server's time text, the latest message ("[图片]" when its kind HFLB is 0) and the badge;
//   - loadMessageModel: a dialogue of my consultations: the latest message (faces drawn), the
//     local time, and the line "department | name title";
//   - loadDialogueModel: a dialogue of the report home: the doctor's name, the local time and
//     the latest message (faces drawn).
// A latest message that is a picture reads "[图片]". The photo loads with "women.jpg" while it
// loads and when it fails.
//
// A long press (once, when it is recognised) asks the owner to delete the row: a web
// consultation through the delegate, a dialogue of my consultations through the handler
// given with deleteIMMessageIndexPathRow; a report-home row ignores it. The cell deletes
// nothing itself.
#include <functional>
#include <memory>
#include <string>

#include "records/IMMessageObject.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class DeleteCommunicateCellDelegate {
public:
    virtual ~DeleteCommunicateCellDelegate() = default;
    virtual void deleteCommunicateWithModel(const QRBDoctorQuestionModel& model, const pf::IndexPath& indexPath) {
        (void)model;
        (void)indexPath;
    }
};

class QDCommunicateTableViewCell : public pf::TableViewCell {
public:
    // The reuse identifier of the report home's dialogue rows.
    static constexpr const char* kDialogueIdentifier = "dialogue_CELL_ID";
    static constexpr double kRowHeight = 70;
    static constexpr const char* kPictureText = "[图片]";

    QDCommunicateTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDCommunicateTableViewCell"; }

    void loadDataWithModel(std::shared_ptr<QRBDoctorQuestionModel> model, const pf::IndexPath& indexPath);
    void loadMessageModel(const IMMessageObject& dialogue);
    void loadDialogueModel(const IMMessageObject& dialogue);
    void deleteIMMessageIndexPathRow(int row, std::function<void(int)> block);

    void setDelegate(DeleteCommunicateCellDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<DeleteCommunicateCellDelegate> d) { delegate_.set(std::move(d)); }
    pf::View* totalView() const { return totalView_.get(); }
    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }
    pf::Label* questionLabel() const { return questionLabel_.get(); }
    pf::Label* stateLabel() const { return stateLabel_.get(); }
    const std::shared_ptr<QRBDoctorQuestionModel>& questionModel() const { return questionModel_; }
    bool isQuestionList() const { return isQuestionList_; }

    void layoutSubviews() override;

private:
    void deleteQuestion(pf::GestureRecognizer& press);
    void showPhoto(const std::string& address);
    void showDialogueText(pf::Label& label, const IMMessageObject& dialogue);

    std::shared_ptr<pf::View> totalView_;
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> nameLabel_, timeLabel_, questionLabel_, stateLabel_;
    std::shared_ptr<QRBDoctorQuestionModel> questionModel_;
    pf::IndexPath indexPath_{};
    pf::DelegateRef<DeleteCommunicateCellDelegate> delegate_;
    std::function<void(int)> block_;
    int row_ = 0;
    bool isQuestionList_ = false;
};
