#include "family/VerifyPhoneNumVC.h"

#include <cstdio>

#include "family/FamilyCalls.h"
#include "foundation/ui/QRBTools.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/KeyboardManager.h"

namespace {
const pf::Color kSendColor{0.149, 0.678, 0.875, 1};
constexpr double kCountdown = 60;
constexpr const char* kSendTitle = "发送验证码";
constexpr const char* kRemind =
    "温馨提示:\n\t验证手机号码后，将可以查询该用户的体检报告、电子病历、化验单、门诊处方，基因报告";
}  // namespace

void VerifyPhoneNumVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    rightBarButton()->setImage(QRBTools::scaleImage(pf::Image::imageNamed("new_right_save_data"), pf::Size{20, 20}),
                               pf::ControlState::Normal);
    rightBarButton()->setImage(pf::Image::imageNamed("upload_data_pressure_click"), pf::ControlState::Highlighted);

    const double W = view()->frame().width();
    customMySelfView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    customMySelfView_->setShowsVerticalScrollIndicator(false);
    contentView()->addSubview(customMySelfView_);
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 10, W, 320));
    containerView_->setBackgroundColor(pf::Color::whiteColor());
    customMySelfView_->addSubview(containerView_);
    configIconView();
    setupInputView();
    initializeData();
}

void VerifyPhoneNumVC::configIconView() {
    const double W = view()->frame().width();
    iconTF_ = std::make_shared<AddMemberTF>(pf::Rect(20, 0, W - 20, 70), nullptr, "头    像", std::nullopt,
                                            pf::Font::systemFont(16), std::nullopt);
    iconTF_->setEnabled(false);
    containerView_->addSubview(iconTF_);
    iconImgView_ = std::make_shared<pf::ImageView>(pf::Rect(iconTF_->frame().maxX() - 60, 15, 40, 40));
    iconImgView_->layer().setCornerRadius(20);
    iconImgView_->setClipsToBounds(true);
    iconImgView_->setContentMode(pf::ContentMode::AspectFill);
    iconImgView_->setImage(pf::Image::imageNamed("memListAdd"));
    containerView_->addSubview(iconImgView_);
}

void VerifyPhoneNumVC::setupInputView() {
    const double W = view()->frame().width();
    const auto font = pf::Font::systemFont(16);
    nameTF_ = std::make_shared<AddMemberTF>(pf::Rect(20, iconTF_->frame().maxY(), W - 20, 50), nullptr, "姓    名",
                                            std::nullopt, font, std::nullopt);
    nameTF_->setEnabled(false);
    phoneTF_ = std::make_shared<AddMemberTF>(pf::Rect(20, nameTF_->frame().maxY(), W - 20, 50), nullptr, "手机号",
                                             std::nullopt, font, std::nullopt);
    phoneTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    phoneTF_->setDelegate(this);
    phoneTF_->setTextLimit(typed_limits::kPhoneNumber);
    phoneTF_->addTarget(this, [this](pf::Control&) { updateSendEnabled(); }, pf::ControlEvents::EditingChanged);
    verifyCodeTF_ = std::make_shared<AddMemberTF>(pf::Rect(20, phoneTF_->frame().maxY(), W - 20, 50), nullptr,
                                                  "验证码", std::string("请输入验证码"), font, std::nullopt);
    verifyCodeTF_->setDelegate(this);
    verifyCodeTF_->setTextLimit(typed_limits::kSmsCode);
    for (auto& row : {nameTF_, phoneTF_, verifyCodeTF_}) containerView_->addSubview(row);

    auto holder = std::make_shared<pf::View>(
        pf::Rect(containerView_->frame().width() - 110, nameTF_->frame().maxY() + 10, 110, 30));
    sendCodeButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 100, 30));
    sendCodeButton_->layer().setCornerRadius(3);
    sendCodeButton_->setClipsToBounds(true);
    sendCodeButton_->setTitle(kSendTitle, pf::ControlState::Normal);
    sendCodeButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    sendCodeButton_->titleLabel()->setFont(pf::Font::systemFont(15));
    sendCodeButton_->setBackgroundColor(kSendColor);
    sendCodeButton_->setBackgroundImage(pf::Image::imageNamed("chatto_bg_normal"), pf::ControlState::Highlighted);
    sendCodeButton_->addTarget(this, [this](pf::Control&) { sendCodeToPhone(); }, pf::ControlEvents::TouchUpInside);
    holder->addSubview(sendCodeButton_);
    containerView_->addSubview(holder);

    remindLabel_ = std::make_shared<pf::Label>(
        pf::Rect(verifyCodeTF_->frame().x(), verifyCodeTF_->frame().maxY(), W - 40, 100));
    remindLabel_->setFont(pf::Font::systemFont(13));
    remindLabel_->setTextColor(pf::Color::lightGray());
    remindLabel_->setNumberOfLines(5);
    containerView_->addSubview(remindLabel_);
}

void VerifyPhoneNumVC::initializeData() {
    nameTF_->setText(personInfo_ ? personInfo_->name().value_or("") : "");
    phoneTF_->setText("");
    remindLabel_->setText(kRemind);
    sendCodeButton_->setEnabled(false);
}

void VerifyPhoneNumVC::updateSendEnabled() {
    if (timeQueue_ && timeQueue_->isValid()) return;  // the countdown owns the button
    sendCodeButton_->setEnabled(!phoneTF_->text().empty());
}

void VerifyPhoneNumVC::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    auto& keyboard = pf::KeyboardManager::shared();
    keyboard.setEnable(true);
    keyboard.setShouldShowTextFieldPlaceholder(false);
    keyboard.setKeyboardDistanceFromTextField(15);
}

void VerifyPhoneNumVC::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::KeyboardManager::shared().setEnable(false);
}

void VerifyPhoneNumVC::rightBarButtonClick(pf::Button&) {}

bool VerifyPhoneNumVC::textFieldShouldReturn(pf::TextField&) {
    verifyCodeTF_->resignFirstResponder();
    phoneTF_->resignFirstResponder();
    return true;
}

void VerifyPhoneNumVC::textFieldDidBeginEditing(pf::TextField&) { updateSendEnabled(); }

void VerifyPhoneNumVC::sendCodeToPhone() {
    pf::Log::write("发送验证码");
    if (!QRBTools::checkPhoneNumber(phoneTF_->text())) {
        toast("手机号码格式有误");
        return;
    }
    const auto judged = family_calls::sendVerifyCode(phoneTF_->text());
    if (!judged) return toast(judged.failureText(kNetworkFailureMild));
    timeCount_ = std::int64_t(kCountdown);
    startCountTime();
}

void VerifyPhoneNumVC::startCountTime() {
    // The timer holds the screen weakly: a screen that has gone stops its countdown.
    timeQueue_ = pf::Timer::scheduledTimer(1, true, [this, screen = handles_.handle()](pf::Timer& timer) {
        auto held = screen.lock();
        if (!held) return timer.invalidate();
        --timeCount_;
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(timeCount_ / 60),
                      static_cast<long long>(timeCount_ % 60));
        auto& button = *sendCodeButton_;
        button.setTitle(std::string(text), pf::ControlState::Normal);
        button.setUserInteractionEnabled(false);
        button.setBackgroundColor(pf::Color::lightGray());
        if (timeCount_ <= 0) {
            timer.invalidate();
            button.setTitle(std::string(kSendTitle), pf::ControlState::Normal);
            button.setUserInteractionEnabled(true);
            button.setBackgroundColor(kSendColor);
        }
    });
    timeQueue_->fire();
}
