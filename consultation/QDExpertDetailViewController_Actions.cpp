// The doctor page's actions: the phone consultation (booking and dialling) and the menu
// (follow, share, evaluate).
#include "doors/AccountDoors.h"
#include "consultation/DoctorAddButton.h"
#include "consultation/DoctorCalls.h"
#include "consultation/DoctorBooking.h"
#include "consultation/DoctorPageCalls.h"
#include "consultation/DoctorShare.h"
#include "consultation/EvaluationViewController.h"
#include "consultation/QDExpertDetailViewController.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "doors/PersonalDoors.h"
#include "platform/core/MainThreadPause.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {

// Written as "2" by setReturnToRoot before a sign-in screen opens from this page. The confirmed
// number below is written by confirmThisPhone and read back when a consultation is booked.
constexpr const char* kReturnKey = "LoginAccount_Success_Back";
constexpr const char* kConfirmedMobileKey = "Save_First_MobileNumber";
constexpr double kRechargeDelay = 3;

// An absent text becomes the literal "(null)", while a present but empty one stays "". Requests
// and titles built from the models therefore carry "(null)" for a missing field.
std::string expertDetailTextOf(const QRBDoctorQuestionModel::Text& t) { return t.value_or("(null)"); }

// "%@" of a user default: the text of a stored value, "(null)" when there is none.
std::string storedText(const char* key) {
    const auto stored = pf::UserDefaults::standard().objectForKey(key);
    return QRBDoctorQuestionModel::replyText(stored ? &*stored : nullptr);
}

// Runs before openSignIn on both paths that can lead there, so the value is already stored when
// the sign-in screen comes up.
void setReturnToRoot() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("2"), kReturnKey);
    defaults.synchronize();
}

}  // namespace

// ---- the phone consultation ----

void QDExpertDetailViewController::askDoctor() {
    if (auto analytics = pf::Analytics::shared()) {
        if (model_ && model_->dZXFWFS()) analytics->event("CallPhone3", *model_->dZXFWFS());
        else analytics->event("CallPhone3");
    }
    // Stored ahead of the signed-in test, so it is written on each tap, also for a member who is
    // already signed in.
    setReturnToRoot();
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this);
    // A true answer skips the sheet and goes straight to booking. The confirmed number is not
    // rewritten on this path, so the booking uses whatever an earlier confirmation stored.
    if (AccountDoors::installed().judgePhone()) return consult();
    auto sheet = pf::ActionSheet::create("登录手机号码与本手机号码可能不一致", nullptr, std::nullopt, std::nullopt);
    sheet->addButton("修改登录手机号码", handles_.bind([this] {
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
        AccountDoors::installed().openMobileChange(*this);
    }));
    sheet->addButton("本机号码就是我的登录号码", handles_.bind([this] { confirmThisPhone(); }));
    sheet->addCancelButton("取消");
    sheet->showInView(view().get());
}

// The number has to be stored before consult() runs, because MemberConsulte reads it back from the
// defaults rather than taking it as an argument.
void QDExpertDetailViewController::confirmThisPhone() {
    auto& defaults = pf::UserDefaults::standard();
    // "(null)" when the sign-in holds no mobile, as the confirmed number has always been kept.
    defaults.setObject(pf::Value(SignedInMember::stored().mobile.value_or("(null)")), kConfirmedMobileKey);
    defaults.synchronize();
    consult();
}

// MemberConsulte answers in three ways: "" drops the notice and shows the toast, "0" drops the
// notice without a toast, and anything else is dialled as a number.
void QDExpertDetailViewController::consult() {
    const std::string r = MemberConsulte();
    if (!r.empty() && r != "0") return phoneToDoctor(r);
    // The booking came to nothing, told here or by its alert: the notice goes, and the
    // member is back on the page.
    dropAttentionView();
    if (r.empty()) toast("该医生暂不提供免费咨询");
}

// Books with the doctor's id, the member number, the confirmed mobile and the consultation type,
// then lets numberToDial turn the booking into the text consult() branches on. A missing model or
// stored value goes out as "(null)" and does not stop the booking.
std::string QDExpertDetailViewController::MemberConsulte() {
    const std::string YSLX = doctorModel_ ? expertDetailTextOf(doctorModel_->dDoctorConsultType()) : "(null)";
    // The number booked for is the one confirmed as this telephone's.
    const auto booking = doctor_page_calls::book(model_ ? expertDetailTextOf(model_->dIdStr()) : "(null)",
                                                 storedText(SignedInAccount::kMemberNumberKey),
                                                 storedText(kConfirmedMobileKey), YSLX);
    return doctor_booking::numberToDial(*this, booking, [this] {
        // As on the phone, the page waits on the main thread before the recharge screen.
        pf::pauseMainThread(kRechargeDelay);
        if (auto* nav = navigationController()) personal_doors::installed().openRecharge(*nav);
    });
}

void QDExpertDetailViewController::phoneToDoctor(const std::string& number) {
    pf::Application::shared().openURL("tel://" + number);
}

// ---- the menu ----

void QDExpertDetailViewController::togglePopView() {
    // Without a menu the button keeps its picture. Otherwise the two change together: a hidden
    // menu is shown with the x picture, a shown one is hidden with the add picture.
    if (!popView_) return;
    const bool show = popView_->isHidden();
    popView_->setHidden(!show);
    addButton_->setImage(pf::Image::imageNamed(show ? "doctor_x_button" : "doctor_add_button"), pf::ControlState::Normal);
}

// Sets a fixed state instead of toggling, so it can be called when the menu is already closed. The
// menu actions call it before they go on.
void QDExpertDetailViewController::closePopView() {
    addButton_->setImage(pf::Image::imageNamed("doctor_add_button"), pf::ControlState::Normal);
    if (popView_) popView_->setHidden(true);
}

// True means the caller must stop, as the sign-in screen has been opened. False guarantees that
// signedInMember() held a value, which is what lets changeExpertCollectState dereference it.
bool QDExpertDetailViewController::askSignIn() {
    if (AccountDoors::installed().isSignedIn() && doctor_calls::signedInMember()) return false;
    setReturnToRoot();
    AccountDoors::installed().openSignIn(*this);
    return true;
}

void QDExpertDetailViewController::changeExpertCollectState() {
    if (collecting_ || !doctorModel_) return;
    if (askSignIn()) return;
    closePopView();
    // The code is the state before the tap, not the one wanted. With a stored "0" the request
    // carries "0", and on success the doctor counts as followed and the model is set to "1".
    const std::string code = pf::Text::intValue(expertDetailTextOf(doctorModel_->dCollectStr())) != 0 ? "1" : "0";
    // Blocks a second tap until the reply, which clears it before any of its early returns.
    // Otherwise two requests could go out with the same old state.
    collecting_ = true;
    doctor_page_calls::follow(*doctor_calls::signedInMember(), model_ ? expertDetailTextOf(model_->dIdStr()) : "(null)", code,
                              handles_.bind([this, code](ServiceResult<doctor_calls::Accepted> result) {
                                  collecting_ = false;
                                  if (!result) {
                                      if (doctor_calls::endedSession(result)) return;
                                      return toast(result.failureText());
                                  }
                                  const bool collected = code == "0";
                                  toast(collected ? "收藏成功" : "取消收藏成功");
                                  // The model is updated so that the next tap derives the opposite
                                  // code from it.
                                  doctorModel_->setDCollectStr(std::string(collected ? "1" : "0"));
                                  collectButton_->label()->setText(collected ? "已收藏" : "收    藏");
                                  collectButton_->imgView()->setImage(
                                      pf::Image::imageNamed(collected ? "doctor_new_uncollect" : "doctor_new_collect"));
                                  // The delegate receives the state before the change: "0" when
                                  // the doctor has just been followed, "1" when the follow was
                                  // cancelled.
                                  if (auto delegate = collectDelegate_.lock()) delegate->changeCollectStateWithModel(code);
                              }));
}

void QDExpertDetailViewController::shareWithTitleDoctor(const std::string& title, const std::string& webUrl) {
    doctor_share::shareWithTitleDoctor(title, webUrl);
}

void QDExpertDetailViewController::didSelectShare() {
    closePopView();
    if (!doctorModel_) return;
    doctor_share::shareDoctor(*this, expertDetailTextOf(doctorModel_->dpositionStr()), expertDetailTextOf(doctorModel_->dNameStr()));
}

void QDExpertDetailViewController::evaluateDoctor() {
    closePopView();
    // The doctor is tested first, so a page without one does not send the member to sign in.
    if (!doctorModel_ || askSignIn()) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto screen = std::make_shared<EvaluationViewController>();
    screen->setDoctorModel(doctorModel_);
    // Passed weakly, so the evaluation screen does not keep this page alive.
    screen->setSuccessDelegate(pf::weakAs<EvalutionSuccessDelegate>(this));
    nav->pushViewController(screen, true);
}
