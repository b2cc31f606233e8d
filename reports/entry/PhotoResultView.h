#pragma once
// The "识别结果" section of the recognised-text panel: a title bar with "原文" and "编辑"
// (no "编辑" on the demo photo report) over the recognised text. 原文 shows the unedited
// recognition (asked of the panel once); 编辑 makes the text editable, starting from the
// member's last text (or the server's), and turns into 保存, which hands the text to the
// panel to be saved. The return key only closes the keyboard.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class PhotoResultViewDelegate {
public:
    virtual ~PhotoResultViewDelegate() = default;
    virtual bool PhotoResultViewRefreshViewWithModel(const std::string& text) { return (void)text, false; }
    virtual std::string PhotoResultViewUserCopyImageBasesContent() { return {}; }
    virtual void PhotoResultViewUpRemoveView() {}
    virtual void PhotoResultViewResumeViews() {}
};

class PhotoResultView : public pf::View, public pf::TextViewDelegate {
public:
    static constexpr double kTitleHeight = 35;
    static constexpr int kTextTag = 101;

    static std::shared_ptr<PhotoResultView> initWithFrame(pf::Rect frame, const std::string& text);
    std::string className() const override { return "PhotoResultView"; }

    void setDelegates(PhotoResultViewDelegate* d) { delegates_ = d; }
    pf::ImageView* titleImageView() const { return titleImageView_.get(); }
    pf::TextView* userEditTextView() const { return textView_.get(); }
    pf::Label* editedLabel() const { return editedLabel_.get(); }
    pf::Button* serverBtn() const { return serverBtn_.get(); }
    pf::Button* editBtn() const { return editBtn_.get(); }
    const std::string& serverRetunStr() const { return serverRetunStr_; }
    const std::string& editedStr() const { return editedStr_; }
    bool userEditStatus() const { return userEditStatus_; }

    // A new picture's recognition: shown, not editable; the unedited and last texts of the
    // picture before are dropped.
    void firstRefreshMyViewWithModel(const std::string& text);
    void closeUserEditTextViewKeyboard();
    void clickGetServerReturn();
    void clickUserEdit();

    void textViewDidBeginEditing(pf::TextView&) override;
    void textViewDidEndEditing(pf::TextView&) override;
    bool shouldChangeTextInRange(pf::TextView&, pf::TextRange range, const std::string& replacement) override;
    void layoutSubviews() override;

private:
    void build(const std::string& text);
    // Leaves editing: the text kept as the member's, the views back as they were.
    void endEditing();
    std::shared_ptr<pf::ImageView> titleImageView_;
    std::shared_ptr<pf::TextView> textView_;
    std::shared_ptr<pf::Label> serverReturnLabel_, editedLabel_;
    std::shared_ptr<pf::Button> serverBtn_, editBtn_;
    PhotoResultViewDelegate* delegates_ = nullptr;
    std::string serverRetunStr_, serverBasesReturnStr_, editedStr_;
    bool userEditStatus_ = false;
};
