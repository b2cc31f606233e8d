/*
 * Shows the hospitals found for the account's postal area in a table and hands the picked one back
 * through the user defaults. The list is fetched while the view loads and kept in hospArray_,
 * which the table callbacks read. Picking a row stores that entry and pops the screen; the link
 * under the table pushes the province picker instead.
 */
#include "family/FirstHospViewController.h"

#include "screens/Theme.h"
#include "family/CityHospData.h"
#include "family/CityHospViewController.h"
#include "family/HospitalListRequest.h"
#include "family/HospitalPickers.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr double kSide = 20;
const pf::Color kListBackground = pf::Color::rgb(244, 248, 251);
constexpr const char* kHospitalCellId = "cellMark";
}  // namespace

void FirstHospViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    // The blocking load comes before the table is made, so the table's first pass already finds
    // hospArray_ filled; loadList does not reload the table itself.
    loadList();
    const double W = contentView()->bounds().width(), H = contentView()->bounds().height();
    const double top = 10;
    // The list leaves 80 points at the bottom for the link: with a content height of 600 it runs
    // from 10 to 520, and the link from 540 to 590.
    hospTableView_ = std::make_shared<pf::TableView>(pf::Rect(kSide, top, W - 2 * kSide, H - top - 80),
                                                     pf::TableViewStyle::Plain);
    hospTableView_->setBackgroundColor(kListBackground);
    hospTableView_->setBounces(false);
    hospTableView_->setShowsVerticalScrollIndicator(false);
    hospTableView_->registerClass<pf::TableViewCell>(kHospitalCellId);
    hospTableView_->setDataSource(this);
    hospTableView_->setDelegate(this);
    contentView()->addSubview(hospTableView_);
    moreHospView_ = std::make_shared<OBMoreHospView>(pf::Rect(kSide, H - 60, W - 2 * kSide, 50), "查看更多医院",
                                                     "FirstMoreIcon.png");
    moreHospView_->setDelegate(this);
    contentView()->addSubview(moreHospView_);
}

void FirstHospViewController::loadList() {
    // Without a usable postal code the opener shows the province picker; nothing to ask.
    const auto prefix = CityHospData::postalAreaPrefix();
    if (!prefix) return;
    const HospitalListOutcome outcome = HospitalListRequest::load("|" + *prefix);
    // A failed load leaves hospArray_ as it was, so a list set beforehand with setHospArray stays
    // in place under the toast.
    if (outcome.kind == HospitalListOutcome::Kind::Success) hospArray_ = outcome.hospitals;
    else HospitalPickers::showFailure(*view(), outcome);
}

int FirstHospViewController::numberOfRows(pf::TableView&, int) { return int(hospArray_.size()); }

std::shared_ptr<pf::TableViewCell> FirstHospViewController::cellForRow(pf::TableView& tableView,
                                                                      const pf::IndexPath& path) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kHospitalCellId, path);
    const auto row = std::size_t(path.row);
    auto* label = cell->textLabel();
    // A row past the end still gets an empty text, since a reused cell could otherwise keep
    // another row's name.
    label->setText(row < hospArray_.size() ? HospitalListRequest::nameOf(hospArray_[row]) : "");
    label->setFont(pf::Font::systemFont(16));
    label->setTextColor(theme::kDarkText);
    label->setTextAlignment(pf::TextAlignment::Left);
    label->setNumberOfLines(0);
    return cell;
}

void FirstHospViewController::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    tableView.deselectRowAtIndexPath(path, true);
    // The cast turns a negative row into a huge number, so this one test covers both ends of the
    // range.
    if (std::size_t(path.row) >= hospArray_.size()) return;
    HospitalPickers::storeChoice(hospArray_[std::size_t(path.row)]);
    const auto keep = shared_from_this();  // the pop releases this screen under its own table's tap
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void FirstHospViewController::OBView_index_model(OBView& view, int, const std::any&) {
    if (!dynamic_cast<OBMoreHospView*>(&view)) return;
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<CityHospViewController>(), true);
}
