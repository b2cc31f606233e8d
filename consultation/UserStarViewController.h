#pragma once
// 推荐: the member recommends a doctor. Four tag tiles (声音最美, 服务最好, 医德最高,
// 医术一流), two a row, any of which he ticks, and a reason of at most 100 characters
// below them. The tick in the bar sends both (EvaluationOfDoctor); on success the delegate
// hears evaluationSuccess and the screen closes, a refusal toasts the server's message and
// a lost exchange the mild network-failure text, the input staying for another try. Without a tag and a
// reason, or with a reason over 100 characters (UTF-16 units), nothing is sent and a toast
// says why. Only a signed-in member recommends: without one the sign-in screen opens.
// Whenever the screen goes away it leaves "1" under "PingJia_Return_ExpertDetail", so that
// the doctor detail below shows its 评价 page again.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/TextView.h"
#include "screens/BasesViewController.h"
#include "screens/OBView.h"

class OBUserStarView;

class EvaluationSuccessDelegate {
public:
    virtual ~EvaluationSuccessDelegate() = default;
    virtual void evaluationSuccess() {}
};

// What the member has chosen and written, and what is sent from it.
struct RecommendForm {
    static constexpr const char* kPlaceholder = "请填写推荐理由";
    static constexpr std::size_t kMaxReason = 100;
    struct Tag {
        const char* code;
        const char* title;
        const char* icon;
    };
    static const std::array<Tag, 4> kTags;

    std::array<bool, 4> chosen{};
    // The text in the reason view (the placeholder while nothing was written).
    std::string text;

    // Chooses the tags whose codes appear in "002,003".
    void preselect(const std::string& codes);
    bool reasonEmpty() const { return text.empty() || text == kPlaceholder; }
    // Why nothing may be sent, or nothing when it may.
    std::optional<std::string> refusal() const;
    // The reason, or the chosen tags' titles each followed by a space, in tile order.
    std::string PJNR() const;
    // The chosen codes in tile order joined by ",".
    std::string PJXM() const;
};

class UserStarViewController : public BasesViewController, public OBViewDelegate, public pf::TextViewDelegate {
public:
    static constexpr const char* kReturnToReviewsKey = "PingJia_Return_ExpertDetail";

    UserStarViewController();
    std::string className() const override { return "UserStarViewController"; }

    // YSBH (required), ZXBH (may be empty), the reason to pre-fill, the codes to pre-select.
    const std::string& str1() const { return str1_; }
    void setStr1(const std::string& v) { str1_ = v; }
    const std::string& str2() const { return str2_; }
    void setStr2(const std::string& v) { str2_ = v; }
    const std::string& str3() const { return str3_; }
    void setStr3(const std::string& v) { str3_ = v; }
    const std::string& myPJXM() const { return myPJXM_; }
    void setMyPJXM(const std::string& v) { myPJXM_ = v; }
    EvaluationSuccessDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(EvaluationSuccessDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<EvaluationSuccessDelegate> d) { delegate_.set(std::move(d)); }

    // The send action of the bar's tick.
    void evaluate();
    // Ends editing and moves the screen back down.
    void ClickCloseTextViewKeyboard();

    const std::shared_ptr<OBUserStarView>& userStarView(int index) const { return tiles_.at(std::size_t(index)); }
    const std::shared_ptr<pf::TextView>& mytextview() const { return textView_; }
    bool userSelectStatus(int index) const { return form_.chosen.at(std::size_t(index)); }

    void viewWillDisappear(bool animated) override;
    void OBView_index_model(OBView& view, int index, const std::any& model) override;
    void textViewDidBeginEditing(pf::TextView& textView) override;
    void textViewDidEndEditing(pf::TextView& textView) override;
    void textViewDidChange(pf::TextView& textView) override;

private:
    void buildViews() override;
    void render() override;
    void slideTo(double y);

    std::string str1_, str2_, str3_, myPJXM_;
    pf::DelegateRef<EvaluationSuccessDelegate> delegate_;
    RecommendForm form_;
    std::array<std::shared_ptr<OBUserStarView>, 4> tiles_;
    std::shared_ptr<pf::TextView> textView_;
};
