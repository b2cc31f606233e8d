/*
 * Shows the sport categories under a search bar and pushes a further screen for a tapped category
 * or a typed keyword. buildViews sets up the bar and the table and then calls supportData, whose
 * reply fills dataArray_, the vector that the table callbacks read. A successful reply with rows
 * is also written to the user defaults; a failed one, unless the sign-in was lost, reads the list
 * back from there. Each change of dataArray_ is followed by a reload, so that table and data
 * agree.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKViewController.h"

#include "encyclopedia/EncyFailure.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/YDBKFLViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKSearchViewController.h"
#include "encyclopedia/exam_nutrition_sport/YDBKTableViewCell.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace ydbk {

// find_first_not_of gives npos for an empty text as well as for one of blanks only, so "" and "
// \n" count as nothing while " a" does not.
bool judgeParamIsNull(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Keeps a reference to the screen and makes itself the bar's delegate, so the screen has to
// outlive this object; YDBKViewController sees to that by owning it in search_.
SportSearchBar::SportSearchBar(BasesViewController& screen) : screen_(screen) {
    bar = std::make_shared<pf::SearchBar>(pf::Rect(0, 0, screen.contentView()->bounds().width(), kSearchHeight));
    bar->setPlaceholder("搜索");
    bar->textField().setTextLimit(typed_limits::kSearch);
    bar->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    bar->setDelegate(this);
}

void SportSearchBar::searchBarTextDidBeginEditing(pf::SearchBar& b) { b.setShowsCancelButton(true, true); }

void SportSearchBar::cancelButtonClicked(pf::SearchBar& b) {
    b.setShowsCancelButton(false, true);
    b.resignFirstResponder();
}

void SportSearchBar::searchButtonClicked(pf::SearchBar& b) {
    const std::string text = b.text();
    // Returns before the keyboard is dismissed, so the user can go on typing after the notice.
    if (judgeParamIsNull(text)) return screen_.toast("请输入内容");
    b.resignFirstResponder();
    auto search = std::make_shared<YDBKSearchViewController>();
    // The keyword is the copy taken above, so emptying the bar on the next line does not affect
    // it.
    search->setGjz(text);
    b.setText("");
    if (auto* nav = screen_.navigationController()) nav->pushViewController(search, true);
}

}  // namespace ydbk

namespace {

// Writes the fields of a record into the dictionary of its stored copy.
struct StoredSportFields {
    // Belongs to the caller and has to stay alive while the fields are visited.
    pf::Dict* out;
    void operator()(std::string_view key, const BaiKeText& text) const {
        // An absent field gets no key at all, which keeps it distinct from an empty text in the
        // stored copy.
        if (text) out->set(std::string(key), pf::Value(*text));
    }
};

// The categories as the stored copy keeps them: one dictionary of the reply's keys each.
pf::Value storedCopy(const std::vector<YDBKItemModel>& rows) {
    pf::Array stored;
    stored.reserve(rows.size());
    // The loop variable is a copy, so visiting its fields cannot alter the caller's rows.
    for (YDBKItemModel row : rows) {
        pf::Dict fields;
        row.fields(StoredSportFields{&fields});
        stored.emplace_back(std::move(fields));
    }
    return pf::Value(std::move(stored));
}

}  // namespace

YDBKViewController::YDBKViewController()
    : BasesViewController(ScreenBar{.title = "运动百科", .stackBar = ScreenBar::StackBar::Shown}) {}

void YDBKViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    const pf::Rect area = contentView()->bounds();
    search_ = std::make_unique<ydbk::SportSearchBar>(*this);
    contentView()->addSubview(search_->bar);
    tableView_ = std::make_shared<pf::TableView>(
        pf::Rect(0, ydbk::kSearchHeight, area.width(), area.height() - ydbk::kSearchHeight));
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);
    // Comes last because the reply handler reloads tableView_, which has to exist by then.
    supportData();
}

void YDBKViewController::supportData() {
    BaiKeNetworkService::shareNetworkService().getYDFLListSuccess(
        handles_.bind([this](ServiceResult<std::vector<YDBKItemModel>> result) {
            if (std::vector<YDBKItemModel>* rows = result.value()) {
                // The stored copy stays as it was too, so a later failure can still fall back on
                // it.
                if (rows->empty()) return;
                if (rows->size() == 1) dataArray_.push_back(std::move(rows->front()));
                else dataArray_ = std::move(*rows);
                tableView_->reloadData();
                auto& defaults = pf::UserDefaults::standard();
                defaults.setObject(storedCopy(dataArray_), ydbk::kStoredCategories);
                defaults.synchronize();
                return;
            }
            ency_failure::tell(*this, result);
            // With the sign-in lost, the list on show stays and the stored copy is not read.
            if (ency_failure::signInLost(result)) return;
            // Cleared first so that the stored rows are not added to those already held; when
            // nothing usable is stored, the table ends up empty.
            dataArray_.clear();
            if (auto stored = pf::UserDefaults::standard().objectForKey(ydbk::kStoredCategories); stored && stored->array())
                for (const pf::Value& row : *stored->array()) dataArray_.push_back(KeyValueFiller::fill<YDBKItemModel>(row));
            tableView_->reloadData();
        }));
}

double YDBKViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return YDBKTableViewCell::kRowHeight; }

std::shared_ptr<pf::TableViewCell> YDBKViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    // The cast gives null both when no cell is free for reuse and when the free one has another
    // type; in either case a new cell is made.
    auto reused = std::dynamic_pointer_cast<YDBKTableViewCell>(tv.dequeueReusableCellWithIdentifier(YDBKTableViewCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<YDBKTableViewCell>();
    // A path outside the list still yields a cell, because the table has to be given one, but no
    // row is read for it.
    if (path.row >= 0 && std::size_t(path.row) < dataArray_.size())
        cell->show(dataArray_[std::size_t(path.row)], "def_02", pf::Color::rgb(101, 101, 101));
    return cell;
}

void YDBKViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    // Done before the checks, so the highlight goes away even when no screen is opened.
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav || path.row < 0 || std::size_t(path.row) >= dataArray_.size()) return;
    const YDBKItemModel& row = dataArray_[std::size_t(path.row)];
    auto sports = std::make_shared<YDBKFLViewController>();
    sports->setYDBH(row.YDBH);
    sports->setBarTitle(row.MC.value_or(""));
    nav->pushViewController(sports, true);
}
