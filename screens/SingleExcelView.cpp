/*
 * Fills one reusable table row and passes on what the member enters in it. A load picks the mode
 * and the widgets to show, and leaves mode_ and unitLine_ for layoutSubviews to place them by.
 * Typed text, a tapped choice and a picked list entry come together in report(), which sends them
 * with dataSource_. The loads do not set dataSource_, so setDataSource has to be called with the
 * same item first: loading an old choice already reports it. Editing also raises and lowers the
 * shared SingleCaseJudgeKeyOpen flag.
 */
#include "screens/SingleExcelView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "screens/SingleCaseJudgeKeyOpen.h"
#include "doors/ReadingDoors.h"
#include "screens/Theme.h"

namespace {

// The name and range heights add up to the row height, 23 + 22 = 45, and the unit line of read and
// lab mode uses the same split.
constexpr double kIcon = 15, kIconLeft = 5, kNameWidth = 150, kNameTop = 23, kRangeHeight = 22;
constexpr double kUnitWidth = 80, kInputRightGap = 80, kReadRightGap = 15, kEditUnitGap = 5;
constexpr double kChoiceWidth = 75, kChoiceHeight = 40, kChoiceGap = 3;
constexpr double kArrowWidth = 10, kArrowHeight = 12;
constexpr const char* kPlaceholder = "点击输入";
constexpr const char* kUp = "ic_up";
constexpr const char* kDown = "ic_down";
// How long after a load the pick list of a "D" row is attached.
constexpr double kPickListDelay = 0.3;

// Splits SJSZX at each bar and keeps empty pieces, so that positions hold: "a||b" gives "a", ""
// and "b", and "a|" gives "a" and "". An empty or absent text gives no choices at all, not one
// empty choice.
std::vector<std::string> choicesOf(const EntryItem& item) {
    const std::string texts = item.SJSZX.value_or("");
    std::vector<std::string> out;
    if (texts.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = texts.find('|', start);
        out.push_back(texts.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::shared_ptr<pf::Label> label(const pf::Font& font, pf::Color colour) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(font);
    l->setTextColor(colour);
    return l;
}

std::shared_ptr<pf::TextField> editor(pf::TextFieldDelegate* delegate) {
    auto f = std::make_shared<pf::TextField>();
    f->setPlaceholder(kPlaceholder);
    f->setTextLimit(typed_limits::kReportValue);
    f->setFont(pf::Font::systemFont(12));
    f->setTextAlignment(pf::TextAlignment::Center);
    f->setReturnKeyType(pf::ReturnKeyType::Done);
    f->setDelegate(delegate);
    return f;
}

std::shared_ptr<pf::Button> choice(int tag, const char* selected) {
    auto b = std::make_shared<pf::Button>();
    b->setTag(tag);
    b->setBackgroundImage(pf::Image::imageNamed("negative_normol"), pf::ControlState::Normal);
    b->setBackgroundImage(pf::Image::imageNamed(selected), pf::ControlState::Selected);
    b->setTitleColor(theme::kDarkText, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Selected);
    b->titleLabel()->setFont(pf::Font::systemFont(13));
    return b;
}

}  // namespace

SingleExcelView::SingleExcelView(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    enterImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("txt_enter_detail"));
    titleLabel_ = label(pf::Font::boldSystemFont(12), theme::kDarkText);
    titleLabel_->setNumberOfLines(2);
    referenceLabel_ = label(pf::Font::systemFont(11), theme::kNoteText);
    inputLabel_ = label(pf::Font::systemFont(14), theme::kDarkText);
    inputLabel_->setTextAlignment(pf::TextAlignment::Center);
    inputTextField_ = editor(this);
    inputTextField_->setKeyboardType(pf::KeyboardType::DecimalPad);
    selectTextField_ = editor(this);
    selectTextField_->setHidden(true);
    arrowImageView_ = std::make_shared<pf::ImageView>();
    arrowImageView_->setHidden(true);
    unitLabel_ = label(pf::Font::systemFont(10), theme::kFaintText);
    unitLabel_->setTextAlignment(pf::TextAlignment::Right);
    negativeButton_ = choice(kNegativeTag, "negative_selected");
    positiveButton_ = choice(kPositiveTag, "positive_selected");
    for (auto* b : {negativeButton_.get(), positiveButton_.get()}) {
        b->addTarget(this, [this](pf::Control& sender) { chooseNegaOrPositive(static_cast<pf::Button&>(sender)); },
                     pf::ControlEvents::TouchUpInside);
    }
    for (auto v : std::initializer_list<std::shared_ptr<pf::View>>{
             enterImageView_, titleLabel_, referenceLabel_, inputLabel_, inputTextField_, selectTextField_,
             arrowImageView_, unitLabel_, negativeButton_, positiveButton_})
        contentView()->addSubview(v);
    addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { tapLabel(); }));
}

std::string SingleExcelView::arrowName() const { return arrowImageView_->isHidden() ? "" : arrow_; }

void SingleExcelView::showArrow(const std::string& name) {
    arrow_ = name;
    arrowImageView_->setImage(pf::Image::imageNamed(name));
    arrowImageView_->setHidden(false);
}

void SingleExcelView::compareCKSX(const std::optional<std::string>& CKSX, const std::optional<std::string>& CKXX,
                                  const std::optional<std::string>& JGZ) {
    // A result without a number leaves the arrow untouched, as does a value equal to a bound, and
    // a range with one bound missing never hides it. Callers therefore hide the arrow first. With
    // bounds 3.5 and 9.5, 10.2 shows the up arrow, 3.1 the down arrow, 5 hides it and 9.5 changes
    // nothing.
    const auto value = ExamItemRange::numberOf(JGZ.value_or(""));
    if (!value) return;
    const ExamItemRange range = ExamItemRange::fromBounds(CKXX, CKSX);
    if (range.upper && *value > *range.upper) showArrow(kUp);
    if (range.lower && *value < *range.lower) showArrow(kDown);
    if (range.upper && range.lower && *range.lower < *value && *value < *range.upper) arrowImageView_->setHidden(true);
}

void SingleExcelView::loadDataToViewForEditWithDict(const EntryItem& item, bool readOrEdit,
                                                    const std::optional<std::string>& oldData) {
    loads_.invalidate();  // a pick list still to come belongs to the item shown before
    mode_ = readOrEdit ? Mode::Read : Mode::Edit;
    unitLine_ = false;
    titleLabel_->setText(item.XMMC.value_or(""));
    const auto& CKXX = item.CKXX;
    const auto& CKSX = item.CKSX;
    std::string reference;
    // Only read mode shows the range, and one bound is enough: a lower bound of 3.5 alone gives
    // "参考范围:3.5~". The empty text of edit mode lets the name take the full row height in
    // layoutSubviews.
    if (readOrEdit && (CKXX || CKSX)) reference = "参考范围:" + CKXX.value_or("") + "~" + CKSX.value_or("");
    referenceLabel_->setText(reference);
    // Cleared so that the first tap after a load selects, instead of being taken as a second tap
    // on the button chosen for the former item.
    oldButton_ = nullptr;
    negativeButton_->setSelected(false);
    positiveButton_->setSelected(false);
    inputLabel_->setFont(pf::Font::systemFont(14));
    inputLabel_->setText("");
    inputTextField_->setText("");
    selectTextField_->setText("");
    unitLabel_->setText("");
    arrowImageView_->setHidden(true);
    // A reused row may still hold the chooser of an earlier "D" item. It goes here together with
    // the field's input view, so that the old choices do not stay attached while the new list is
    // awaited.
    typeUtil_.reset();
    selectTextField_->setInputView(nullptr);
    const std::string kind = item.SJLX.value_or("");
    const std::string JGZ = item.JGZ.value_or("");
    const std::string unit = item.JLDW.value_or("");

    auto show = [](std::initializer_list<pf::View*> shown, std::initializer_list<pf::View*> hidden) {
        for (auto* v : shown) v->setHidden(false);
        for (auto* v : hidden) v->setHidden(true);
    };
    pf::View* const label = inputLabel_.get();
    pf::View* const text = inputTextField_.get();
    pf::View* const list = selectTextField_.get();
    pf::View* const units = unitLabel_.get();
    pf::View* const negative = negativeButton_.get();
    pf::View* const positive = positiveButton_.get();
    pf::View* const arrow = arrowImageView_.get();

    if (readOrEdit) {
        inputLabel_->setTextAlignment(pf::TextAlignment::Right);
        inputLabel_->setText(JGZ);
        negativeButton_->setUserInteractionEnabled(false);
        positiveButton_->setUserInteractionEnabled(false);
        if (kind == "S") {
            show({label}, {text, list, units, negative, positive, arrow});
        } else {
            show({label, units}, {text, list, negative, positive, arrow});
            if (kind == "N") {
                unitLine_ = !unit.empty();
                unitLabel_->setText(unit.empty() ? "" : "单位:" + unit);
            } else {
                unitLabel_->setText(unit);
            }
        }
        // Has to run after show(), which hides the arrow; in the other order the outcome of the
        // comparison would be lost.
        compareCKSX(CKSX, CKXX, JGZ);
    } else {
        inputLabel_->setTextAlignment(pf::TextAlignment::Center);
        negativeButton_->setUserInteractionEnabled(true);
        positiveButton_->setUserInteractionEnabled(true);
        if (kind == "N" || kind == "C") {
            show({label, text, units}, {list, negative, positive, arrow});
            inputTextField_->setText(oldData.value_or(""));
            inputTextField_->setKeyboardType(kind == "N" ? pf::KeyboardType::DecimalPad : pf::KeyboardType::Default);
            unitLabel_->setText(unit);
            if (kind == "N" && oldData) compareCKSX(CKSX, CKXX, oldData);
        } else if (kind == "S") {
            show({negative, positive}, {label, text, list, units, arrow});
            const auto titles = choicesOf(item);
            // A missing title is the empty text.
            negativeButton_->setTitle(titles.size() > 0 ? titles[0] : "", pf::ControlState::Normal);
            positiveButton_->setTitle(titles.size() > 1 ? titles[1] : "", pf::ControlState::Normal);
            for (pf::Button* b : {negativeButton_.get(), positiveButton_.get()}) {
                if (oldData && b->titleForState(pf::ControlState::Normal).value_or("") == *oldData) {
                    // clickDouble_ keeps the call below from being taken as a second tap, which
                    // would clear the choice. The old value is matched by title, so one equal to
                    // neither title leaves both buttons unselected. The call reports the value to
                    // the delegate just as a tap does, and clears the flag again.
                    clickDouble_ = true;
                    chooseNegaOrPositive(*b);
                }
            }
        } else if (kind == "D") {
            show({label, list, units}, {text, negative, positive, arrow});
            selectTextField_->setText(oldData.value_or(""));
            unitLabel_->setText(unit);
            // Filled at once, before the delay, because the chooser reads its rows from listArr_
            // through the data source methods below.
            listArr_ = choicesOf(item);
            pf::dispatchAfter(kPickListDelay, loads_.bind([this] { performDelay(); }));
        } else {
            // An unknown kind gets no editor. The result label and the unit are not touched here,
            // but their texts were emptied above.
            show({}, {text, list, negative, positive, arrow});
        }
    }
    setNeedsLayout();
}

void SingleExcelView::performDelay() {
    typeUtil_ = std::make_shared<VKNListSelectUitl>();
    typeUtil_->setDelegate(this);
    typeUtil_->setDataSource(this);
    typeUtil_->showInTextView(selectTextField_);
}

// Unlike the typed-in load, this one takes the range text CKFW as it is, puts the unit on a line
// of its own for every item that has one, and never compares, so the arrow stays hidden. The
// editors keep their contents but are hidden; a later typed-in load resets them.
void SingleExcelView::loadDataToViewForChemicalReportFromHospitalWithDict(const LabSheetItem& item) {
    loads_.invalidate();
    mode_ = Mode::Lab;
    titleLabel_->setText(item.XMMC.value_or(""));
    referenceLabel_->setText(item.CKFW.value_or(""));
    inputLabel_->setTextAlignment(pf::TextAlignment::Right);
    inputLabel_->setFont(pf::Font::systemFont(12));
    inputLabel_->setText(item.JYJG.value_or(""));
    const std::string unit = item.JLDW.value_or("");
    unitLine_ = !unit.empty();
    unitLabel_->setText(unit.empty() ? "" : "单位:" + unit);
    inputLabel_->setHidden(false);
    unitLabel_->setHidden(false);
    for (pf::View* v : std::initializer_list<pf::View*>{inputTextField_.get(), selectTextField_.get(),
                                                        negativeButton_.get(), positiveButton_.get(),
                                                        arrowImageView_.get()})
        v->setHidden(true);
    setNeedsLayout();
}

void SingleExcelView::report(const std::optional<std::string>& value) {
    if (delegate_) delegate_->recordDataWithIdentify(dataSource_, value);
}

// A choice can be taken back: a tap on the button already chosen reports an absent value and
// unselects it, while a tap on the other one reports its title and swaps the selection. With "阴性"
// chosen, tapping it again clears the result; tapping "阳性" replaces it in a single report, with no
// clearing in between.
void SingleExcelView::chooseNegaOrPositive(pf::Button& button) {
    if (oldButton_ == &button && !clickDouble_) {
        report(std::nullopt);
        button.setSelected(false);
        oldButton_ = nullptr;
        return;
    }
    report(button.titleForState(pf::ControlState::Normal).value_or(""));
    const bool positive = button.tag() == kPositiveTag;
    positiveButton_->setSelected(positive);
    negativeButton_->setSelected(!positive);
    oldButton_ = &button;
    clickDouble_ = false;
}

void SingleExcelView::tapLabel() {
    if (clickItemDelegate_) clickItemDelegate_->clickItemGetItemText(titleLabel_->text());
}

void SingleExcelView::textFieldDidBeginEditing(pf::TextField& field) {
    inputTextField_->setText(field.text());
    SingleCaseJudgeKeyOpen::shareInstance().setKeyboardOpenOrClose(true);
}

void SingleExcelView::textFieldDidEndEditing(pf::TextField& field) {
    SingleCaseJudgeKeyOpen::shareInstance().setKeyboardOpenOrClose(false);
    // compareCKSX may leave the arrow as it finds it, so the one of the former text has to go
    // first. With an upper bound of 9.5, a 12 retyped as 9.5 would otherwise keep its up arrow.
    arrowImageView_->setHidden(true);
    const std::string text = field.text();
    if (text.empty()) {
        report(std::nullopt);
        return;
    }
    inputTextField_->setText(text);
    compareCKSX(dataSource_.CKSX, dataSource_.CKXX, text);
    report(text);
}

bool SingleExcelView::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

long SingleExcelView::numberOfRowInListUitl(VKNListSelectUitl&) { return static_cast<long>(listArr_.size()); }

// An index outside the list, such as -1, or 3 with three choices, gives the empty text instead of
// reading outside the vector. The sign is tested before the cast to an unsigned type.
std::string SingleExcelView::listUitl_textForRow(VKNListSelectUitl&, long row) {
    return row >= 0 && static_cast<std::size_t>(row) < listArr_.size() ? listArr_[static_cast<std::size_t>(row)] : "";
}

void SingleExcelView::listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) {
    // Editing ends before the pick is stored: the end handler reports whatever text the field
    // held, and the pick's own report has to follow it to be the last one the delegate hears.
    selectTextField_->resignFirstResponder();
    const std::string picked = listUitl_textForRow(chooser, row);
    selectTextField_->setText(picked);
    report(picked);
}

void SingleExcelView::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double W = contentView()->bounds().width(), H = contentView()->bounds().height();
    const double nameLeft = kIconLeft + kIcon + 5;
    enterImageView_->setFrame(pf::Rect(kIconLeft, (H - kIcon) / 2, kIcon, kIcon));
    const bool hasReference = !referenceLabel_->text().empty();
    titleLabel_->setFrame(pf::Rect(nameLeft, 0, kNameWidth, hasReference ? kNameTop : H));
    referenceLabel_->setFrame(pf::Rect(nameLeft, kNameTop, kNameWidth, kRangeHeight));
    // At a width of 320 the name starts at 5 + 15 + 5 = 25 and the input at 25 + 150 + 10 = 185.
    // That leaves the input 320 - 80 - 185 = 55 in edit mode and 320 - 15 - 185 = 120 in read and
    // lab mode. The max below keeps the width from going negative in rows narrower than 265 or
    // 200.
    const double inputLeft = nameLeft + kNameWidth + 10;
    if (mode_ == Mode::Edit) {
        const pf::Rect input(inputLeft, 0, std::max(0.0, W - kInputRightGap - inputLeft), H);
        inputLabel_->setFrame(input);
        inputTextField_->setFrame(input);
        selectTextField_->setFrame(input);
        unitLabel_->setFrame(pf::Rect(W - kEditUnitGap - kUnitWidth, 0, kUnitWidth, H));
    } else {
        const pf::Rect input(inputLeft, 0, std::max(0.0, W - kReadRightGap - inputLeft), unitLine_ ? kNameTop : H);
        inputLabel_->setFrame(input);
        inputTextField_->setFrame(input);
        selectTextField_->setFrame(input);
        unitLabel_->setFrame(unitLine_ ? pf::Rect(W - kReadRightGap - kUnitWidth, kNameTop, kUnitWidth, kRangeHeight)
                                       : pf::Rect(W - kReadRightGap - kUnitWidth, 0, kUnitWidth, H));
    }
    // The arrow follows the right edge of the input frame set above, so this has to come after the
    // branch: at width 320 it starts at 240 in edit mode and at 305 in the others.
    const pf::Rect input = inputLabel_->frame();
    arrowImageView_->setFrame(pf::Rect(input.maxX(), (H - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
    // Placed from the right edge in every mode, hidden or not: at width 320 the positive button
    // starts at 245 and the negative one at 167, with 3 between them.
    positiveButton_->setFrame(pf::Rect(W - kChoiceWidth, (H - kChoiceHeight) / 2, kChoiceWidth, kChoiceHeight));
    negativeButton_->setFrame(
        pf::Rect(W - kChoiceWidth - kChoiceGap - kChoiceWidth, (H - kChoiceHeight) / 2, kChoiceWidth, kChoiceHeight));
}
