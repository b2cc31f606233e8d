#pragma once
// Changes the title and the content of one of the member's own plans (model), opened from
// the long press of its row in 健康习惯; the plan's title on the bar. Under the line
// "我的地盘听我的,健康计划自己做主": "计划主题" with the title field and "计划内容" with the
// content, both filled with the plan's texts. While the content is typed the whole form
// moves 70 up, back when the title's editing ends.
//
// "完成" refuses a blank title ("主题不能为空"), stores "暂无" for an empty content, and
// on a stored change goes back to the list; the plan's clocks, picture and tag stay as they
// are. A change the store refuses keeps the screen as it is. The back button drops changes.
#include <memory>
#include <string>

#include "plans/QRBHealthySelfTestModle.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDEditPlanViewController : public QRBCustomNavigationViewController,
                                 public pf::TextFieldDelegate,
                                 public pf::TextViewDelegate {
public:
    // Where the form's top line stands below the bar, and where it goes while the content
    // is typed.
    static constexpr double kFormTop = 10, kFormTopWhileContent = -60;

    QDEditPlanViewController() : QRBCustomNavigationViewController(ScreenBar{}) {}
    std::string className() const override { return "QDEditPlanViewController"; }

    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }

    const std::shared_ptr<pf::Label>& topLabel() const { return topLabel_; }
    const std::shared_ptr<pf::TextField>& mainTextField() const { return mainTextField_; }
    const std::shared_ptr<pf::TextView>& contentTextField() const { return contentTextField_; }
    const std::string& mainStr() const { return mainStr_; }
    const std::string& contentStr() const { return contentStr_; }

    void rightBtnClick();
    void closeKeyBoard();

    bool textFieldShouldReturn(pf::TextField&) override;
    void textFieldDidEndEditing(pf::TextField& field) override;
    void textViewDidBeginEditing(pf::TextView& view) override;
    void textViewDidEndEditing(pf::TextView& view) override;

protected:
    void buildViews() override;

private:
    // Lays the form out below its top line, which stands at top below the bar.
    void placeForm(double top);

    std::shared_ptr<QRBHealthySelfTestModle> model_;
    std::shared_ptr<pf::Label> topLabel_, titleCaption_, contentCaption_;
    std::shared_ptr<pf::TextField> mainTextField_;
    std::shared_ptr<pf::TextView> contentTextField_;
    std::string mainStr_, contentStr_;
};
