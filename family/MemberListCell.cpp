/*
 * Builds one row of the member list and refills it for each person it is given. The constructor
 * creates the subviews once, updateCellWithPersonInfo swaps their content and remembers the
 * person, and layoutSubviews places the button at the right edge. A tap on the button runs
 * verifyPhoneNumber, which hands the remembered person to the delegate if one is set.
 */
#include "family/MemberListCell.h"

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kHead = 50;
const pf::Color kVerify = pf::Color::rgb(36, 157, 216);
}  // namespace

const std::vector<std::string>& MemberListCell::iconImages() {
    // The position in the list equals the icon number, which lets updateCellWithPersonInfo index
    // it directly; the list is built once, on the first call.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i <= 6; ++i) out.push_back("relationship_type_big_0" + std::to_string(i));
        return out;
    }();
    return names;
}

MemberListCell::MemberListCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    headImgView_ = std::make_shared<pf::ImageView>(pf::Rect(20, 5, kHead, kHead));
    headImgView_->setContentMode(pf::ContentMode::AspectFill);
    // Half of 50 is a radius of 25, which with clipping turns the square image view into a circle.
    headImgView_->layer().setCornerRadius(kHead / 2);
    headImgView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<pf::Label>(pf::Rect(20 + kHead + 20, 2, 180, 29));
    nameLabel_->setFont(pf::Font::systemFont(18));
    relationLabel_ = std::make_shared<pf::Label>(pf::Rect(20 + kHead + 20, 31, 180, 29));
    relationLabel_->setFont(pf::Font::systemFont(15));
    relationLabel_->setTextColor(pf::Color::lightGray());
    verifyPhoneBtn_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    verifyPhoneBtn_->setTitle("验证手机", pf::ControlState::Normal);
    verifyPhoneBtn_->setTitleColor(kVerify, pf::ControlState::Normal);
    verifyPhoneBtn_->titleLabel()->setFont(pf::Font::systemFont(13));
    verifyPhoneBtn_->layer().setBorderColor(kVerify);
    verifyPhoneBtn_->layer().setBorderWidth(1);
    verifyPhoneBtn_->layer().setCornerRadius(3);
    verifyPhoneBtn_->addTarget(this, [this](pf::Control&) { verifyPhoneNumber(); }, pf::ControlEvents::TouchUpInside);
    verifyDoneLabel_ = std::make_shared<pf::Label>();
    verifyDoneLabel_->setText("已验证");
    verifyDoneLabel_->setHidden(true);
    contentView()->addSubview(headImgView_);
    contentView()->addSubview(nameLabel_);
    contentView()->addSubview(relationLabel_);
    contentView()->addSubview(verifyPhoneBtn_);
    contentView()->addSubview(verifyDoneLabel_);
}

void MemberListCell::updateCellWithPersonInfo(const std::shared_ptr<PersonInfo>& person) {
    personInfomation_ = person;
    // A cell is reused for other rows, so a download still running for the previous person is
    // cancelled before the new picture is set.
    pf::ImageDownloader::cancel(*headImgView_);
    const auto& icon = person ? person->personIconUrl() : std::nullopt;
    if (icon && pf::Text::hasPrefix(*icon, "http")) {
        pf::ImageDownloader::setImage(*headImgView_, *icon, pf::Image::imageNamed("morentouxiang"));
    } else if (icon) {
        const auto n = pf::Text::integerValue(*icon);
        // The digit test covers the whole text, so "3a" gets no picture whatever number is read
        // from it; the range test keeps the index within the seven names.
        const bool inRange = n >= 0 && n <= 6 && icon->find_first_not_of("0123456789") == std::string::npos;
        headImgView_->setImage(inRange ? pf::Image::imageNamed(iconImages()[std::size_t(n)]) : nullptr);
    } else {
        headImgView_->setImage(pf::Image::imageNamed("morentouxiang"));
    }
    nameLabel_->setText(person ? person->name().value_or("") : "");
    relationLabel_->setText(person ? person->relation().value_or("") : "");
}

void MemberListCell::verifyPhoneNumber() {
    if (delegate_) delegate_->verifyPhoneNumber(*this, personInfomation_);
}

void MemberListCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    // In a content view 320 wide and 60 high the button lands at x 235, y 16, which leaves 15 free
    // on the right.
    verifyPhoneBtn_->setFrame(pf::Rect(b.width() - 85, (b.height() - 28) / 2, 70, 28));
    verifyDoneLabel_->setFrame(verifyPhoneBtn_->frame());
}
