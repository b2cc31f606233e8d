/*
 * Loads one medicine's record, builds the page from it and re-stacks the page when a section row
 * is tapped. buildViews starts the request; only a reply with a record goes on to showRecord, so
 * until then the view members are null. showRecord creates the head, the row and text pairs and
 * the bottom block, lays them out and adds the share bar last. A tap runs through the row's onTap
 * to toggleSection, which changes one pair and has layoutContent place everything again.
 */
#include "encyclopedia/detail/YYBKDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/EncyEntryText.h"
#include "screens/Theme.h"

namespace {
constexpr double kHeadTop = 1, kRowGap = 10, kInset = 10, kBottomGap = 15, kBottomRoom = 40;
const pf::Color kPageColour = theme::kScreenBackground;
// The sections' texts, in the order of their titles.
constexpr std::string MedicineDetail::* kFields[] = {
    &MedicineDetail::CF,   &MedicineDetail::ZS,   &MedicineDetail::YL,   &MedicineDetail::BLFY,
    &MedicineDetail::JYSM, &MedicineDetail::JJ,   &MedicineDetail::YFYY, &MedicineDetail::LNYY,
    &MedicineDetail::XHZY, &MedicineDetail::YWGL, &MedicineDetail::DLYJ, &MedicineDetail::MS};
// The text of a section the record has nothing for.
const std::string kBlank(87, ' ');

}  // namespace

// The base constructor sizes the row with its own height of 37, so the frame is set again with
// this class's 40. The zero topLine makes the base layout hide that line.
YYBKDetailCenterCell::YYBKDetailCenterCell(const std::string& title, int tag)
    : ZZBKDetailCell(title, tag, Look{.titleFont = 14, .arrowWidth = 15, .arrowHeight = 8, .topLine = 0, .bottomLine = 0.4}) {
    setFrame(pf::Rect(0, 0, 320, kHeight));
}

const std::array<const char*, YYBKDetailViewController::kSections>& YYBKDetailViewController::titleArray() {
    // Title i names the text read through kFields[i], so the two lists have to keep the same order
    // and length.
    static const std::array<const char*, kSections> titles = {
        "主要成分", "适应症状", "用法用量",     "不良反应", "禁忌",     "注意事项",
        "孕妇及哺乳期妇女用药", "老年用药", "药物相互作用", "药物过量", "毒理研究", "性状"};
    return titles;
}

YYBKDetailViewController::YYBKDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {kCollectType, kShareType}) {}

void YYBKDetailViewController::buildViews() {
    setBarTitle(YPMC_.value_or(""));
    view()->setBackgroundColor(kPageColour);
    contentView()->setBackgroundColor(kPageColour);
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getYPXXModelWithYPXXBH(
        YPXXBH_, handles_.bind([this](ServiceResult<MedicineDetail> result) {
            const MedicineDetail* record = result.value();
            if (!record) return showLoadFailure(result);
            hideBusy();
            showRecord(*record);
        }));
}

void YYBKDetailViewController::showRecord(const MedicineDetail& record) {
    auto page = EncyEntryText::addScrollingPage(*contentView(), kPageColour);
    backScrollView_ = page.scroll;
    backScrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    containerView_ = page.container;

    headView_ = std::make_shared<YYBKDetailHeadView>(record);
    containerView_->addSubview(headView_);
    for (int i = 0; i < kSections; ++i) {
        auto row = std::make_shared<YYBKDetailCenterCell>(titleArray()[std::size_t(i)], i);
        row->onTap = [this, i] { toggleSection(i); };
        containerView_->addSubview(row);
        const std::string& text = record.*kFields[i];
        auto label = std::make_shared<pf::Label>();
        // Rows are tagged 0 to 11 and texts 12 to 23, so no two of them share a tag.
        label->setTag(kSections + i);
        label->setNumberOfLines(0);
        label->setBackgroundColor(pf::Color::clear());
        label->setAttributedText(EncyEntryText::styled(isEmptyField(text) ? kBlank : text, kBlank));
        // Matches the row, which starts closed; toggleSection keeps the two in step afterwards.
        label->setHidden(true);
        containerView_->addSubview(label);
        rows_[std::size_t(i)] = row;
        texts_[std::size_t(i)] = label;
    }
    bottomView_ = std::make_shared<YYBKDetailBottomView>(record);
    containerView_->addSubview(bottomView_);
    // Has to follow the creation of the head, all the pairs and the bottom block, because
    // layoutContent dereferences each of them.
    layoutContent();
    addShareBar(flagOf(record.IsSC), YPMC_.value_or(""));
}

void YYBKDetailViewController::toggleSection(int i) {
    // The arrays hold null pointers until showRecord has run, so a call before the record arrives,
    // or with an index outside 0 to 11, does nothing.
    if (i < 0 || i >= kSections || !containerView_) return;
    auto& row = rows_[std::size_t(i)];
    row->setOpen(!row->isOpen());
    texts_[std::size_t(i)]->setHidden(!row->isOpen());
    layoutContent();
}

void YYBKDetailViewController::layoutContent() {
    const double w = contentView()->bounds().width();
    headView_->setFrame(pf::Rect(0, kHeadTop, w, YYBKDetailHeadView::kHeight));
    std::vector<ZZBKDetailCell*> rows;
    std::vector<pf::Label*> texts;
    for (int i = 0; i < kSections; ++i) {
        rows.push_back(rows_[std::size_t(i)].get());
        texts.push_back(texts_[std::size_t(i)].get());
    }
    EncyEntryText::stack(rows, texts, headView_->frame().maxY() + kRowGap, w, YYBKDetailCenterCell::kHeight, kRowGap,
                         kInset, 0);
    // Hangs from the last text, so that label needs a frame even while closed. With all sections
    // closed the rows run from 111.5 to 591.5 and this block from 606.5 to 806.5.
    bottomView_->setFrame(
        pf::Rect(0, texts_.back()->frame().maxY() + kBottomGap, w, YYBKDetailBottomView::kHeight));
    // A block ending at 806.5 makes the content 846.5 high; a scroll view taller than that sets
    // the height instead, so the container still fills it.
    const double height = std::max(bottomView_->frame().maxY() + kBottomRoom, backScrollView_->bounds().height());
    containerView_->setFrame(pf::Rect(0, 0, w, height));
    backScrollView_->setContentSize(pf::Size{w, height});
}
