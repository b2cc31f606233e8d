/*
 * Lays out the head of a report form, with a title bar, a box with person, date and institution
 * rows, and a second bar, and connects the rows to pickers. A row's button sends its tag to
 * editButtonClik, which puts the focus in the matching field. Choices come back through the
 * delegate methods and end in setPerson, setPhysicalDate or setInsitution, which keep the stored
 * value and the shown text in step. The pickers are made only after a delay, so code that may run
 * earlier tests for them.
 */
#include "reports/entry/VKNEditInfoHeaderView.h"

#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/VKNBarView.h"

namespace {

using Tag = ExpandReportHeadView::Tag;
constexpr double kRow = 40;
// The top bar starts at 8 and is 36 high, so the box begins right at its lower edge, 8 + 36 = 44.
constexpr double kBoxTop = 44;

}  // namespace

std::shared_ptr<VKNEditInfoHeaderView> VKNEditInfoHeaderView::initWithFrame(pf::Rect frame,
                                                                            const std::string& topBarTitle,
                                                                            const std::string& midBarTitle) {
    auto header = std::make_shared<VKNEditInfoHeaderView>();
    // Only the origin of the given frame is kept; the width comes from the screen and the height
    // is fixed.
    header->setFrame(pf::Rect(frame.x(), frame.y(), pf::Screen::main().size().width, kHeight));
    header->build(topBarTitle, midBarTitle);
    return header;
}

void VKNEditInfoHeaderView::build(const std::string& topBarTitle, const std::string& midBarTitle) {
    const double W = pf::Screen::main().size().width;
    setBackgroundColor(pf::Color::rgb(242, 242, 242));
    // Type 2 selects the 36-point height that kBoxTop counts on.
    auto top = VKNBarView::initWithFrame(pf::Rect(), topBarTitle, 2);
    top->setFrame(top->frame().offsetBy(0, 8));
    addSubview(top);

    auto box = std::make_shared<pf::View>(pf::Rect(2, kBoxTop, W - 4, 3 * kRow));
    box->setBackgroundColor(pf::Color::whiteColor());
    box->layer().setShadowColor(pf::Color::rgb(126, 126, 126));
    box->layer().setShadowOffset(pf::Size{0, 2});
    box->layer().setShadowOpacity(0.5);
    addSubview(box);

    // Each row points at the member that will hold its text field, so one loop can build the three
    // rows and still fill personField_, dateField_ and instutationField_.
    struct Row {
        const char* title;
        const char* placeholder;
        int tag;
        std::shared_ptr<pf::TextField>* field;
    } rows[] = {{"姓        名", "点击选择", Tag::kPersonTag, &personField_},
                {"体检时间", "点击选择", Tag::kDateTag, &dateField_},
                {"检查机构", "点击输入", Tag::kInstitutionTag, &instutationField_}};
    const double boxW = W - 4;
    double y = 0;
    for (const auto& r : rows) {
        auto label = std::make_shared<pf::Label>(pf::Rect(24, y, 70, kRow));
        label->setText(r.title);
        label->setTextColor(pf::Color::rgb(57, 57, 57));
        label->setFont(pf::Font::fontWithName("Helvetica", 15));
        label->setTextAlignment(pf::TextAlignment::Left);
        box->addSubview(label);
        // Only the person row has this mark, centred in height: 40 / 2 - 5 puts its top 15 points
        // below the row's.
        if (r.tag == Tag::kPersonTag) {
            auto mark = std::make_shared<pf::ImageView>(pf::Image::imageNamed("添加报告ios必填.png"));
            mark->setFrame(pf::Rect(10, y + kRow / 2 - 5, 10, 10));
            box->addSubview(mark);
        }
        // The field runs from 100 to the right edge of the box, and its 32 points leave 4 above
        // and below in a 40-point row.
        auto field = std::make_shared<pf::TextField>(pf::Rect(100, y + 4, boxW - 100, 32));
        field->setPlaceholder(r.placeholder);
        field->setTextLimit(typed_limits::kInstitution);
        field->setFont(pf::Font::fontWithName("Helvetica", 15));
        field->setTextColor(pf::Color::rgb(210, 166, 1));
        field->setBorderStyle(pf::TextBorderStyle::None);
        field->setReturnKeyType(pf::ReturnKeyType::Done);
        field->setClearButtonMode(pf::TextFieldViewMode::Never);
        field->setDelegate(this);
        auto open = std::make_shared<pf::Button>(pf::Rect(0, 0, 30, 30));
        open->setImage(pf::Image::imageNamed("添加报告ios展开.png"), pf::ControlState::Normal);
        // The tag is the only thing that tells editButtonClik which row was tapped.
        open->setTag(r.tag);
        open->addTarget(this, [this](pf::Control& sender) { editButtonClik(sender.tag()); },
                        pf::ControlEvents::TouchUpInside);
        field->setRightView(open);
        field->setRightViewMode(pf::TextFieldViewMode::Always);
        box->addSubview(field);
        *r.field = field;
        y += kRow;
    }

    auto mid = VKNBarView::initWithFrame(pf::Rect(), midBarTitle, 1);
    // The box ends at 44 + 3 * 40 = 164, so 172 leaves a gap of 8 points.
    mid->setFrame(mid->frame().offsetBy(0, 172));
    addSubview(mid);
    pf::dispatchAfter(kPickerDelay, handles_.bind([this] { attachPickers(); }));
}

// Gives the date and person fields their pickers for good. The institution list is made but not
// attached, so that field takes typed text until its button is tapped.
void VKNEditInfoHeaderView::attachPickers() {
    dateUtil_ = std::make_shared<VKNDateSelectUitl>();
    dateUtil_->setDelegate(this);
    dateUtil_->showInTextView(dateField_);
    instutiationUtil_ = ExpandReportHeadView::makeList(this, "");
    personUtil_ = ExpandReportHeadView::makeList(this, "");
    // The bar above the list reports a tag too, so it goes through the same switch as the row
    // buttons.
    personUtil_->setTopView(ExpandReportHeadView::newMemberBar(handles_.bind([this](int tag) { editButtonClik(tag); })));
    personUtil_->showInTextView(personField_);
}

// Without a person, falls back to the signed-in account's member at the saved index, or at 0 when
// none is saved. An index outside the list, such as 2 with two members, leaves no person and an
// empty field.
void VKNEditInfoHeaderView::setPerson(std::shared_ptr<PersonInfo> person) {
    if (!person) {
        const auto members = PersonManager::sharedManager().allPersonWithPersonHYBH(SignedInAccount::memberNumber());
        const auto tag = pf::UserDefaults::standard().objectForKey("HealthReport_SelectedTag");
        const long index = tag ? static_cast<long>(tag->intValue()) : 0;
        // The comparison is done on signed numbers, so a negative index is refused before it is
        // cast to an unsigned one.
        if (index >= 0 && index < static_cast<long>(members.size())) person = members[static_cast<std::size_t>(index)];
    }
    person_ = std::move(person);
    personField_->setText(person_ ? person_->name().value_or("") : "");
}

void VKNEditInfoHeaderView::setPhysicalDate(std::optional<pf::Date> date) {
    // An absent date means the current moment, so a date is stored after each call.
    physicalDate_ = date ? *date : pf::Date::now();
    dateField_->setText(VKNCommonUtil::stringYYMMDDWithDateEx(*physicalDate_));
}

void VKNEditInfoHeaderView::setInsitution(std::optional<std::string> name) {
    insitution_ = std::move(name);
    // An absent name stays absent in insitution_, though the field shows it as empty text.
    instutationField_->setText(insitution_.value_or(""));
}

void VKNEditInfoHeaderView::editButtonClik(int tag) {
    switch (tag) {
        case Tag::kPersonTag: personField_->becomeFirstResponder(); break;
        case Tag::kDateTag: dateField_->becomeFirstResponder(); break;
        case Tag::kInstitutionTag:
            // Ending an edit runs textFieldDidEndEditing, which clears the field's input views.
            // The list is therefore attached after this, and the field gets the focus again last.
            instutationField_->resignFirstResponder();
            // The button can be tapped before attachPickers has run, and then the list is made
            // here.
            if (!instutiationUtil_) instutiationUtil_ = ExpandReportHeadView::makeList(this, "");
            instutiationUtil_->showInTextView(instutationField_);
            instutationField_->becomeFirstResponder();
            break;
        case Tag::kNewMemberTag:
            // Closes the person picker before the form for a new member opens; the form reports
            // back through addPersonViewSucess.
            personField_->resignFirstResponder();
            ExpandReportHeadView::openNewMember(*this, pf::weakAs<VKNAddPersonViewDelegate>(this));
            break;
        default: break;
    }
}

long VKNEditInfoHeaderView::numberOfRowInListUitl(VKNListSelectUitl& chooser) {
    // Both lists share these delegate methods, so the chooser's identity decides: personUtil_
    // means people, any other chooser means institutions.
    return ExpandReportHeadView::sharedCount(&chooser == personUtil_.get());
}

std::string VKNEditInfoHeaderView::listUitl_textForRow(VKNListSelectUitl& chooser, long row) {
    return ExpandReportHeadView::sharedText(&chooser == personUtil_.get(), row);
}

void VKNEditInfoHeaderView::listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) {
    const auto n = static_cast<std::size_t>(row);
    if (row < 0) return;
    if (&chooser == personUtil_.get()) {
        const auto& people = AdminInfo::sharedManager().personArray();
        // The row is checked against the shared array as it is now, which need not be what the
        // list was drawn from. An empty entry is skipped, because setPerson(nullptr) would select
        // the fallback member instead.
        if (n < people.size() && people[n]) setPerson(people[n]);
    } else {
        const auto& names = AdminInfo::sharedManager().insitutionArray();
        if (n < names.size()) setInsitution(names[n]);
    }
}

void VKNEditInfoHeaderView::dateUitl_selectDate(VKNDateSelectUitl&, pf::Date date) { setPhysicalDate(date); }

void VKNEditInfoHeaderView::addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) {
    setPerson(person);
    // Shows the list in the field again after the new member is set; personUtil_ is null if the
    // pickers have not been made yet.
    if (personUtil_) personUtil_->showInTextView(personField_);
}

bool VKNEditInfoHeaderView::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void VKNEditInfoHeaderView::textFieldDidEndEditing(pf::TextField& field) {
    // The three fields share this delegate, but only the institution can be free text; the person
    // and date come from their pickers.
    if (&field != instutationField_.get()) return;
    // Removes the list that editButtonClik attached, so the next tap in the field brings up the
    // keyboard.
    field.setInputView(nullptr);
    field.setInputAccessoryView(nullptr);
    setInsitution(field.text());
}
