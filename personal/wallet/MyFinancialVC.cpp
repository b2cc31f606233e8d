/*
 * Builds the finance table with its advert strip and fills it from two independent requests, one
 * for the account and one for the adverts. Their replies land in accounts_ and adverts_, and
 * render then reloads the table, whose cells are built from those fields and from member_. The
 * strip's scroll offset and the position of a tapped picture both go through pageAt, which turns
 * them into an index for the page indicator or for adverts_. Row order links the label tables, the
 * value choice in cellForRow and the switch in didSelectRow, so these must change together.
 */
#include "personal/wallet/MyFinancialVC.h"

#include "foundation/SignedInMember.h"
#include "doors/AccountDoors.h"
#include "foundation/ui/SmallWidgets.h"
#include "personal/InputCodeViewController.h"
#include "personal/ShareViewController.h"
#include "personal/wallet/AccountRechargeVC.h"
#include "personal/wallet/TransactionRecordVC.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"
#include "services/NetworkService.h"

namespace {
// kPhotoRight and kDotsRight measure from the right edge of the screen to the left edge of the
// view: a 48-point photo placed 75 from the right leaves 27 free, and the 30-point dots placed 40
// from it leave 10. The dots end at 115 + 10 = 125, inside the 132-point strip.
constexpr double kIconSize = 25, kPhotoSize = 48, kPhotoRight = 75, kDotsWidth = 30, kDotsHeight = 10,
                 kDotsRight = 40, kDotsTop = 115;
const pf::Color kTitleGrey = pf::Color::rgb(101, 101, 101);
struct Row {
    const char* title;
    const char* icon;
};
// Section 1 in display order. cellForRow picks the value by the same row index, and numberOfRows
// must return this array's length.
const Row kBalanceRows[] = {{"帐户余额", "myFinal2"}, {"赠送余额", "myFinal3"}, {"赠送余额期限", "myFinal4"}};
// Section 2 in display order. didSelectRow chooses the target screen by index, so moving an entry
// here without moving its case would open the wrong page.
const Row kEntryRows[] = {{"帐户充值", "myFinal5"}, {"免费得衡豆", "myFinal6"}, {"使用优惠码", "myFinal7"},
                          {"交易记录", "myFinal8"}};
}  // namespace

void MyFinancialVC::buildViews() {
    const pf::Rect area = contentView()->bounds();
    table_ = std::make_shared<pf::TableView>(area, pf::TableViewStyle::Grouped);
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    strip_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, area.width(), kStripHeight));
    strip_->setPagingEnabled(true);
    strip_->setShowsHorizontalScrollIndicator(false);
    // The strip and the table both report to this object, which is why scrollViewDidScroll has to
    // check which of them moved.
    strip_->setDelegate(static_cast<pf::ScrollViewDelegate*>(this));
    table_->setTableHeaderView(strip_);
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
    // The member's name and photo as the account keeps them, a change made elsewhere at once.
    member_ = SignedInMember::stored();
    // A profile change rereads only the stored member and redraws; the account and the adverts are
    // not requested again.
    pf::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), AccountDoors::kProfileDidChangeNotification, handles_.bind([this](const pf::Notification&) {
            member_ = SignedInMember::stored();
            render();
        }));
    // Must come after member_ is loaded, because the request takes the member number from it.
    requestAccount();
    requestAdverts();
}

void MyFinancialVC::render() {
    // The guard lets a redraw that comes before buildViews has made the table pass without effect.
    if (table_) table_->reloadData();
}

void MyFinancialVC::requestAccount() {
    wallet::account(member_.memberNumber.value_or(""), handles_.bind([this](ServiceResult<QRBUserModel> result) { showAccount(result); }));
}

void MyFinancialVC::requestAdverts() {
    wallet::financeAdverts(
        handles_.bind([this](ServiceResult<std::vector<wallet::Advert>> result) { showAdverts(result); }));
}

void MyFinancialVC::showAccount(const ServiceResult<QRBUserModel>& result) {
    // A success adds a record, of which cellForRow shows the front one. A failure raises
    // accountFailed_ before the final render, so that the redraw blanks the placeholders instead
    // of leaving them to look like a real balance. Only a lost sign-in also signs the member out;
    // other failures just raise the alert.
    if (const QRBUserModel* account = result.value()) {
        accounts_.push_back(*account);
    } else {
        accountFailed_ = true;
        const bool signInLost = result.refusedAs(ServiceRefusal::Kind::SignInLost);
        alert(wallet::failureText(result, signInLost ? kSessionEndedText : kNetworkFailureMild));
        if (signInLost) AccountDoors::installed().signOut();
    }
    render();
}

void MyFinancialVC::showAdverts(const ServiceResult<std::vector<wallet::Advert>>& result) {
    // A failed advert request is silent: no alert appears and the strip keeps what it has.
    if (const auto* adverts = result.value()) {
        for (const wallet::Advert& advert : *adverts) {
            // Adverts share the record type of the account; only the picture and page fields are
            // filled, and the balance fields stay empty.
            QRBUserModel model;
            model.imgURL = advert.URL;
            model.webNR = advert.NR;
            adverts_.push_back(std::move(model));
        }
        // With no adverts the strip is left alone and no page indicator is made, a case
        // scrollViewDidScroll allows for.
        if (!adverts_.empty()) makeTableHeadViewWithTableView(*table_);
    }
    render();
}

void MyFinancialVC::alert(const std::string& message) {
    pf::AlertView::create("提示", message, nullptr, "确定")->show();
}

void MyFinancialVC::makeTableHeadViewWithTableView(pf::TableView& table) {
    const double width = contentView()->bounds().width();
    // Clears the pictures of an earlier call, so that calling this again replaces them instead of
    // stacking new ones on top.
    strip_->removeAllSubviews();
    const int count = static_cast<int>(adverts_.size());
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(i * width, 0, width, kStripHeight));
        picture->setContentMode(pf::ContentMode::ScaleToFill);
        picture->setUserInteractionEnabled(true);
        pf::ImageDownloader::setImage(*picture, adverts_[static_cast<std::size_t>(i)].imgURL,
                                      pf::Image::imageNamed("def_02"));
        // The handler lives in a recognizer that belongs to the picture, so it holds a plain
        // pointer; a shared one would make the two keep each other alive. The picture's x position
        // is read at the tap, and taps works the advert's index out from it.
        pf::View* raw = picture.get();
        picture->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this, raw](pf::GestureRecognizer&) { taps(raw->frame().origin.x); }));
        strip_->addSubview(picture);
    }
    // One screen width for each picture gives paging its stops: three adverts at width 320 make
    // 960 points.
    strip_->setContentSize(pf::Size{count * width, kStripHeight});
    // The indicator sits on the table, not in the strip, so removeAllSubviews above did not take
    // it away. Without this line a second call would leave two indicators over each other.
    if (pageControl_) pageControl_->removeFromSuperview();
    pageControl_ = std::make_shared<MyPageControl>(
        pf::Rect(width - kDotsRight, kDotsTop, kDotsWidth, kDotsHeight));
    // Dots close together, so that three still fit inside the screen's right edge.
    pageControl_->setKSpacing(1);
    pageControl_->setNumberOfPages(count);
    pageControl_->setCurrentPage(0);
    table.addSubview(pageControl_);
}

// Adds 10 points before dividing by the page width and drops the remainder. At width 320 the
// picture at 640 gives 650 / 320, page 2, and a scroll reaches page 1 from offset 310 on, slightly
// before the picture is fully in place. A width of 0 would mean dividing by zero, so it gives page
// 0.
int MyFinancialVC::pageAt(double x) const {
    const double width = contentView()->bounds().width();
    if (width <= 0) return 0;
    return static_cast<int>(static_cast<long long>(x + 10) / width);
}

void MyFinancialVC::scrollViewDidScroll(pf::ScrollView& scrollView) {
    // The table's own vertical scrolling arrives here too and must not move the dots; before the
    // adverts came there is no indicator to set.
    if (&scrollView != strip_.get() || !pageControl_) return;
    pageControl_->setCurrentPage(pageAt(scrollView.contentOffset().x));
}

void MyFinancialVC::taps(double pictureX) {
    const int index = pageAt(pictureX);
    // pageAt does not limit its result to the adverts at hand, so the index is checked here before
    // it is used. At width 320, position 320 gives 330 / 320, index 1, the second advert.
    if (index < 0 || index >= static_cast<int>(adverts_.size())) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle("活动详情");
    page->setUrlStr(adverts_[static_cast<std::size_t>(index)].webNR);
    nav->pushViewController(page, true);
}

int MyFinancialVC::numberOfRows(pf::TableView&, int section) {
    // The counts 3 and 4 are the lengths of kBalanceRows and kEntryRows, which cellForRow indexes
    // without a check of its own.
    switch (section) {
        case 0: return 1;
        case 1: return 3;
        default: return 4;
    }
}

std::shared_ptr<pf::TableViewCell> MyFinancialVC::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const double width = tv.bounds().width();
    // A new cell is made on each call, so no label or photo of another row can linger in it, and a
    // reload is enough to show changed data.
    auto cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "contentCell");
    cell->setBackgroundColor(pf::Color::whiteColor());
    auto icon = std::make_shared<pf::ImageView>(pf::Rect(15, (kRowHeight - kIconSize) / 2, kIconSize, kIconSize));
    auto title = std::make_shared<pf::Label>(pf::Rect(15 + kIconSize + 10, 0, width / 2, kRowHeight));
    title->setFont(pf::Font::systemFont(17));
    title->setTextColor(kTitleGrey);
    cell->contentView()->addSubview(icon);
    cell->contentView()->addSubview(title);
    if (path.section == 0) {
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
        icon->setImage(pf::Image::imageNamed("myFinal1"));
        title->setText(member_.name.value_or(""));
        auto photo = std::make_shared<pf::ImageView>(
            pf::Rect(width - kPhotoRight, 5, kPhotoSize, kPhotoSize));
        // Half the side as radius, 24 of 48, makes the square photo a circle; the mask is what
        // cuts the picture to that shape.
        photo->layer().setCornerRadius(kPhotoSize / 2);
        photo->layer().setMasksToBounds(true);
        photo->layer().setBorderWidth(0.5);
        photo->layer().setBorderColor(pf::Color::whiteColor());
        const std::string photoAddress = member_.portrait.value_or("");
        pf::ImageDownloader::setImage(*photo, photoAddress, pf::Image::imageNamed("userImageDefault.png"));
        cell->contentView()->addSubview(photo);
    } else if (path.section == 1) {
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
        const Row& row = kBalanceRows[path.row];
        icon->setImage(pf::Image::imageNamed(row.icon));
        title->setText(row.title);
        std::string value;
        if (accounts_.empty()) {
            // Until the account came: the placeholders; once it could not come, nothing.
            if (!accountFailed_) value = path.row == 2 ? "2015-04-21" : "0.00衡豆";
        } else {
            const QRBUserModel& account = accounts_.front();
            // Follows the order of kBalanceRows: the two balances get the unit appended, while the
            // date is shown just as it was received.
            value = path.row == 0 ? account.userMoney + "衡豆"
                    : path.row == 1 ? account.giveMoney + "衡豆"
                                    : account.giveMoneyTime;
        }
        // Fills the right half up to 15 points from the edge: at width 320 it runs from 160 to
        // 305.
        auto valueLabel = std::make_shared<pf::Label>(pf::Rect(width / 2, 0, width / 2 - 15, kRowHeight));
        valueLabel->setFont(pf::Font::systemFont(15));
        valueLabel->setTextColor(kTitleGrey);
        valueLabel->setTextAlignment(pf::TextAlignment::Right);
        valueLabel->setText(value);
        cell->contentView()->addSubview(valueLabel);
    } else {
        const Row& row = kEntryRows[path.row];
        icon->setImage(pf::Image::imageNamed(row.icon));
        title->setText(row.title);
        cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void MyFinancialVC::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.section != 2) return;
    auto* nav = navigationController();
    if (!nav) return;
    // Row 1, the invitation page, is the one entry open without a sign-in. For the others a
    // signed-out member gets the sign-in screen, and this method pushes nothing.
    if (path.row != 1 && !AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "2");
    std::shared_ptr<pf::ViewController> target;
    // The cases follow the order of kEntryRows.
    switch (path.row) {
        case 0: target = std::make_shared<AccountRechargeVC>(); break;
        case 1: target = std::make_shared<ShareViewController>(); break;
        case 2: target = std::make_shared<InputCodeViewController>(); break;
        default: target = std::make_shared<TransactionRecordVC>(); break;
    }
    nav->pushViewController(target, true);
}
