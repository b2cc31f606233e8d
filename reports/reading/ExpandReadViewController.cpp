/*
 * Loads a typed-in report and lays it out as a stack of cards under a header. viewDidLoad builds
 * the stack and header once, then load runs; load empties the stack, puts the header back and ends
 * in either show or showFailure, whose retry button calls load again. show keeps the reply in
 * detail_, which the editor button reads later, and fills categoryCards_ in the same order as the
 * categories. The chips hold only an index into that list, so the two orders have to stay equal.
 */
#include "reports/reading/ExpandReadViewController.h"

#include "screens/Theme.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "doors/EntryDoors.h"
#include "screens/CategoryNameView.h"
#include "reports/reading/ExamItemRowView.h"
#include "screens/ExpandReadTopView.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReadingStackView.h"
#include "reports/reading/ReadingSupport.h"
#include "reports/reading/ReportDetailLoads.h"

namespace {

// A row is 40 high and a chip 28, which leaves 12 between one row of chips and the next.
constexpr double kChipWidth = 82, kChipHeight = 28, kChipRow = 40;

// The chips of the categories in rows of three.
class CategoryChipsView : public pf::View {
public:
    std::string className() const override { return "CategoryChipsView"; }
    // Drives the layout only: a chip must also be added as a subview to be seen.
    std::vector<std::shared_ptr<CategoryNameView>> chips;
    pf::Size sizeThatFits(pf::Size size) const override {
        // Rounds the row count up: 4 chips give (4 + 2) / 3 = 2 rows, so 80 high, and no chips
        // give a height of 0.
        return pf::Size{size.width, double((chips.size() + 2) / 3) * kChipRow};
    }
    void layoutSubviews() override {
        View::layoutSubviews();
        const double column = bounds().width() / 3;
        for (std::size_t i = 0; i < chips.size(); ++i) {
            // Centres each chip in its third of the width. At a width of 300 the columns are 100
            // wide, so chip 4 lands in column 1, row 1, at x = 100 + 9 and y = 40.
            chips[i]->setFrame(pf::Rect(double(i % 3) * column + (column - kChipWidth) / 2, double(i / 3) * kChipRow,
                                        kChipWidth, kChipHeight));
        }
    }
};

}  // namespace

void ExpandReadViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // Editing needs a loaded report, so the button stays hidden until show decides about it.
    rightBarButton()->setHidden(true);
    content_ = std::make_shared<ReadingStackView>();
    content_->setFrame(contentView()->bounds());
    contentView()->addSubview(content_);
    header_ = std::make_shared<ExpandReadTopView>();
    // Filled from the stored report before the request starts, so the member's details are on
    // screen while the items load and also when loading fails.
    showHeader();
    load();
}

// Reads only reportInfo_, not the loaded items. Without a stored report the header gets an empty
// Head.
void ExpandReadViewController::showHeader() {
    ExpandReadTopView::Head head;
    if (reportInfo_) {
        if (const auto& p = reportInfo_->person()) {
            head.name = p->name().value_or("");
            head.sex = p->sex() == 1 ? "女" : "男";
            // A negative age leaves the field blank, while 0 is shown as "0".
            if (p->age() >= 0) head.age = std::to_string(p->age());
        }
        head.caption = reportInfo_->medicalInstitutions().value_or("");
        // Keeps the first ten UTF-16 units, which cuts a time off the end: "2020-03-05 08:30"
        // becomes "2020-03-05".
        head.date = pf::Text::utf16Substring(reportInfo_->physicalDate().value_or(""), 0, 10);
    }
    header_->reportLoadDataWithHead(head);
}

void ExpandReadViewController::load() {
    // Clearing first removes the failure card of an earlier attempt. The header goes too, so it is
    // added again at once; it survives because header_ holds it.
    content_->removeAllArrangedViews();
    content_->addArrangedView(header_, 90);
    showBusy();
    // The callback uses a raw this, so it goes through handles_.bind instead of being passed
    // directly.
    ReportDetailLoads::loadTxtReport(HYBH_, TJPH_, handles_.bind([this](ReportDetailLoad<TxtReportDetail> load) {
        hideBusy();
        if (load.detail) {
            show(std::move(*load.detail));
        } else {
            showFailure(load.message, load.networkFailure);
        }
    }));
}

void ExpandReadViewController::showFailure(const std::optional<std::string>& message, bool network) {
    // A network failure takes precedence over any message that came with it; the fixed text is
    // used when the service gave none.
    toast(network ? kNetworkFailure : message.value_or("报告获取失败"));
    auto card = std::make_shared<ReadingCardView>("报告加载失败");
    card->addBody(ReadingCardView::textLabel("暂时没能取到这份报告的检查结果。", 15, theme::kDarkText));
    auto row = std::make_shared<pf::View>();
    // The button has its own frame inside a plain row view, so it keeps its 120 by 36 size in the
    // 40 high row and isn't stretched across the card.
    auto retry = std::make_shared<pf::Button>(pf::Rect(0, 0, 120, 36));
    retry->setTitle("重新加载", pf::ControlState::Normal);
    retry->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    retry->setBackgroundColor(theme::kBrand);
    retry->layer().setCornerRadius(6);
    retry->addTarget(this, [this](pf::Control&) { load(); }, pf::ControlEvents::TouchUpInside);
    row->addSubview(retry);
    card->addBody(row, 40);
    content_->addArrangedView(card);
}

void ExpandReadViewController::show(TxtReportDetail detail) {
    // Stored before any view is built: d below refers into detail_, and rightBarButtonClick does
    // nothing while it is empty.
    detail_ = std::move(detail);
    rightBarButton()->setHidden(TJPH_ == kDemoReportId);
    const TxtReportDetail& d = *detail_;
    const std::size_t abnormal = d.abnormalCount();
    auto overview = std::make_shared<ReadingCardView>(
        "检查结果", "共" + std::to_string(d.itemCount()) + "项，超出参考范围" + std::to_string(abnormal) + "项");
    auto chips = std::make_shared<CategoryChipsView>();
    for (std::size_t i = 0; i < d.categories.size(); ++i) {
        auto chip = std::make_shared<CategoryNameView>();
        chip->showName(d.categories[i].FLMC);
        // One out-of-range item is enough to turn the chip red, however many items the category
        // holds.
        const bool marked = std::any_of(d.categories[i].items.begin(), d.categories[i].items.end(),
                                        [](const TxtReportItem& item) { return item.isAbnormal(); });
        if (marked) chip->label()->setTextColor(ExamItemRowView::abnormalRed());
        // Captures the index and not the card, because the category cards are created further
        // down. The tap looks the card up when it happens.
        chip->onTap = [this, i](CategoryNameView&) { scrollToCategory(i); };
        chips->addSubview(chip);
        // Added to both lists: the subview draws the chip and the vector places it.
        chips->chips.push_back(chip);
    }
    if (d.categories.empty()) {
        overview->addBody(ReadingCardView::textLabel("这份报告还没有填写检查结果。", 15, theme::kDarkText));
    } else {
        overview->addBody(chips);
    }
    // The out-of-range items of the categories follow one another in category order, and each
    // appears again in its own category's card below.
    for (const TxtReportCategory& category : d.categories)
        for (const TxtReportItem& item : category.items)
            if (item.isAbnormal()) overview->addBody(itemRow(item), ExamItemRowView::kHeight, true);
    content_->addArrangedView(overview);

    // scrollToCategory relies on categoryCards_[i] belonging to d.categories[i], so the list
    // starts empty and gains exactly one card per category, even for a category without items.
    categoryCards_.clear();
    for (const TxtReportCategory& category : d.categories) {
        auto card = std::make_shared<ReadingCardView>(category.FLMC, std::to_string(category.items.size()) + "项");
        for (const TxtReportItem& item : category.items) card->addBody(itemRow(item), ExamItemRowView::kHeight, true);
        content_->addArrangedView(card);
        categoryCards_.push_back(card);
    }
}

std::shared_ptr<pf::View> ExpandReadViewController::itemRow(const TxtReportItem& item) {
    auto row = std::make_shared<ExamItemRowView>();
    // The unit is joined with a space only when there is one: "5.6" and "mmol/L" give "5.6
    // mmol/L", and a result without a unit has no trailing space.
    row->show(ExamItemRowView::Row{item.XMMC, item.range, item.JLDW.empty() ? item.JGZ : item.JGZ + " " + item.JLDW,
                                   item.flag, true});
    // A copy for the closure, so that a later tap doesn't depend on the item reference still being
    // valid.
    const std::string itemId = item.XMBH;
    row->onTap = [this, itemId](const ExamItemRowView::Row& r) {
        ReadingSupport::ItemRequest request;
        request.title = r.name;
        request.itemId = itemId;
        request.fromTxtReport = true;
        ReadingSupport::openInterpretation(*this, request);
    };
    return row;
}

void ExpandReadViewController::scrollToCategory(std::size_t index) {
    if (index >= categoryCards_.size()) return;
    // Card frames and the content size are read next, so pending layout has to be done first or
    // the target could come from old positions.
    content_->layoutIfNeeded();
    const double maxY = std::max(0.0, content_->contentSize().height - content_->bounds().height());
    // Stops one gap above the card but not beyond the end of the content. With content 1500 high
    // in a 600 high view the limit is 900, so a card at 1200 scrolls to 900.
    const double y = std::min(maxY, categoryCards_[index]->frame().y() - ReadingStackView::kGap);
    content_->setContentOffset(pf::Point{0, std::max(0.0, y)}, true);
}

void ExpandReadViewController::leftBarButtonClick(pf::Button& button) {
    // With popLastVC_ set the base class handles the tap; otherwise the keyboard is closed and the
    // stack goes back to its root.
    if (popLastVC_) return QRBCustomNavigationViewController::leftBarButtonClick(button);
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void ExpandReadViewController::rightBarButtonClick(pf::Button&) {
    // Checked here as well as through the hidden button, so a call by another path can't open the
    // editor without loaded items or on the demo report.
    if (!detail_ || TJPH_ == kDemoReportId) return;
    if (auto* nav = navigationController()) entry_doors::installed().openReportEditor(*nav, reportInfo_, EnteredItems::fromDict(detail_->savedItemsWithResult()));
}
