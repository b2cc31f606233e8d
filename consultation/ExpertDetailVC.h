#pragma once
// 专家详情, the older doctor detail opened from the consulted doctors. Under the doctor
// card stand a two-page pager (擅长: the speciality and introduction; 评价: the members'
// reviews, ten a page, pulled down to start again and up for the next page) and the
// 电话咨询 button; the bar holds the share button.
//
// Each appearance asks the doctor's detail, then (0.2 seconds later) his working hours,
// then page 1 of the reviews once, and rebuilds the card and the pager from them, so that a
// follow or an evaluation shows. A visitor's reads carry the guest member number; following,
// evaluating, editing one's own review and the phone consultation open the sign-in screen
// for him. The calls block the main thread as the blocking client does; a failed detail or
// hours load leaves the screen without card and pager, a failed review load takes the
// review list off until a later load brings it back.
//
// After an unfollow or an evaluation the opener's delegate hears changeCollectStateWithModel.
// Coming back from the evaluation shows the 评价 page.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "consultation/ConsultedDoctorCalls.h"
#include "consultation/UserStarViewController.h"
#include "foundation/QDCollectDelegate.h"
#include "records/ConsultedDoctor.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "screens/MyViewController.h"
#include "screens/PagedListView.h"

class ExpertDetailView;

class ExpertDetailVC : public MyViewController,
                       public OBViewDelegate,
                       public EvaluationSuccessDelegate {
public:
    static constexpr const char* kTitle = "专家详情";
    static constexpr const char* kNoSpeciality = "您所查看的医生还没有填写擅长信息";
    static constexpr const char* kNoMoreReviews = "已经加载到最后一条了";
    static constexpr const char* kNotOffered = "该医生暂不提供免费咨询";
    static constexpr int kShareTag = 1111, kSpecialityTag = 10101, kReviewsTag = 10102, kPagerTag = 11111111;
    static constexpr int kPageTag = 50;
    static constexpr int kReviewPageSize = 10;
    using Review = consulted_doctor_calls::ConsultedReview;
    using Reviews = PagedList<Review>;

    ExpertDetailVC();
    ~ExpertDetailVC() override;
    std::string className() const override { return "ExpertDetailVC"; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The doctor of the list and the photo his row showed.
    void setDicss(ConsultedDoctor doctor, std::shared_ptr<pf::Image> photo);
    const ConsultedDoctor& dicss() const { return dicss_; }
    void setDelegate(std::weak_ptr<QDCollectDelegate> d) { delegate_ = std::move(d); }

    // ---- state and views, for the screen's own tests ----
    // The doctor as the page shows him (his praise count grows with an evaluation here).
    const ConsultedDoctor& expertdictionary() const { return expertdictionary_; }
    const std::string& memberNumber() const { return member_; }
    bool SFGZBOOL() const { return followed_; }
    bool HomeVCServerStatus() const { return lastLoadOk_; }
    const std::vector<Review>& PJArrays() const;
    // The last review page answered (1 before any).
    int PageIndex() const { return std::max(1, reviews_ ? reviews_->counted() : 0); }
    int selectedSegmentID() const { return selectedPage_; }
    ExpertDetailView* card() const { return card_.get(); }
    pf::ScrollView* pager() const { return pager_.get(); }
    pf::TextView* specialityView() const { return specialityView_.get(); }
    pf::TableView* reviewTable() const { return reviews_ ? &reviews_->table() : nullptr; }
    pf::Button* consultButton() const { return consultButton_.get(); }
    pf::Button* shareButton() const { return shareButton_.get(); }
    pf::Button* segmentButton(int page) const { return segmentButtons_[page == 0 ? 0 : 1].get(); }

    // ---- actions ----
    void hand();
    void changeDoDudozi();
    void zixun();
    void didSelectShare2();
    void selectPage(int page, bool animated);

    void OBView_index_model(OBView& view, int index, const std::any& model) override;
    void evaluationSuccess() override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    // The height ZXPJ takes in the review row's measure (16-point system font in 305 × 200,
    // character-wrapped).
    static double reviewTextHeight(const Review& review);

private:
    void buildViews() override;
    void loadDetail();
    void loadWorkTime();
    // Review page `page`, asked through the blocking client.
    ServiceResult<Reviews::Page> viewReadReviewsss(int page);
    void reviewsFailed(const ServiceResult<Reviews::Page>& result);
    // Every failure told by a toast: the refusal's own word, else kNetworkFailureMild (an
    // exchange that failed, an ordinary refusal without words, a reply without a verdict).
    template <class T>
    void toldFailure(const ServiceResult<T>& result) {
        toast(result.failureText(kNetworkFailureMild));
    }
    void makeReviews(pf::Rect frame);
    void openReview(const Review& review);
    void centLayOut();
    void buttomLayOut();
    void removeReviewTable();
    // True (after opening the sign-in) when no member is signed in.
    bool askSignIn();
    // The answer of MemberConsulte: the number to dial, "0" after a reported failure, "" else.
    std::string MemberConsulte();
    void phoneToDoctor(const std::string& number);
    void consultAfterConfirmingThisPhone();

    ConsultedDoctor dicss_;
    std::shared_ptr<pf::Image> photo_;
    std::weak_ptr<QDCollectDelegate> delegate_;

    ConsultedDoctor expertdictionary_;
    consulted_doctor_calls::DoctorDetail detail_;  // of the last detail reply
    std::string member_;
    bool followed_ = false;
    bool lastLoadOk_ = false;
    int selectedPage_ = 0;

    std::shared_ptr<ExpertDetailView> card_;
    std::shared_ptr<pf::View> segmentBar_;
    std::shared_ptr<pf::ImageView> segmentPictures_[2];
    std::shared_ptr<pf::Button> segmentButtons_[2];
    std::shared_ptr<pf::ScrollView> pager_;
    std::shared_ptr<pf::TextView> specialityView_;
    std::shared_ptr<Reviews> reviews_;
    std::shared_ptr<pf::Button> consultButton_;
    std::shared_ptr<pf::Button> shareButton_;
    // Replies of a load an earlier appearance started.
    pf::WeakHandles loads_{this};
    pf::WeakHandles handles_{this};
};
