#pragma once
// 评价: the member rates a doctor on four rows of five stars (综合指数, 推荐指数, 服务态度,
// 医生水平), picks any of six praise tags and may write a comment of at most 200 characters;
// 提交 asks "确定要提交您的评价吗?" and, on 提交 there, sends the evaluation (type 12 for a
// consultation here, type 33 for a doctor on EvaluationViewController).
//
// Accepted (ReturnSuccess 0): the opener hears evalutionSuccess, "评价成功,感谢您的评价!"
// shows a second later and the screen leaves a second after that (to the screen below its
// opener; to the root on a shorter stack). Refused: the indicator goes, the server's
// message is toasted and the screen stays. No reply: the network-failure text and the screen stays with
// its input. A second 提交 while one is out is ignored. Only a signed-in member evaluates
// (else the sign-in screen opens); without a doctor number nothing is sent.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "consultation/LSView.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TextView.h"
#include "screens/QRBCustomNavigationViewController.h"

namespace pf {
class Button;
class ScrollView;
}  // namespace pf

class EvalutionSuccessDelegate {
public:
    virtual ~EvalutionSuccessDelegate() = default;
    virtual void evalutionSuccess() {}
};

// What the member has chosen on the evaluation screen.
struct EvaluationForm {
    static constexpr const char* kPlaceholder = "点击此处输入评论";
    static constexpr std::size_t kMaxComment = 200;
    static const std::array<const char*, 4> kRows;
    static const std::array<const char*, 6> kTags;

    std::array<bool, 6> chosen{};
    std::string comment = kPlaceholder;
    // Row caption to the last star value the row reported, as text.
    pf::Dict stars;

    // A star value as text to a score: up to 1 star 20, then 40, 60, 80; above 4 or
    // unreadable 100.
    static std::int64_t starStringToScore(const std::string& value);
    // The score of a row (100 while untouched).
    std::int64_t score(int row) const;
    std::string BQPL() const;
    std::string PJNR() const { return comment == kPlaceholder ? std::string() : comment; }
};

class ViewController : public QRBCustomNavigationViewController,
                       public SaveStarValuedelegate,
                       public pf::TextViewDelegate {
public:
    ViewController();
    std::string className() const override { return "ViewController"; }

    const std::string& ZXBH() const { return ZXBH_; }
    void setZXBH(const std::string& v) { ZXBH_ = v; }
    const std::string& YSBH() const { return YSBH_; }
    void setYSBH(const std::string& v) { YSBH_ = v; }
    const std::string& ZXLB() const { return ZXLB_; }
    void setZXLB(const std::string& v) { ZXLB_ = v; }
    EvalutionSuccessDelegate* successDelegate() const { return successDelegate_.get(); }
    void setSuccessDelegate(std::weak_ptr<EvalutionSuccessDelegate> d) { successDelegate_.set(std::move(d)); }
    void setSuccessDelegate(EvalutionSuccessDelegate* d) { successDelegate_.set(d); }

    const std::vector<std::shared_ptr<LSView>>& starRows() const { return rows_; }
    const std::shared_ptr<pf::TextView>& commentView() const { return commentView_; }
    const EvaluationForm& form() const { return form_; }

    void saveStarValue(const pf::Dict& savaData) override;
    bool textViewShouldBeginEditing(pf::TextView& textView) override;
    bool textViewShouldEndEditing(pf::TextView& textView) override;
    void textViewDidChange(pf::TextView& textView) override;
    void leftBarButtonClick(pf::Button& button) override;
    void rightBarButtonClick(pf::Button& button) override;
    // While on screen the comment box is kept above the keyboard: the boxes move up when
    // the keyboard shows and back when it hides; a touch outside the comment closes it.
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    ~ViewController() override;

protected:
    // The doctor evaluated: the screen's own, else that of the consultation in hand.
    virtual std::string doctorNumber() const;
    virtual void send(const doctor_calls::DoctorEvaluation& e, ServiceCallback<doctor_calls::Accepted> done);
    // Back one screen from the doctor detail; here to the screen below the opener.
    virtual void leave();
    virtual std::string busyText() const { return ""; }

private:
    void buildViews() override;
    void render() override;
    void submit();
    void answered(const ServiceResult<doctor_calls::Accepted>& result);
    void clickAction(int index);
    void keyboardWillShow(const pf::Value& userInfo);
    void keyboardWillBeHidden();

    std::string ZXBH_, YSBH_, ZXLB_;
    pf::DelegateRef<EvalutionSuccessDelegate> successDelegate_;
    EvaluationForm form_;
    bool sending_ = false;
    int keyboardHeight_ = 0;
    double commentDistance_ = 0;
    // The keyboard manager's state as the screen found it on appearing, given back as it goes.
    struct KeyboardState {
        bool enabled, resignOnTouchOutside;
    };
    std::optional<KeyboardState> keyboardFound_;
    std::shared_ptr<pf::ScrollView> bigScrollView_;
    std::vector<std::shared_ptr<LSView>> rows_;
    std::vector<std::shared_ptr<pf::Button>> tagButtons_;
    std::shared_ptr<pf::TextView> commentView_;
    pf::WeakHandles handles_{this};
};
