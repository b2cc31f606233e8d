/*
 * Takes a prepaid phone card as payment for the chosen product. The carrier table sets chosen_,
 * the card table holds the number and password fields, and the submit button leads through
 * sendPhoneMsg(), which checks the entries and asks for confirmation, to sendPhoneMsgTo(), which
 * sends the query and shows the answer. This object is data source and delegate of both tables, so
 * the table methods tell them apart by comparing with carrierTable_ or cardTable_. While a field
 * is edited the whole scroll view is shifted up.
 */
#include "personal/wallet/IphoneCostB.h"

#include <algorithm>
#include <cmath>

#include "foundation/Configuration.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/TypedTextLimits.h"
#include "personal/wallet/WalletCalls.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "services/ClientXMLObject.h"
#include "services/QueryItems.h"

namespace {
// One kind of card: title is its table row, code goes into the order, the two lengths are what
// sendPhoneMsg() demands, and name begins its length messages.
struct Carrier {
    const char* title;
    const char* code;
    std::size_t numberLength, passwordLength;
    const char* name;
};
// The position matters: chosen_ is both the table row and the index here, numberOfRows() gives
// three rows, and didSelectRow() refuses amounts by rows 1 and 2. The codes do not follow the
// position: row 2 sends "3".
const Carrier kCarriers[] = {{"移动充值卡", "0", 17, 18, "移动"},
                             {"联通充值卡", "1", 15, 19, "联通"},
                             {"电信充值卡", "3", 19, 18, "电信"}};
constexpr double kLift = 200, kContentHeight = 550, kSide = 10, kTableWidth = 300, kTableHeight = 155;
// Positions for a notice that fits its margins; the tables and the submit button are moved down
// from here by the value below.
constexpr double kNoticeY = -10, kNoticeHeight = 110, kCarrierY = 90, kCardY = 235, kSubmitY = 360;
}  // namespace

void IphoneCostB::buildViews() {
    const pf::Rect area = contentView()->bounds();
    scroll_ = std::make_shared<pf::ScrollView>(area);
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    scroll_->setContentSize(pf::Size{area.width(), kContentHeight + 20});
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    contentView()->addSubview(scroll_);

    auto notice = std::make_shared<pf::Label>(pf::Rect(20, kNoticeY, 300, kNoticeHeight));
    notice->setNumberOfLines(6);
    notice->setFont(pf::Font::systemFont(12));
    notice->setText(
        "注意事项：\n 1：选择与充值卡一致的金额与运营商\n 2：目前支持以下面值充值卡\n 移动10，20，30，50，100元全国通用卡\n"
        " 联通20，30，50，100元全国通用充值卡\n 电信50，100元全国通用充值卡");
    // The six lines stand in the middle of the notice's frame, whose margins lie above the
    // content and under the carrier table. Lines taller than those margins allow would start
    // above the content and end under the table: the notice then comes down until its first
    // line starts at the content's top, and what follows moves down below its last line.
    const double lines = notice->textRectForBounds(notice->bounds()).height();
    const double noticeY = std::max(kNoticeY, -(kNoticeHeight - lines) / 2);
    notice->setFrame(pf::Rect(20, noticeY, 300, kNoticeHeight));
    // This is how far the last line passes the carrier table's usual top. For lines of 100 it is
    // -5 + 105 - 90 = 10, and everything below moves down by 10; a negative result counts as 0.
    const double below = std::max(0.0, std::ceil(noticeY + (kNoticeHeight + lines) / 2 - kCarrierY));
    scroll_->addSubview(notice);

    auto table = [&](double y) {
        auto t = std::make_shared<pf::TableView>(pf::Rect(kSide, y, kTableWidth, kTableHeight),
                                                  pf::TableViewStyle::Grouped);
        t->setScrollEnabled(false);
        // The page answers for both tables, so each new table needs a way to be told apart in the
        // methods below.
        t->setDataSource(this);
        t->setDelegate(this);
        scroll_->addSubview(t);
        return t;
    };
    carrierTable_ = table(kCarrierY + below);
    auto field = [&](int tag) {
        auto f = std::make_shared<pf::TextField>(pf::Rect(0, 0, 230, 30));
        f->setTag(tag);
        f->setKeyboardType(pf::KeyboardType::NumberPad);
        f->setPlaceholder("请输入...");
        f->setFont(pf::Font::systemFont(14));
        // As delegate the page learns when editing begins and when return is pressed, which is
        // what moves the form up and down.
        f->setDelegate(this);
        return f;
    };
    number_ = field(kNumberTag);
    number_->setTextLimit(typed_limits::kPhoneNumber);
    password_ = field(kPasswordTag);
    password_->setTextLimit(typed_limits::kCode);
    // The card's password is a secret: shown as dots, as every password field is.
    password_->setSecureTextEntry(true);
    // Made after both fields, because cellForRow() puts number_ and password_ into this table's
    // cells and uses them without a null test.
    cardTable_ = table(kCardY + below);

    auto submit = std::make_shared<pf::Button>(pf::Rect(kSide, kSubmitY + below, kTableWidth, 48));
    submit->setTitle(std::string("提交 "), pf::ControlState::Normal);
    submit->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    submit->setBackgroundImage(pf::Image::imageNamed("btn_3.png"), pf::ControlState::Normal);
    submit->setBackgroundImage(pf::Image::imageNamed("btn_yellow_hot.png"), pf::ControlState::Highlighted);
    submit->addTarget(this, [this](pf::Control&) { sendPhoneMsg(); }, pf::ControlEvents::TouchUpInside);
    scroll_->addSubview(submit);
}

int IphoneCostB::numberOfRows(pf::TableView& tv, int) { return &tv == carrierTable_.get() ? 3 : 2; }

std::optional<std::string> IphoneCostB::titleForHeader(pf::TableView& tv, int) {
    if (&tv == carrierTable_.get()) return std::string("选择充值卡类型");
    return "充值卡金额: " + wallet::text(product_, "JE") + "元";
}

std::shared_ptr<pf::TableViewCell> IphoneCostB::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto cell = std::make_shared<pf::TableViewCell>();
    cell->setBackgroundColor(pf::Color::whiteColor());
    cell->textLabel()->setFont(pf::Font::systemFont(14));
    if (&tv == carrierTable_.get()) {
        cell->textLabel()->setText(kCarriers[path.row].title);
        // The checkmark is drawn from chosen_ alone, so a changed choice shows once the table is
        // reloaded.
        cell->setAccessoryType(path.row == chosen_ ? pf::TableViewCellAccessoryType::Checkmark
                                                   : pf::TableViewCellAccessoryType::None);
        return cell;
    }
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(path.row == 0 ? "卡号" : "密码");
    // The fields belong to the page and not to the cell: a newly made cell takes the same field,
    // and the typed text stays with it.
    const auto& input = path.row == 0 ? number_ : password_;
    input->setFrame(pf::Rect(kTableWidth - 230 - 10, 2.5, 230, 30));
    cell->contentView()->addSubview(input);
    return cell;
}

void IphoneCostB::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    // A tap on a card row outside its field chooses nothing; it closes the keyboard and brings the
    // form down.
    if (&tv == cardTable_.get()) return hiddenKeyBord();
    const std::string amount = wallet::text(product_, "JE");
    // Row 1 is refused for 10, and row 2 for 10, 20 and 30; row 0 takes any amount. A refused tap
    // returns before chosen_ changes, so an earlier choice stands.
    if (amount == "10" && path.row == 1) return toast("暂不支持联通卡10元面值");
    if ((amount == "10" || amount == "20" || amount == "30") && path.row == 2)
        return toast("暂不支持电信卡 10，20，30 元面值");
    // A second tap on the chosen row clears the choice: with chosen_ at 1, row 1 gives -1 and row
    // 0 gives 0.
    chosen_ = chosen_ == path.row ? -1 : path.row;
    carrierTable_->reloadData();
}

void IphoneCostB::moveUp(bool up) {
    pf::Rect frame = scroll_->frame();
    // The card fields stand as high over the keyboard however far the notice pushed them down.
    const double below = carrierTable_->frame().y() - kCarrierY;
    // The position is absolute and not added to the present one, so going from one field straight
    // to the other does not lift the form twice. With the tables pushed down by 10 the frame goes
    // to -210.
    frame.origin.y = up ? -(kLift + below) : 0;
    pf::View::animate(0.25, [&] { scroll_->setFrame(frame); });
    // Scrolling is off while the form is lifted and comes back when it goes down.
    scroll_->setScrollEnabled(!up);
}

void IphoneCostB::textFieldDidBeginEditing(pf::TextField&) { moveUp(true); }

bool IphoneCostB::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    moveUp(false);
    return true;
}

void IphoneCostB::hiddenKeyBord() {
    // Both fields give up the focus, so it need not be known which one was being edited.
    number_->resignFirstResponder();
    password_->resignFirstResponder();
    moveUp(false);
}

void IphoneCostB::refuse(const std::string& message) {
    pf::AlertView::create("操作提示", message, nullptr, "确定")->show();
}

void IphoneCostB::sendPhoneMsg() {
    // The choice is tested first, as the lengths below are read from kCarriers[chosen_] and -1 is
    // no valid index.
    if (chosen_ < 0) return refuse("请选择充值卡类型");
    const std::string number = number_->text(), password = password_->text();
    if (number.empty() || password.empty()) return refuse("卡号和密码不可为空");
    const Carrier& carrier = kCarriers[chosen_];
    // The lengths are counted in UTF-16 units and depend on the carrier: row 1 wants 15 for the
    // number and 19 for the password. The number is tested first, so if both are wrong the member
    // hears about the number.
    if (pf::Text::utf16Length(number) != carrier.numberLength)
        return refuse(std::string(carrier.name) + "卡号为" + std::to_string(carrier.numberLength) + "位,请重新输入");
    if (pf::Text::utf16Length(password) != carrier.passwordLength)
        return refuse(std::string(carrier.name) + "密码为" + std::to_string(carrier.passwordLength) + "位,请重新输入");
    auto confirm = pf::AlertView::create(
        "提示",
        "您当前选中的充值金额为" + wallet::text(product_, "JE") +
            "元，请务必确认您选择的金额与充值卡面额一致，以免给您带来不必要的损失",
        nullptr, std::nullopt);
    // Nothing is sent until this button is tapped, and then after a delay of 1. Both callbacks are
    // bound to handles_, since the page may be left in between.
    confirm->addButton("确定", handles_.bind([this] {
        pf::dispatchAfter(1, handles_.bind([this] { sendPhoneMsgTo(); }));
    }));
    confirm->addButton("取消", [] {});
    confirm->show();
}

// Builds the order from the stored member, the product, the chosen carrier and the two fields, as
// they are at the time of the call. With no carrier chosen or the fields not yet made, the values
// go out empty.
std::string IphoneCostB::phoneCardQuery() const {
    const SignedInMember member = SignedInMember::stored();
    QueryItems q;
    q.add("HYBH", member.memberNumber.value_or(""));
    q.add("HYXM", member.name.value_or(""));
    q.add("HYYX", Configuration::shared().string(ConfigKey::kPayOperatorEmail));
    q.add("HYLB", "M");
    q.add("SPBH", wallet::text(product_, "BH"));
    q.add("KLX", chosen_ >= 0 ? kCarriers[chosen_].code : "");
    q.add("KH", number_ ? number_->text() : "");
    q.add("KM", password_ ? password_->text() : "");
    q.add("JE", wallet::text(product_, "JE"));
    return q.str();
}

void IphoneCostB::sendPhoneMsgTo() {
    const ServiceResult<wallet::PhoneCardAnswer> result = wallet::phoneCardOrder(phoneCardQuery());
    // value() is null for a failure, so a non-null answer is a success and its content is the
    // message shown.
    if (const wallet::PhoneCardAnswer* answer = result.value()) return toast(answer->content, 3);
    // A refused card is told with its content (without one, as the network failure, never as
    // an empty toast); any other failure as the network failure.
    if (result.refusedAs(ServiceRefusal::Kind::Refused)) return toast(result.failureText(kNetworkFailureMild), 3);
    toast(result.failureText(kNetworkFailureMild));
}
