/*
 * Shows doctors as a sideways paging strip of cards, or a single tappable banner while no doctors
 * have ever been supplied. loadDataWithArray rebuilds the content, and layoutSubviews sizes it
 * afterwards. A tap on a card travels through the card's callback to the strip's delegate, with
 * null standing for the whole list, while a tap on the banner pushes a web page itself. An empty
 * doctor name is what marks a card as the way to the whole list, both when it is drawn and when it
 * is tapped.
 */
#include "screens/NewReportDoctorView.h"

#include "screens/RowPictures.h"
#include "foundation/Configuration.h"
#include "foundation/ui/UIView_FirstViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"

namespace {

constexpr double kPhotoSide = 60;
constexpr double kPhotoTop = 10;
constexpr double kLabelHeight = 20;
// Cards that share one width of the strip, so one paging step moves on by four.
constexpr std::size_t kCardsAPage = 4;
// The tenth card is always the way to the whole list.
constexpr std::size_t kMoreDoctorsPlace = 9;
constexpr const char* kPlaceholderPhoto = "women.jpg";
constexpr const char* kBannerPlaceholder = "def_02";
const pf::Color kPhotoBorder = pf::Color::rgb(179, 179, 179);

std::shared_ptr<pf::Label> centredLabel(double size, pf::Color color) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(pf::Font::systemFont(size));
    l->setTextColor(color);
    l->setTextAlignment(pf::TextAlignment::Center);
    return l;
}

// Finds the view controller that holds the view and pushes onto its navigation stack. Nothing
// happens when the view has no controller or the controller has no stack.
void push(pf::View& from, std::shared_ptr<pf::ViewController> screen) {
    pf::ViewController* owner = UIView_FirstViewController::firstViewController(from);
    if (auto* nav = owner ? owner->navigationController() : nullptr) nav->pushViewController(std::move(screen), true);
}

}  // namespace

// A card.

NewDoctorTableViewCell::NewDoctorTableViewCell(std::function<void(const std::shared_ptr<QRBDoctorQuestionModel>&)> chose)
    : chose_(std::move(chose)) {
    headImageView_ = std::make_shared<pf::ImageView>(row_pictures::named(kPlaceholderPhoto));
    headImageView_->setContentMode(pf::ContentMode::ScaleToFill);
    // Half the side, 30 of 60, so the masked photo is round.
    headImageView_->layer().setCornerRadius(kPhotoSide / 2);
    headImageView_->layer().setMasksToBounds(true);
    headImageView_->layer().setBorderWidth(0.5);
    headImageView_->layer().setBorderColor(kPhotoBorder);
    addSubview(headImageView_);
    nameLabel_ = centredLabel(14, theme::kBodyText);
    doctorLabel_ = centredLabel(12, theme::kFaintText);
    addSubview(nameLabel_);
    addSubview(doctorLabel_);
    auto tap = std::make_shared<pf::TapGestureRecognizer>();
    tap->addTarget(this, [this](pf::GestureRecognizer&) { doctorDetail(); });
    addGestureRecognizer(tap);
}

void NewDoctorTableViewCell::loadDataWithModel(std::shared_ptr<QRBDoctorQuestionModel> model) {
    // A null model becomes an empty one, so the code below can read it without a check and draws
    // the card for the whole list.
    model_ = model ? std::move(model) : std::make_shared<QRBDoctorQuestionModel>();
    const std::string name = model_->dNameStr().value_or("");
    if (!name.empty()) {
        pf::ImageDownloader::setImage(*headImageView_, model_->dHeadImgStr().value_or(""),
                                      row_pictures::named(kPlaceholderPhoto));
        nameLabel_->setText(name);
        // Both branches set the colour and the second label, so a card can be loaded again with
        // the other kind of content.
        nameLabel_->setTextColor(theme::kBodyText);
        doctorLabel_->setText(model_->dpositionStr().value_or(""));
    } else {
        headImageView_->setImage(row_pictures::named(kPlaceholderPhoto));
        nameLabel_->setText(kMoreDoctors);
        nameLabel_->setTextColor(theme::kAccent);
        doctorLabel_->setText("");
    }
}

void NewDoctorTableViewCell::doctorDetail() {
    if (!chose_) return;
    // The same test as in loadDataWithModel, so what the card reports agrees with what it shows.
    // Null tells the receiver that no single doctor was chosen.
    const bool named = model_ && !model_->dNameStr().value_or("").empty();
    chose_(named ? model_ : nullptr);
}

// Worked for a card 80 wide: the photo starts at 10, 10 and ends at 70, the name runs from 75 to
// 95 and the position from 95 to 115. Each label is placed from the frame above it, so the order
// matters.
void NewDoctorTableViewCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    headImageView_->setFrame(pf::Rect((b.width() - kPhotoSide) / 2, kPhotoTop, kPhotoSide, kPhotoSide));
    nameLabel_->setFrame(pf::Rect(0, headImageView_->frame().maxY() + 5, b.width(), kLabelHeight));
    doctorLabel_->setFrame(pf::Rect(0, nameLabel_->frame().maxY(), b.width(), kLabelHeight));
}

// The strip.

NewReportDoctorView::NewReportDoctorView() {
    setBackgroundColor(pf::Color::whiteColor());
    scrollView_ = std::make_shared<pf::ScrollView>();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    // Holds either the cards or the banner, and its width becomes the scroll view's content width.
    containView_ = std::make_shared<pf::View>();
    scrollView_->addSubview(containView_);
}

void NewReportDoctorView::loadDataWithArray(const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctors) {
    // The old cards and banner leave the view tree before their pointers are dropped; otherwise
    // the parent would go on showing them beneath the new content.
    for (const auto& card : cards_) card->removeFromSuperview();
    cards_.clear();
    if (banner_) banner_->removeFromSuperview();
    banner_.reset();
    // An empty list does not clear the strip: the last list that had doctors is kept and drawn
    // again. The banner therefore appears only until the first such list arrives.
    if (!doctors.empty()) dataSource_ = doctors;
    if (dataSource_.empty()) {
        createImageView();
    } else {
        const std::size_t last = dataSource_.size() - 1;
        for (std::size_t i = 0; i < dataSource_.size(); ++i) {
            auto card = std::make_shared<NewDoctorTableViewCell>([this](const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
                // The delegate is looked up at the moment of the tap, so it may be set or changed
                // after the cards are built.
                if (auto* owner = delegate_.get()) owner->doctorStripChose(doctor);
            });
            // The last entry's place is given to the whole-list card as well as the tenth. With 6
            // entries, cards 0 to 4 show doctors and card 5 leads to the list; with 12, cards 9
            // and 11 do; a single entry gives only that card.
            const bool more = i == kMoreDoctorsPlace || i == last;
            card->loadDataWithModel(more ? std::make_shared<QRBDoctorQuestionModel>() : dataSource_[i]);
            containView_->addSubview(card);
            cards_.push_back(card);
        }
    }
    setNeedsLayout();
}

void NewReportDoctorView::createImageView() {
    banner_ = std::make_shared<pf::ImageView>(row_pictures::named(kBannerPlaceholder));
    banner_->setContentMode(pf::ContentMode::ScaleToFill);
    // Switched on for the tap recognizer added below.
    banner_->setUserInteractionEnabled(true);
    // The address is the configured service host followed directly by the picture's path; the
    // local placeholder stands in until the picture arrives.
    pf::ImageDownloader::setImage(*banner_, Configuration::shared().string(ConfigKey::kServiceHost) + kBannerPicture,
                                  row_pictures::named(kBannerPlaceholder));
    auto tap = std::make_shared<pf::TapGestureRecognizer>();
    tap->addTarget(this, [this](pf::GestureRecognizer&) { chongzhi(); });
    banner_->addGestureRecognizer(tap);
    containView_->addSubview(banner_);
}

// Opens the activity page that the banner advertises. The title and address are set before the
// push, so the page has both when it comes on screen.
void NewReportDoctorView::chongzhi() {
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle(kActivityTitle);
    page->setUrlStr(Configuration::shared().string(ConfigKey::kServiceHost) + kActivityPage);
    push(*this, page);
}

void NewReportDoctorView::layoutSubviews() {
    pf::View::layoutSubviews();
    const pf::Rect b = bounds();
    const double height = kHeight;
    scrollView_->setFrame(pf::Rect(0, 0, b.width(), height));
    // A strip 320 wide gives cards of 80.
    const double cardWidth = b.width() / double(kCardsAPage);
    for (std::size_t i = 0; i < cards_.size(); ++i) cards_[i]->setFrame(pf::Rect(cardWidth * double(i), 0, cardWidth, height));
    // Six cards of 80 make 480 points, a page and a half. With the banner, or with no cards at
    // all, the content is exactly as wide as the strip, so there is no second page to scroll to.
    const double contentWidth = banner_ || cards_.empty() ? b.width() : cardWidth * double(cards_.size());
    if (banner_) banner_->setFrame(pf::Rect(0, 0, b.width(), height));
    containView_->setFrame(pf::Rect(0, 0, contentWidth, height));
    scrollView_->setContentSize(pf::Size{contentWidth, height});
}
