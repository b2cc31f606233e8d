/*
 * Shows a phone-number field over a table whose rows come from a list shared with the owner. The
 * constructor wires the field's edits to resultChange, which alters that shared list itself and
 * reloads the table; the table then asks numberOfRows and cellForRow for its content. textLength_
 * is the length the next edit is compared with, set by reloadDataWithSearchString or by a longer
 * text.
 */
#include "family/PhoneSearchResultView.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr double kFieldHeight = 50;
constexpr const char* kCellId = "ListCellIdentifier";
}  // namespace

PhoneSearchResultView::PhoneSearchResultView(pf::Rect frame, std::string searchString)
    : pf::View(frame), searchStr_(std::move(searchString)) {
    setBackgroundColor(pf::Color::whiteColor());
    searchBarTF_ = std::make_shared<AddMemberTF>(pf::Rect(10, 0, frame.width() - 20, kFieldHeight), nullptr, "手机号",
                                                 std::nullopt, pf::Font::systemFont(17), std::nullopt);
    searchBarTF_->setKeyboardType(pf::KeyboardType::NumberPad);
    searchBarTF_->setTextLimit(typed_limits::kPhoneNumber);
    searchBarTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    searchBarTF_->addTarget(this, [this](pf::Control& c) { resultChange(static_cast<pf::TextField&>(c)); },
                            pf::ControlEvents::EditingChanged);
    addSubview(searchBarTF_);
    addSubview(resultTableView());
}

std::shared_ptr<pf::TableView> PhoneSearchResultView::resultTableView() {
    // Built once and kept, so the constructor and resultChange work on the same table, with its
    // cell class, data source and delegate already set.
    if (!resultTableView_) {
        const pf::Rect b = bounds();
        // The list takes what the field leaves: a view 568 high gives 568 - 50 = 518, and one
        // lower than the field gives 0 instead of a negative height.
        resultTableView_ = std::make_shared<pf::TableView>(
            pf::Rect(0, kFieldHeight, b.width(), std::max(0.0, b.height() - kFieldHeight)), pf::TableViewStyle::Plain);
        resultTableView_->setBackgroundColor(pf::Color::whiteColor());
        resultTableView_->registerClass(
            [](const std::string& id) {
                return std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Subtitle, id);
            },
            kCellId);
        resultTableView_->setDataSource(this);
        resultTableView_->setDelegate(this);
    }
    return resultTableView_;
}

// shared_from_this needs the panel to be held by a shared_ptr already.
void PhoneSearchResultView::showInView(pf::View& view) { view.addSubview(shared_from_this()); }

void PhoneSearchResultView::reloadDataWithSearchString(const std::string& text) {
    searchBarTF_->becomeFirstResponder();
    searchBarTF_->setText(text);
    // Counted in UTF-16 units as in resultChange, so that the two lengths compare: "138" gives 3.
    textLength_ = long(pf::Text::utf16Length(text));
}

void PhoneSearchResultView::resultChange(pf::TextField& field) {
    const long length = long(pf::Text::utf16Length(field.text()));
    if (searchReslutDatasource_) {
        if (length > textLength_) {
            // Erasing begin() of an empty vector is undefined, hence the check.
            if (!searchReslutDatasource_->empty()) searchReslutDatasource_->erase(searchReslutDatasource_->begin());
        } else {
            auto placeholder = std::make_shared<PersonInfo>();
            placeholder->setName("测试人员");
            placeholder->setPersonPhone("1111111111");
            searchReslutDatasource_->push_back(placeholder);
        }
    }
    if (length > textLength_) textLength_ = length;
    resultTableView()->reloadData();
}

int PhoneSearchResultView::numberOfRows(pf::TableView&, int) {
    return searchReslutDatasource_ ? int(searchReslutDatasource_->size()) : 0;
}

std::shared_ptr<pf::TableViewCell> PhoneSearchResultView::cellForRow(pf::TableView& tableView,
                                                                    const pf::IndexPath& path) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId, path);
    std::shared_ptr<PersonInfo> person;
    // A row beyond the list, or no list at all, leaves person null; the texts are still set, to
    // empty, because a reused cell would keep those of its earlier row.
    if (searchReslutDatasource_ && std::size_t(path.row) < searchReslutDatasource_->size())
        person = (*searchReslutDatasource_)[std::size_t(path.row)];
    cell->textLabel()->setText(person ? person->name().value_or("") : "");
    cell->textLabel()->setFont(pf::Font::systemFont(15));
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(person ? person->personPhone().value_or("") : "");
    return cell;
}

void PhoneSearchResultView::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    endEditing(true);
    std::shared_ptr<PersonInfo> person;
    if (searchReslutDatasource_ && std::size_t(path.row) < searchReslutDatasource_->size())
        person = (*searchReslutDatasource_)[std::size_t(path.row)];
    // The delegate is a raw pointer the panel does not own, so the owner has to clear it before
    // that object goes. person may be null here.
    if (delegate_) delegate_->itemSelected(*this, person);
}
