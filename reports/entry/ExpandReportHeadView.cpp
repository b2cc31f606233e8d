/*
 * Runs the four-row header form: member, kind, exam date and institution. A tap on a row's arrow
 * goes through editButtonClik, which makes that row's text field first responder so that the
 * chooser attached to it opens. The choice comes back through the delegate methods, and the
 * setters store it and show it in the row's label. The fields are emptied after a choice because
 * they lie over the labels. Member and institution names come from the shared AdminInfo lists,
 * read afresh at each request, while the kinds belong to the form and depend on its mode.
 */
#include "reports/entry/ExpandReportHeadView.h"

#include <algorithm>

#include "foundation/ui/UIView_FirstViewController.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "reports/entry/ExpandAddInfoView.h"

namespace {

constexpr const char* kRequired = "添加报告ios必填.png";
// A chosen row is an index into the list of the current mode, so the same kind can have different
// rows: "化验单" is row 1 here and row 4 for photos.
const std::vector<std::string> kTypedKinds = {"体检报告", "化验单"};
const std::vector<std::string> kPhotoKinds = {"体检报告", "门诊处方", "电子病历", "基因报告", "化验单", "其他"};

std::shared_ptr<ExpandAddInfoView> row(const std::string& title, bool required) {
    auto r = std::make_shared<ExpandAddInfoView>();
    r->createViewWithTitle(title, required ? std::optional<std::string>(kRequired) : std::nullopt,
                           ExpandReportHeadView::kPlaceholder);
    return r;
}

AdminInfo& admin() { return AdminInfo::sharedManager(); }

}  // namespace

std::shared_ptr<ExpandReportHeadView> ExpandReportHeadView::initWithName(const std::string& mode) {
    auto form = std::make_shared<ExpandReportHeadView>();
    form->build(mode);
    return form;
}

void ExpandReportHeadView::build(const std::string& mode) {
    setBackgroundColor(pf::Color::rgb(238, 239, 243));
    // A mode other than these two leaves the list empty, and the kind chooser then has no rows.
    typeArr_ = mode == "录入" ? kTypedKinds : mode == "拍照" ? kPhotoKinds : std::vector<std::string>{};
    personRow_ = row("姓       名", true);
    typeRow_ = row("类       型", true);
    dateRow_ = row("检查时间", true);
    instutationRow_ = row("检查机构", false);
    const std::pair<ExpandAddInfoView*, int> rows[] = {
        {personRow_.get(), kPersonTag}, {typeRow_.get(), kTypeTag}, {dateRow_.get(), kDateTag},
        {instutationRow_.get(), kInstitutionTag}};
    for (const auto& [r, tag] : rows) {
        // All four buttons share one handler, and the tag is the one thing that tells it which row
        // was tapped.
        r->openButton()->setTag(tag);
        r->openButton()->addTarget(
            this, [this](pf::Control& sender) { editButtonClik(sender.tag()); }, pf::ControlEvents::TouchUpInside);
        addSubview(r->shared_from_this());
    }
    // Of the four fields only this one gets the form as delegate, which is why the textField
    // methods below can work on the institution row without checking which field called.
    instutationRow_->addInfoTextField()->setDelegate(this);
    // The choosers are attached after a delay, so until then their pointers are null and code that
    // uses them must allow for that. The call is bound through handles_ because the form may be
    // gone by the time it is due.
    pf::dispatchAfter(kPickerDelay, handles_.bind([this] { attachPickers(); }));
}

std::shared_ptr<VKNListSelectUitl> ExpandReportHeadView::makeList(VKNListSelectUitlDelegate* delegate,
                                                                  VKNListSelectUitlDataSource* source,
                                                                  const std::string& title) {
    auto list = std::make_shared<VKNListSelectUitl>();
    list->setDelegate(delegate);
    list->setDataSource(source);
    // An empty title leaves the list without a top bar. The member list relies on this, as it gets
    // the new-member bar instead.
    if (!title.empty()) {
        auto bar = std::make_shared<pf::Label>();
        bar->setFrame(pf::Rect(0, 0, pf::Screen::main().size().width, 40));
        bar->setText(title);
        bar->setFont(pf::Font::systemFont(14));
        bar->setTextColor(pf::Color::lightGray());
        bar->setTextAlignment(pf::TextAlignment::Center);
        list->setTopView(bar);
    }
    return list;
}

std::shared_ptr<pf::View> ExpandReportHeadView::newMemberBar(std::function<void(int tag)> tapped) {
    const double W = pf::Screen::main().size().width;
    auto bar = std::make_shared<pf::View>(pf::Rect(0, 0, W, 40));
    bar->setBackgroundColor(pf::Color::rgb(224, 239, 246));
    auto button = std::make_shared<pf::Button>(pf::Rect(0, 0, W, 40));
    button->setTitle(std::string("新建联系人"), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::fontWithName("Helvetica", 15));
    button->setTitleColor(pf::Color::rgb(57, 57, 57), pf::ControlState::Normal);
    button->setTitleColor(pf::Color::rgb(57, 57, 57), pf::ControlState::Highlighted);
    button->setTag(kNewMemberTag);
    // The callback is moved into the button's action and receives kNewMemberTag, so the caller can
    // pass it straight to a tag handler such as editButtonClik.
    button->addTarget(bar.get(), [tapped = std::move(tapped)](pf::Control& sender) { tapped(sender.tag()); },
                      pf::ControlEvents::TouchUpInside);
    bar->addSubview(button);
    return bar;
}

long ExpandReportHeadView::sharedCount(bool members) {
    return static_cast<long>(members ? admin().personArray().size() : admin().insitutionArray().size());
}

std::string ExpandReportHeadView::sharedText(bool members, long row) {
    const auto n = static_cast<std::size_t>(row);
    // The cast above turns a negative row into a huge index, so this test has to come before n is
    // used. A row past the end, a null member or a member without a name also gives an empty text.
    if (row < 0) return "";
    if (members) {
        const auto& people = admin().personArray();
        return n < people.size() && people[n] ? people[n]->name().value_or("") : "";
    }
    const auto& names = admin().insitutionArray();
    return n < names.size() ? names[n] : "";
}

void ExpandReportHeadView::openNewMember(pf::View& from, std::weak_ptr<VKNAddPersonViewDelegate> added) {
    pf::ViewController* screen = UIView_FirstViewController::firstViewController(from);
    pf::NavigationController* nav = screen ? screen->navigationController() : nullptr;
    // Nothing happens when the view is not in a screen or the screen has no navigation controller.
    // The delegate is passed on weakly, so the pushed screen does not keep the form alive.
    if (nav) family_doors::installed().openNewMember(*nav, std::move(added));
}

void ExpandReportHeadView::attachPickers() {
    dateUtil_ = std::make_shared<VKNDateSelectUitl>();
    dateUtil_->setDelegate(this);
    dateUtil_->showInTextView(dateRow_->addInfoTextField());
    // The institution list is made but not attached, unlike the others. Its field also accepts
    // typing, so the list is put on it only when the arrow is tapped.
    instutiationUtil_ = makeList(this, "检查机构");
    typeUtil_ = makeList(this, "报告类型");
    typeUtil_->showInTextView(typeRow_->addInfoTextField());
    personUtil_ = makeList(this, "");
    personUtil_->setTopView(newMemberBar(handles_.bind([this](int tag) { editButtonClik(tag); })));
    personUtil_->showInTextView(personRow_->addInfoTextField());
}

pf::TextField* ExpandReportHeadView::personField() const { return personRow_->addInfoTextField().get(); }
pf::TextField* ExpandReportHeadView::typeField() const { return typeRow_->addInfoTextField().get(); }
pf::TextField* ExpandReportHeadView::dateField() const { return dateRow_->addInfoTextField().get(); }
pf::TextField* ExpandReportHeadView::instutationField() const { return instutationRow_->addInfoTextField().get(); }
// These texts are what the labels show, so an untouched row returns kPlaceholder and not an empty
// string. Callers that test for a missing value have to compare with the placeholder as well.
std::string ExpandReportHeadView::personText() const { return personRow_->contentLabel()->text(); }
std::string ExpandReportHeadView::typeText() const { return typeRow_->contentLabel()->text(); }
std::string ExpandReportHeadView::dateText() const { return dateRow_->contentLabel()->text(); }
std::string ExpandReportHeadView::instutationText() const { return instutationRow_->contentLabel()->text(); }

namespace {
void showValue(ExpandAddInfoView& row, const std::string& text) {
    row.contentLabel()->setText(text);
    // The dark colour replaces the light grey of the placeholder, so a chosen value looks
    // different from an unfilled row.
    row.contentLabel()->setTextColor(pf::Color::rgb(57, 57, 57));
}
}  // namespace

void ExpandReportHeadView::setPerson(std::shared_ptr<PersonInfo> person) {
    person_ = std::move(person);
    // A null member or one without a name blanks the label; it does not bring the placeholder
    // back.
    showValue(*personRow_, person_ ? person_->name().value_or("") : "");
}

void ExpandReportHeadView::setPhysicalDate(std::optional<pf::Date> date) {
    physicalDate_ = date;
    // The field covers the label, so text left in it would be drawn over the date.
    dateRow_->addInfoTextField()->setText("");
    showValue(*dateRow_, date ? VKNCommonUtil::stringYYMMDDWithDateEx(*date) : "");
}

void ExpandReportHeadView::setInsitution(const std::optional<std::string>& name) {
    // A missing or empty name is ignored and the earlier institution stays. Clearing it is left to
    // textFieldDidEndEditing.
    if (!name || name->empty()) return;
    insitution_ = name;
    instutationRow_->addInfoTextField()->setText("");
    showValue(*instutationRow_, *name);
}

void ExpandReportHeadView::setType(std::optional<std::string> kind) {
    // The kind is not checked against typeArr_, so a stored report can show a kind that its mode
    // does not offer.
    type_ = std::move(kind);
    showValue(*typeRow_, type_.value_or(""));
}

void ExpandReportHeadView::editButtonClik(int tag) {
    switch (tag) {
        case kPersonTag: personField()->becomeFirstResponder(); break;
        case kTypeTag: typeField()->becomeFirstResponder(); break;
        case kDateTag: dateField()->becomeFirstResponder(); break;
        case kInstitutionTag: {
            // The order matters. Ending an edit leads to textFieldDidEndEditing, which takes the
            // input view off, so the list is attached after that and before the field becomes
            // first responder again.
            instutationField()->resignFirstResponder();
            // The arrow can be tapped before attachPickers has run, so the list is made here if it
            // is still absent.
            if (!instutiationUtil_) instutiationUtil_ = makeList(this, "检查机构");
            instutiationUtil_->showInTextView(instutationRow_->addInfoTextField());
            instutationField()->becomeFirstResponder();
            break;
        }
        case kNewMemberTag: {
            // The member field gives up its input first, so the chooser is not left open under the
            // new-member screen. The result comes back through addPersonViewSucess.
            personField()->resignFirstResponder();
            openNewMember(*this, pf::weakAs<VKNAddPersonViewDelegate>(this));
            break;
        }
        default: break;
    }
}

long ExpandReportHeadView::numberOfRowInListUitl(VKNListSelectUitl& chooser) {
    // Choosers are told apart by address. One that is neither the member nor the institution list
    // is treated as the kind list, here and in the two methods below.
    if (&chooser == personUtil_.get() || &chooser == instutiationUtil_.get()) {
        return sharedCount(&chooser == personUtil_.get());
    }
    return static_cast<long>(typeArr_.size());
}

std::string ExpandReportHeadView::listUitl_textForRow(VKNListSelectUitl& chooser, long row) {
    if (&chooser == personUtil_.get() || &chooser == instutiationUtil_.get()) {
        return sharedText(&chooser == personUtil_.get(), row);
    }
    const auto n = static_cast<std::size_t>(row);
    return row >= 0 && n < typeArr_.size() ? typeArr_[n] : "";
}

void ExpandReportHeadView::listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) {
    const auto n = static_cast<std::size_t>(row);
    if (row < 0) return;
    if (&chooser == personUtil_.get()) {
        const auto& people = admin().personArray();
        // The bound is checked again at the moment of choice because the shared list can change
        // after the chooser was filled. With 3 members, row 3 returns here and the form is not
        // marked as changed.
        if (n >= people.size()) return;
        setPerson(people[n]);
        personField()->setText("");
    } else if (&chooser == instutiationUtil_.get()) {
        const auto& names = admin().insitutionArray();
        if (n >= names.size()) return;
        setInsitution(names[n]);
    } else {
        if (n >= typeArr_.size()) return;
        setType(typeArr_[n]);
        typeField()->setText("");
    }
    // The mark is set here and not in the setters, so filling the form from code does not count as
    // a choice by the user.
    isChanged_ = true;
}

void ExpandReportHeadView::dateUitl_selectDate(VKNDateSelectUitl&, pf::Date date) {
    setPhysicalDate(date);
    isChanged_ = true;
}

void ExpandReportHeadView::addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) {
    setPerson(person);
    auto& people = admin().personArray();
    // The member service may already have put the stored member into the list.
    const bool listed = std::any_of(people.begin(), people.end(), [&](const std::shared_ptr<PersonInfo>& p) {
        // A member counts as listed when it is the same object, or when both personId and
        // personHYBH agree. The personId must be set, otherwise two members without a number could
        // be taken for one.
        return p == person || (p && person && p->personId() && p->personId() == person->personId() &&
                               p->personHYBH() == person->personHYBH());
    });
    if (!listed) people.push_back(person);
    // Showing the chooser again lets it pick up a list that may just have grown. The new member
    // may arrive before the choosers exist, hence the test.
    if (personUtil_) personUtil_->showInTextView(personRow_->addInfoTextField());
}

bool ExpandReportHeadView::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void ExpandReportHeadView::textFieldDidBeginEditing(pf::TextField& field) {
    const std::string shown = instutationRow_->contentLabel()->text();
    // The shown institution moves from the label into the field for editing, and the label is
    // blanked so the text is not drawn twice. The placeholder is not a value, so it becomes an
    // empty field.
    field.setText(shown == kPlaceholder ? "" : shown);
    instutationRow_->contentLabel()->setText("");
}

void ExpandReportHeadView::textFieldDidEndEditing(pf::TextField& field) {
    // The chooser and its bar are taken off at the end of each edit, so a later tap on the field
    // itself brings up the keyboard until the arrow attaches the list again.
    field.setInputView(nullptr);
    field.setInputAccessoryView(nullptr);
    const std::string typed = field.text();
    if (typed.empty()) {
        // Erasing the text clears the institution; the row shows the placeholder again.
        insitution_.reset();
        instutationRow_->contentLabel()->setText(kPlaceholder);
        instutationRow_->contentLabel()->setTextColor(pf::Color::lightGray());
        return;
    }
    // For a name such as "A", the field held "A" over a blank label; this stores it, empties the
    // field and shows "A" in the label again.
    setInsitution(typed);
}

void ExpandReportHeadView::layoutSubviews() {
    View::layoutSubviews();
    const double W = bounds().width();
    double y = 0;
    for (auto* r : {personRow_.get(), typeRow_.get(), dateRow_.get(), instutationRow_.get()}) {
        // Rows that are not built yet are skipped, so a layout before build does no harm. Once
        // built they sit at y = 0, 40, 80 and 120, which makes the form 160 points high.
        if (!r) continue;
        r->setFrame(pf::Rect(0, y, W, ExpandAddInfoView::kHeight));
        y += ExpandAddInfoView::kHeight;
    }
}
