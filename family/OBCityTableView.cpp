/*
 * Shows provinces in one table and hospitals in another, each view being the data source and
 * delegate of the table it creates. The province view keeps a selected row, draws the mark from it
 * and reports a tap by name through its callback. The hospital view keeps no selection and reports
 * the whole entry tapped. Neither view refers to the other; joining them is left to whoever sets
 * the callbacks.
 */
#include "family/OBCityTableView.h"

#include "family/HospitalListRequest.h"
#include "screens/Theme.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"

namespace {
constexpr const char* kCityCellId = "cellMark";
const pf::Color kColumn = pf::Color::rgb(244, 248, 251);
const pf::Color kEdge = pf::Color::rgb(221, 222, 226);
const pf::Color kRed = pf::Color::rgb(227, 39, 38);
}  // namespace

CityTableViewCell::CityTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(kColumn);
    cityNameLabel_ = std::make_shared<pf::Label>(pf::Rect(30, 15, 55, 30));
    cityNameLabel_->setTextAlignment(pf::TextAlignment::Center);
    cityNameLabel_->setBackgroundColor(pf::Color::clear());
    // The line takes the last unit of a column 110 wide and the full row height of 60, so the
    // edges of neighbouring rows meet.
    edge_ = std::make_shared<pf::View>(pf::Rect(109, 0, 1, 60));
    edge_->setBackgroundColor(kEdge);
    boldLineView_ = std::make_shared<pf::View>(pf::Rect(30, 50, 55, 3));
    boldLineView_->setBackgroundColor(kRed);
    // From 95 to 115 the marker crosses the edge line at 109; it comes last in the loop below,
    // which puts it on top.
    selectedImageView_ = std::make_shared<pf::ImageView>(pf::Rect(95, 15, 20, 30));
    selectedImageView_->setImage(pf::Image::imageNamed("citySlectedIcon.png"));
    for (auto v : std::initializer_list<std::shared_ptr<pf::View>>{cityNameLabel_, edge_, boldLineView_,
                                                                    selectedImageView_})
        contentView()->addSubview(v);
}

// Both states are set in full on every call, since a reused cell may still show the mark of
// another row.
void CityTableViewCell::showCity(const std::string& name, bool selected) {
    cityNameLabel_->setText(name);
    cityNameLabel_->setFont(pf::Font::boldSystemFont(selected ? 18 : 16));
    cityNameLabel_->setTextColor(selected ? kRed : pf::Color::black());
    selectedImageView_->setHidden(!selected);
    boldLineView_->setHidden(!selected);
}

HospTableViewCell::HospTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = pf::Window::screenBounds().width();
    // On a screen 375 wide the label gets 375 - 135 = 240; the 110 is the width of the province
    // column up to its edge line.
    hospNameLabel_ = std::make_shared<pf::Label>(pf::Rect(10, 10, W - 110 - 5 - 20, 40));
    hospNameLabel_->setFont(pf::Font::systemFont(14));
    hospNameLabel_->setTextColor(theme::kDarkText);
    hospNameLabel_->setTextAlignment(pf::TextAlignment::Left);
    hospNameLabel_->setNumberOfLines(2);
    contentView()->addSubview(hospNameLabel_);
}

OBCityTableView::OBCityTableView(pf::Rect frame, const std::string&, std::vector<std::string> citySourceArray,
                                 long selectedIndex)
    : OBView(frame), citySourceArray_(std::move(citySourceArray)), selectedCount_(selectedIndex) {
    // The table is placed in the view's own coordinates, hence the origin 0, 0 and not that of
    // frame.
    cityTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, frame.width(), frame.height()),
                                                     pf::TableViewStyle::Plain);
    cityTableView_->setBounces(false);
    cityTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    cityTableView_->setBackgroundColor(kColumn);
    cityTableView_->setShowsVerticalScrollIndicator(false);
    cityTableView_->registerClass<CityTableViewCell>(kCityCellId);
    cityTableView_->setDataSource(this);
    cityTableView_->setDelegate(this);
    addSubview(cityTableView_);
}

int OBCityTableView::numberOfRows(pf::TableView&, int) { return int(citySourceArray_.size()); }

std::shared_ptr<pf::TableViewCell> OBCityTableView::cellForRow(pf::TableView& tableView, const pf::IndexPath& path) {
    // The cast is not checked at run time: it relies on the constructor having registered
    // CityTableViewCell under this identifier.
    auto cell = std::static_pointer_cast<CityTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kCityCellId, path));
    const auto row = std::size_t(path.row);
    cell->showCity(row < citySourceArray_.size() ? citySourceArray_[row] : "", path.row == selectedCount_);
    return cell;
}

void OBCityTableView::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    tableView.deselectRowAtIndexPath(path, true);
    // The row is stored before the reload because cellForRow compares against it; the callback
    // runs last, when selectedCount() already gives the new row.
    selectedCount_ = path.row;
    tableView.reloadData();
    // Calling an empty std::function throws, hence the test for a callback nobody has set.
    if (selectedCityTableViewCell && std::size_t(path.row) < citySourceArray_.size())
        selectedCityTableViewCell(citySourceArray_[std::size_t(path.row)]);
}

OBHospTableView::OBHospTableView(pf::Rect frame, const std::string&, pf::Array hospSourceArray)
    : OBView(frame), hospSourceArray_(std::move(hospSourceArray)) {
    hospTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, frame.width(), frame.height()),
                                                     pf::TableViewStyle::Plain);
    hospTableView_->setBounces(false);
    // The identifier is the one the province view uses, but each view registers it on its own
    // table, so the two cell classes do not mix.
    hospTableView_->registerClass<HospTableViewCell>(kCityCellId);
    hospTableView_->setDataSource(this);
    hospTableView_->setDelegate(this);
    addSubview(hospTableView_);
}

// The hospital array is left alone here; new rows come in through setHospSourceArray.
void OBHospTableView::cityTableViewSelectedChangeHostableViewWithModel(const std::string& province) {
    if (selectedCityChangeHospTableView) selectedCityChangeHospTableView(province);
}

int OBHospTableView::numberOfRows(pf::TableView&, int) { return int(hospSourceArray_.size()); }

std::shared_ptr<pf::TableViewCell> OBHospTableView::cellForRow(pf::TableView& tableView, const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<HospTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kCityCellId, path));
    const auto row = std::size_t(path.row);
    cell->hospNameLabel()->setText(row < hospSourceArray_.size() ? HospitalListRequest::nameOf(hospSourceArray_[row])
                                                                 : "");
    return cell;
}

// No row is remembered as selected, and the callback gets the entry itself, not just the name
// shown.
void OBHospTableView::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    tableView.deselectRowAtIndexPath(path, true);
    if (selectedHospTableView && std::size_t(path.row) < hospSourceArray_.size())
        selectedHospTableView(hospSourceArray_[std::size_t(path.row)]);
}
