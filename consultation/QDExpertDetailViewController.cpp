/*
 * Loads one doctor's record and presents it as a six-section table beneath a picture band that
 * fades in with scrolling. buildViews creates the table and the band, then asks for the record;
 * detailArrived stores it in doctorModel_, refills reviewRows_, reloads the table and has
 * createPopView build the photo, name and menu. The opener's model_ supplies only the number to
 * ask for, so it must be set before the views are built, while rows, menu and services read
 * doctorModel_. Cell callbacks change the fold flags and reload, and a tap on a service row leads
 * through the notice dialog to the chat or the phone call.
 */
#include "consultation/QDExpertDetailViewController.h"

#include <algorithm>
#include <limits>

#include "consultation/DialogueAttentionView.h"
#include "consultation/DoctorAddButton.h"
#include "consultation/DoctorCalls.h"
#include "consultation/DoctorPageCalls.h"
#include "consultation/ExpertComentTableViewCell.h"
#include "consultation/ExpertHospitalTableViewCell.h"
#include "consultation/ExpertNameTableViewCell.h"
#include "consultation/ExpertRecommendTableViewCell.h"
#include "consultation/ExpertTeleTableViewCell.h"
#include "consultation/QDDoctorReviewsViewController.h"
#include "doors/ChatDoors.h"
#include "foundation/ui/QRBTools.h"
#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

// The values are the table's section indices from top to bottom, and numberOfSections returns
// their count. Adding or moving a section means changing both, as well as the switches over
// path.section that end in a default meant for reviews.
enum Section { kStatistics, kPractice, kSpeciality, kIntroduction, kServices, kReviews };

constexpr double kButtonSide = 38, kButtonTop = 24, kAvatarSide = 70, kCompactAvatarSide = 35, kNameHeight = 30;
// Both are scroll distances in points: the table's top inset stops shrinking at 45, and the head
// switches to its small form beyond 30.
constexpr double kMaxInset = 45, kCompactFrom = 30;
constexpr double kReviewHeaderHeight = 48, kReviewFooterHeight = 25, kFoldedHeight = 66;
const pf::Color kLine = theme::hex(0xD9D9D9);
const pf::Color kLinkGrey = theme::hex(0x656565);

// The doctor's number as a request carries it: "(null)" when absent, as the peers expect.
std::string textOf(const QRBDoctorQuestionModel::Text& t) { return t.value_or("(null)"); }

// A field of the doctor as the page shows it: nothing where the reply had no value.
std::string shownField(const QRBDoctorQuestionModel::Text& t) { return QRBDoctorQuestionModel::shownText(t); }

// The name and then the title, with the gap only when both are known.
std::string nameAndTitle(const QRBDoctorQuestionModel& doctor, const char* gap) {
    const std::string name = shownField(doctor.dNameStr()), title = shownField(doctor.dpositionStr());
    return name.empty() || title.empty() ? name + title : name + gap + title;
}

// The caller chooses only the picture and the left edge; the shared top and side put both band
// buttons on one line, ending at 24 + 38 = 62, just inside the 64-point band.
std::shared_ptr<pf::Button> bandButton(const char* image, double x) {
    auto b = pf::Button::buttonWithType(pf::ButtonType::System);
    b->setImage(pf::Image::imageNamed(image), pf::ControlState::Normal);
    b->setTintColor(pf::Color::whiteColor());
    b->setFrame(pf::Rect(x, kButtonTop, kButtonSide, kButtonSide));
    return b;
}

}  // namespace

QDExpertDetailViewController::QDExpertDetailViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .fullScreen = true}) {
    setTitle(std::string(kTitle));
}

void QDExpertDetailViewController::buildViews() {
    const pf::Rect b = contentView()->bounds();
    tableView_ = std::make_shared<pf::TableView>(b);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(theme::kScreenBackground);
    QRBTools::setSeparatorWithTableView(*tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // Order of insertion decides what covers what: the table goes in first, the band over it and
    // the buttons over the band, so the buttons stay visible and tappable at every scroll
    // position.
    contentView()->addSubview(tableView_);

    naviImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("doctor_background_image"));
    naviImageView_->setFrame(pf::Rect(0, 0, b.width(), kBandHeight));
    naviImageView_->setContentMode(pf::ContentMode::Top);
    naviImageView_->setClipsToBounds(true);
    // scrollViewDidScroll raises the alpha later; until then the table's top shows through the
    // band.
    naviImageView_->setAlpha(0);
    contentView()->addSubview(naviImageView_);
    backButton_ = bandButton("OB_BackBtn_N", 5);
    backButton_->addTarget(this, [this](pf::Control&) { backLastController(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(backButton_);
    addButton_ = bandButton("doctor_add_button", b.width() - 10 - kButtonSide);
    addButton_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    addButton_->addTarget(this, [this](pf::Control&) { togglePopView(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(addButton_);
    // Comes last because the busy indicator is placed on tableView_, which has to exist by then.
    downloadDoctorDetail();
}

void QDExpertDetailViewController::render() {
    if (tableView_) tableView_->reloadData();
}

// Returning no sections before a record exists also keeps the review header and footer off the
// screen, not just the rows.
int QDExpertDetailViewController::numberOfSections(pf::TableView&) { return doctorModel_ ? 6 : 0; }

// The page draws its own back button, so the navigation bar is hidden each time the page appears,
// including on return from a pushed screen. A notice still up from a confirmed service is removed
// here too.
void QDExpertDetailViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    ShellTabBars::hideTabBars();
    dropAttentionView();
}

void QDExpertDetailViewController::backLastController() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- loading ----

void QDExpertDetailViewController::downloadDoctorDetail() {
    const std::string member = doctor_calls::signedInMember().value_or(doctor_page_calls::kGuestMember);
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    // The number comes from the opener's model_ and not from doctorModel_, so a reload asks for
    // the same doctor whatever the last reply contained.
    doctor_page_calls::doctorDetail(member, model_ ? textOf(model_->dIdStr()) : "(null)",
                                    handles_.bind([this](ServiceResult<Doctor> result) { detailArrived(result); }));
}

void QDExpertDetailViewController::detailArrived(const ServiceResult<Doctor>& result) {
    // The busy indicator goes before the result is looked at, so success and failure both clear
    // it.
    hideBusy(tableView_.get());
    if (!result) return loadFailed(result.failureText());
    doctorModel_ = *result.value();
    // Rows are emptied before appending because a reload brings the newest reviews again; without
    // this, they would be listed twice. A record without a review array leaves the section empty.
    reviewRows_.clear();
    if (doctorModel_->dReviewArray()) reviewRows_.append(doctor_page_calls::reviewsOf(*doctorModel_->dReviewArray()));
    if (failureView_) failureView_->removeFromSuperview();
    render();
    // Runs after doctorModel_ is set, since the menu and the head read it without a null check. On
    // later loads it returns at once.
    createPopView();
}

// A failed reload keeps the doctor shown. Before the first record the table has no rows
// (they would show its fields as "(null)"): a panel says what failed, under the band's
// back button, and its "重新加载" asks again.
void QDExpertDetailViewController::loadFailed(const std::string& text) {
    toast(text);
    if (doctorModel_) return;
    // The panel is made once and kept. Later failures only change its text and put it back in
    // place above the table, which leaves it below the band and the buttons.
    if (!failureView_) {
        failureView_ = std::make_shared<QRBPointOutView>(tableView_->frame());
        failureView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        failureView_->setBackgroundColor(theme::kScreenBackground);
        failureView_->refurbishBtn();
        failureView_->setDelegate(this);
    }
    failureView_->meassagelbl()->setText(text);
    contentView()->insertSubviewAbove(failureView_, tableView_.get());
}

void QDExpertDetailViewController::refurbishValue() {
    // The panel is taken away before asking again so that the busy indicator on the table can be
    // seen; another failure puts it back.
    if (failureView_) failureView_->removeFromSuperview();
    downloadDoctorDetail();
}

// Asks for the whole record again, so the statistics, the review count and the newest reviews are
// all replaced together.
void QDExpertDetailViewController::evalutionSuccess() { downloadDoctorDetail(); }

// ---- the head over the band ----

void QDExpertDetailViewController::createPopView() {
    // popView_ doubles as the mark that the head and menu exist; without this check each reload
    // would stack another photo, name and menu on the page.
    if (popView_) return;
    const double W = contentView()->bounds().width();
    // Hangs 10 points below the menu button and 8 from the right edge: on a 320-wide page it
    // starts at x 192, y 72. The height of 144 is three rows of 48, so a further row needs a
    // taller view.
    popView_ = std::make_shared<pf::View>(pf::Rect(W - 8 - 120, addButton_->frame().maxY() + 10, 120, 144));
    popView_->setAutoresizingMask(pf::Autoresizing::FlexibleLeftMargin);
    popView_->setHidden(true);
    popView_->setAlpha(0.8);
    auto background = std::make_shared<pf::ImageView>(pf::Image::imageNamed("poview_bkg_image"));
    background->setFrame(popView_->bounds());
    background->setContentMode(pf::ContentMode::AspectFill);
    popView_->addSubview(background);
    // A number other than 0 counts as followed: "1" gives the 已收藏 title and the uncollect icon,
    // "0" the plain title and the collect icon. This is read once, when the menu is built.
    const bool collected = pf::Text::intValue(shownField(doctorModel_->dCollectStr())) != 0;
    struct Row {
        const char* title;
        const char* icon;
        void (QDExpertDetailViewController::*action)();
    };
    const Row rows[] = {
        {collected ? "已收藏" : "收    藏", collected ? "doctor_new_uncollect" : "doctor_new_collect",
         &QDExpertDetailViewController::changeExpertCollectState},
        {"分    享", "doctor_new_fenxiang", &QDExpertDetailViewController::didSelectShare},
        {"评    价", "doctor_pingjia", &QDExpertDetailViewController::evaluateDoctor},
    };
    double y = 0;
    for (const Row& row : rows) {
        auto button = std::make_shared<DoctorAddButton>();
        button->setFrame(pf::Rect(0, y, 120, 48));
        button->createCustomButton(row.title, row.icon);
        // The member pointer is copied into the closure because rows is a local array that is gone
        // by the time a button is tapped.
        button->addTarget(this, [this, action = row.action](pf::Control&) { (this->*action)(); },
                          pf::ControlEvents::TouchUpInside);
        popView_->addSubview(button);
        // Keeps the first button made, so the follow entry has to stay first in rows for
        // collectButton() to return it.
        if (!collectButton_) collectButton_ = button;
        y += 48;
    }

    headImageView_ = std::make_shared<pf::ImageView>();
    headImageView_->setClipsToBounds(true);
    headImageView_->layer().setBorderColor(pf::Color::whiteColor());
    headImageView_->layer().setBorderWidth(2);
    pf::ImageDownloader::setImage(*headImageView_, shownField(doctorModel_->dHeadImgStr()), pf::Image::imageNamed("women.jpg"));
    contentView()->addSubview(headImageView_);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setTextColor(pf::Color::whiteColor());
    nameLabel_->setFont(pf::Font::systemFont(14));
    contentView()->addSubview(nameLabel_);
    layOutHead(false);
    nameLabel_->setText(nameAndTitle(*doctorModel_, "  "));
    view()->addSubview(popView_);  // over the band and the head
}

// Places the photo and name in one of two forms. On a 320-wide page the small photo sits at x
// 142.5 inside the band with the name from x 182.5; the large one sits at x 125 just under the
// band, with name and title centred on a line below it. The corner radius is half the side in
// both, which keeps the photo round.
void QDExpertDetailViewController::layOutHead(bool compact) {
    // The table can scroll before the first record arrives, when there is no head to place yet.
    if (!headImageView_ || !doctorModel_) return;
    const double W = naviImageView_->frame().width();
    if (compact) {
        headImageView_->setFrame(pf::Rect(W / 2 - kCompactAvatarSide / 2, 22, kCompactAvatarSide, kCompactAvatarSide));
        headImageView_->layer().setCornerRadius(kCompactAvatarSide / 2);
        const double x = headImageView_->frame().maxX() + 5;
        nameLabel_->setFrame(pf::Rect(x, 22, W - x, 44));
        nameLabel_->setTextAlignment(pf::TextAlignment::Left);
        nameLabel_->setText(shownField(doctorModel_->dNameStr()));
    } else {
        headImageView_->setFrame(pf::Rect(W / 2 - kAvatarSide / 2, kBandHeight, kAvatarSide, kAvatarSide));
        headImageView_->layer().setCornerRadius(kAvatarSide / 2);
        nameLabel_->setFrame(pf::Rect(20, kBandHeight + kAvatarSide, W - 40, kNameHeight));
        nameLabel_->setTextAlignment(pf::TextAlignment::Center);
        nameLabel_->setText(nameAndTitle(*doctorModel_, " "));
    }
}

void QDExpertDetailViewController::scrollViewDidScroll(pf::ScrollView& scroll) {
    // Setting the inset below can move the table and so report another scroll from inside this
    // method. The flag cuts that recursion short.
    if (scrolling_ || &scroll != tableView_.get()) return;
    scrolling_ = true;
    const double y = scroll.contentOffset().y, W = naviImageView_->frame().width();
    // Pulled down past the top, the band only follows the content: an offset of -20 puts its top
    // at 20, while its alpha and the head stay as they were.
    if (y < 0) {
        naviImageView_->setFrame(pf::Rect(0, -y, W, kBandHeight));
    } else {
        naviImageView_->setFrame(pf::Rect(0, 0, W, kBandHeight));
        // At an offset of 32 the band is half opaque (32 / 64), the head is already small and the
        // inset is -32. At 64 the band is fully opaque and the inset has stopped at -45.
        naviImageView_->setAlpha(std::min(1.0, y / kBandHeight));
        layOutHead(y > kCompactFrom);
        pf::EdgeInsets inset = scroll.contentInset();
        inset.top = -std::min(y, kMaxInset);
        scroll.setContentInset(inset);
    }
    scrolling_ = false;
}

// ---- the table ----

int QDExpertDetailViewController::numberOfRows(pf::TableView&, int section) {
    // Both services get a row even if the doctor does not offer them; offerService turns the tap
    // down with a message.
    switch (section) {
        case kServices: return 2;
        case kReviews: return int(reviewRows_.size());
        default: return 1;
    }
}

std::shared_ptr<pf::TableViewCell> QDExpertDetailViewController::cellForRow(pf::TableView& table,
                                                                            const pf::IndexPath& path) {
    // Reuses a cell with the identifier or makes one; selection style and separator are set only
    // on creation, since a reused cell already has them. The casts below rely on each identifier
    // belonging to one cell class.
    auto make = [&](const char* identifier, auto factory) {
        auto cell = table.dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = factory();
            cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
            QRBTools::setSeparatorWithTableViewCell(*cell);
        }
        return cell;
    };
    const QRBDoctorQuestionModel empty;
    const QRBDoctorQuestionModel& doctor = doctorModel_ ? *doctorModel_ : empty;
    const auto style = pf::TableViewCellStyle::Default;
    switch (path.section) {
        case kStatistics: {
            auto cell = make(ExpertNameTableViewCell::kIdentifier, [&] {
                return std::make_shared<ExpertNameTableViewCell>(style, ExpertNameTableViewCell::kIdentifier);
            });
            static_cast<ExpertNameTableViewCell&>(*cell).loadDataWithModel(doctor);
            return cell;
        }
        case kPractice: {
            auto cell = make(ExpertRecommendTableViewCell::kIdentifier, [&] {
                return std::make_shared<ExpertRecommendTableViewCell>(style, ExpertRecommendTableViewCell::kIdentifier);
            });
            static_cast<ExpertRecommendTableViewCell&>(*cell).loadDataToViewWithModel(doctor);
            return cell;
        }
        case kSpeciality:
        // Speciality and introduction share one cell class and identifier, so a reused cell may
        // come from the other section. Text, fold state and callback are therefore all set again
        // each time.
        case kIntroduction: {
            auto cell = make(ExpertHospitalTableViewCell::kIdentifier, [&] {
                return std::make_shared<ExpertHospitalTableViewCell>(style, ExpertHospitalTableViewCell::kIdentifier);
            });
            auto& row = static_cast<ExpertHospitalTableViewCell&>(*cell);
            const bool speciality = path.section == kSpeciality;
            row.loadDetailText(shownField(speciality ? doctor.dBeGoodAtStr() : doctor.dIntroduceStr()), path);
            row.showOpenState(speciality ? shanChanOpen_ : jiejianOpen_);
            // The callback remembers which of the two texts it belongs to, not the cell. It stores
            // the new state and reloads, because the row's height is worked out from the same flag
            // in heightForRow.
            row.foldOrOpenCellWithBlock(handles_.bind([this, speciality](bool open) {
                (speciality ? shanChanOpen_ : jiejianOpen_) = open;
                render();
            }));
            return cell;
        }
        case kServices: {
            auto cell = make(ExpertTeleTableViewCell::kIdentifier, [&] {
                return std::make_shared<ExpertTeleTableViewCell>(style, ExpertTeleTableViewCell::kIdentifier);
            });
            auto& row = static_cast<ExpertTeleTableViewCell&>(*cell);
            if (path.row == 0)
                row.loadDataToViewWithTopStr("图文咨询", "使用文字、图片向医生在线咨询", shownField(doctor.dTuwenReferMoneyStr()), doctor, 0);
            else
                row.loadDataToViewWithTopStr("电话咨询", "通过电话向医生咨询", shownField(doctor.dMoenyInfoStr()), doctor, 1);
            return cell;
        }
        default: return reviewRows_.cell(table, std::size_t(path.row));
    }
}

// Gives the height of the text wrapped at font size 14 to the table's width less 40, so 280 points
// on a 320-wide table, with no limit on the number of lines.
double QDExpertDetailViewController::textHeight(const std::string& text) const {
    return pf::TextMeasure::boundingRect(text, pf::Font::systemFont(14),
                                         pf::Size{tableView_->bounds().width() - 40, std::numeric_limits<double>::max()},
                                         pf::LineBreakMode::WordWrap, true, true)
        .height;
}

double QDExpertDetailViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    switch (path.section) {
        case kStatistics: return 300;
        case kPractice: return 65;
        case kSpeciality:
            // An open row is as tall as its text plus 58 points for the rest of the cell: a text
            // measuring 34 gives 92. The introduction does the same with 63. Folded, both take 66
            // whatever their text.
            return shanChanOpen_ && doctorModel_ ? textHeight(shownField(doctorModel_->dBeGoodAtStr())) + 58 : kFoldedHeight;
        case kIntroduction:
            return jiejianOpen_ && doctorModel_ ? textHeight(shownField(doctorModel_->dIntroduceStr())) + 63 : kFoldedHeight;
        case kServices: return 73;
        default: return reviewRows_.height(std::size_t(path.row));
    }
}

double QDExpertDetailViewController::heightForHeader(pf::TableView&, int section) {
    return section == kReviews ? kReviewHeaderHeight : 0;
}

double QDExpertDetailViewController::heightForFooter(pf::TableView&, int section) {
    return section == kReviews ? kReviewFooterHeight : 0;
}

std::shared_ptr<pf::View> QDExpertDetailViewController::viewForHeader(pf::TableView& table, int section) {
    if (section != kReviews) return nullptr;
    const double W = table.bounds().width();
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, W, kReviewHeaderHeight));
    header->setBackgroundColor(theme::kScreenBackground);
    // The panel starts 8 points down, leaving a strip of screen background as a gap above the
    // section. The remaining 40 points are the H that the contents are centred in.
    auto panel = std::make_shared<pf::View>(pf::Rect(0, 8, W, kReviewHeaderHeight - 8));
    panel->setBackgroundColor(pf::Color::whiteColor());
    header->addSubview(panel);
    const double H = panel->bounds().height();
    auto icon = std::make_shared<pf::ImageView>(pf::Image::imageNamed("patient_review_command"));
    icon->setFrame(pf::Rect(10, (H - 16) / 2, 16, 16));
    panel->addSubview(icon);
    auto count = std::make_shared<pf::Label>(pf::Rect(icon->frame().maxX() + 5, 0, 180, H));
    // The number of reviews in brackets when the reply gave it; an unknown count is left out.
    const std::string reviewCount = doctorModel_ ? shownField(doctorModel_->dFavourCountStr()) : std::string();
    count->setText(reviewCount.empty() ? std::string("用户评价") : "用户评价(" + reviewCount + ")");
    count->setTextColor(theme::hex(0x555555));
    count->setFont(pf::Font::systemFont(16));
    count->setBackgroundColor(pf::Color::whiteColor());
    panel->addSubview(count);
    auto point = std::make_shared<pf::ImageView>(pf::Image::imageNamed("patient_review_point"));
    point->setFrame(pf::Rect(W - 10 - 12, (H - 12) / 2, 12, 12));
    panel->addSubview(point);
    // Laid out from the right edge inwards: the arrow starts at W - 22, and the 80-point label
    // ends 5 points before it, starting at W - 107.
    auto evaluate = std::make_shared<pf::Label>(pf::Rect(point->frame().x() - 5 - 80, 0, 80, H));
    evaluate->setText("评价");
    evaluate->setTextColor(kLinkGrey);
    evaluate->setFont(pf::Font::systemFont(14));
    evaluate->setTextAlignment(pf::TextAlignment::Right);
    panel->addSubview(evaluate);
    // The word and the arrow are separate views, so each gets its own tap recognizer, and both
    // lead to the evaluation.
    for (pf::View* target : {static_cast<pf::View*>(evaluate.get()), static_cast<pf::View*>(point.get())}) {
        target->setUserInteractionEnabled(true);
        target->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            handles_.bind([this](pf::GestureRecognizer&) { evaluateDoctor(); })));
    }
    auto line = std::make_shared<pf::View>(pf::Rect(0, H - 0.5, W, 0.5));
    line->setBackgroundColor(kLine);
    panel->addSubview(line);
    return header;
}

std::shared_ptr<pf::View> QDExpertDetailViewController::viewForFooter(pf::TableView& table, int section) {
    if (section != kReviews) return nullptr;
    auto footer = pf::Button::buttonWithType(pf::ButtonType::System);
    footer->setFrame(pf::Rect(0, 0, table.bounds().width(), kReviewFooterHeight));
    footer->setBackgroundColor(pf::Color::whiteColor());
    footer->setTitleColor(kLinkGrey, pf::ControlState::Normal);
    footer->titleLabel()->setFont(pf::Font::systemFont(13));
    // Asks the same method the table uses, so the title and the tap agree with the rows on screen.
    // With no reviews the footer is plain text and does not react.
    const bool reviews = numberOfRows(table, kReviews) > 0;
    footer->setTitle(reviews ? "查看更多" : "暂无评论", pf::ControlState::Normal);
    if (reviews)
        footer->addTarget(this, [this](pf::Control&) { goToCommentVC(); }, pf::ControlEvents::TouchUpInside);
    else
        footer->setUserInteractionEnabled(false);
    return footer;
}

void QDExpertDetailViewController::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    if (path.section == kServices) offerService(path.row);
}

void QDExpertDetailViewController::goToCommentVC() {
    auto* nav = navigationController();
    if (!nav) return;
    auto reviews = std::make_shared<QDDoctorReviewsViewController>();
    // Passes on the number this page was opened with. It has to be set before the push, because
    // the reviews screen starts loading as soon as its views are built.
    reviews->setDoctorIDStr(model_ ? textOf(model_->dIdStr()) : "(null)");
    nav->pushViewController(reviews, true);
}

// ---- the services ----

DialogueAttentionView& QDExpertDetailViewController::attentionView() {
    // Created on first use and then reused until dropAttentionView releases it. It is added to
    // view() at full size, so it covers the table, the band and the head.
    if (!attentionView_) {
        attentionView_ = std::make_shared<DialogueAttentionView>();
        attentionView_->setFrame(view()->bounds());
        attentionView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        view()->addSubview(attentionView_);
    }
    return *attentionView_;
}

void QDExpertDetailViewController::dropAttentionView() {
    if (!attentionView_) return;
    attentionView_->dismiss();
    attentionView_.reset();
}

// Row 0 is the chat service and row 1 the phone service, matching the order in cellForRow. The
// flag picks the availability mark, hours, fee and follow-up for the chosen one.
void QDExpertDetailViewController::offerService(int row) {
    const bool phone = row == 1;
    // Only an exact "Y" counts as offered; any other value, or no record yet, ends in the toast
    // without opening the notice.
    if (!doctorModel_ || (phone ? doctorModel_->dteleIsWork() : doctorModel_->dTuwenIsWork()) != "Y")
        return toast(phone ? "该医生暂未提供电话咨询服务" : "该医生暂未提供图文咨询服务");
    const std::string title = phone ? "电话咨询" : "图文咨询";
    attentionView().loadViewWithTitle(
        title, shownField(phone ? doctorModel_->ddianhuaWorkTime() : doctorModel_->dTuwenWorkTime()),
        shownField(phone ? doctorModel_->dMoenyInfoStr() : doctorModel_->dTuwenReferMoneyStr()),
        handles_.bind([this, phone](bool confirmed) {
            // Declining removes the notice at once. After a confirmation it stays up while the
            // chat or call is started, and viewWillAppear clears it when the page is shown again.
            if (!confirmed) return dropAttentionView();
            if (phone) askDoctor();
            else startConsultDoctor();
        }));
}

void QDExpertDetailViewController::startConsultDoctor() {
    // Hands over the loaded record and not the opener's model_, so nothing happens until a load
    // has succeeded.
    if (doctorModel_) chat_doors::installed().openChat(*this, doctorModel_);
}
