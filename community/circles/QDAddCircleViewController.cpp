/*
 * Runs a two-column browser in which the row chosen on the left decides the list on the right.
 * buildViews makes both tables and starts supportData; its reply goes to chooseCategory, which
 * fills the right column from rightDict_ or sends askCircles, whose answer circlesArrived stores.
 * One object serves both tables, so numberOfRows, cellForRow, heightForRow and didSelectRow first
 * compare the table's address. Joining runs separately, from a cell's button through AddCircle to
 * joinOrQuitArrived, which changes the circle object that cache and column share.
 */
#include "community/circles/QDAddCircleViewController.h"

#include <algorithm>

#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/QDCircleCategoryTableViewCell.h"
#include "community/circles/QDVoteViewController.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
constexpr double kCreateWidth = 80, kCreateY = 21, kCreateHeight = 40;
constexpr double kLineWidth = 0.5;
constexpr double kLeftRowHeight = 40, kRightRowHeight = 80;
const pf::Color kAddCircleGrey = theme::kScreenBackground;
}  // namespace

QDAddCircleViewController::QDAddCircleViewController()
    : QRBCustomNavigationViewController(
          ScreenBar{.title = kTitle, .rightTitle = "创建圈子", .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QDAddCircleViewController::buildViews() {
    // Dereferenced without a test, so the bar button has to exist before buildViews runs.
    auto& create = *rightBarButton();
    create.setFrame(pf::Rect(view()->bounds().width() - kCreateWidth, kCreateY, kCreateWidth, kCreateHeight));
    create.titleLabel()->setFont(pf::Font::boldSystemFont(17));

    const pf::Rect b = contentView()->bounds();
    leftTableView_ = std::make_shared<pf::TableView>(pf::Rect(0, 0, kLeftWidth, b.height()));
    leftTableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    leftTableView_->registerClass<QDCircleCategoryTableViewCell>(QDCircleCategoryTableViewCell::kReuseIdentifier);
    auto line = std::make_shared<pf::View>(pf::Rect(kLeftWidth, 0, kLineWidth, b.height()));
    line->setBackgroundColor(pf::Color::lightGray());
    // With 375 of width the right table starts at 60.5 and gets 314.5; the max keeps the width
    // from going negative in a very narrow view.
    rightTableView_ = std::make_shared<pf::TableView>(
        pf::Rect(kLeftWidth + kLineWidth, 0, std::max(0.0, b.width() - kLeftWidth - kLineWidth), b.height()));
    rightTableView_->setBackgroundColor(kAddCircleGrey);
    rightTableView_->registerClass<QDCategoryDetailTableViewCell>(QDCategoryDetailTableViewCell::kReuseIdentifier);
    rightTableView_->setTableFooterView(std::make_shared<pf::View>());
    QRBTools::setSeparatorWithTableView(*rightTableView_);
    for (const auto& table : {leftTableView_, rightTableView_}) {
        table->setAutoresizingMask(pf::Autoresizing::FlexibleHeight);
        table->setDataSource(this);
        table->setDelegate(this);
    }
    contentView()->addSubview(leftTableView_);
    contentView()->addSubview(line);
    contentView()->addSubview(rightTableView_);
    // Comes last because the indicator is given rightTableView_ and the reply reloads both tables.
    supportData();
}

void QDAddCircleViewController::supportData() {
    showBusy(BusyText::LoadingPleaseWait, rightTableView_.get());
    community_calls::categories(handles_.bind([this](ServiceResult<community_calls::Circles> result) {
            hideBusy(rightTableView_.get());
            if (!result.value()) return toast(result.failureText());
            const community_calls::Circles& categories = *result.value();
            // Appends instead of replacing: the list is empty at the one call from buildViews, and
            // a second call would list the categories twice.
            leftDataSource_.insert(leftDataSource_.end(), categories.begin(), categories.end());
            leftTableView_->reloadData();
            // An empty reply leaves row 0 outside the list, so nothing is chosen and the right
            // column stays empty.
            if (std::size_t(leftSelect_) < leftDataSource_.size()) chooseCategory(leftDataSource_[std::size_t(leftSelect_)]);
        }));
}

// Gives an empty string while no category stands at leftSelect_, for instance before the
// categories arrive; addOrQuitCirceSuccess relies on that to skip its request.
std::string QDAddCircleViewController::chosenCategoryID() const {
    return std::size_t(leftSelect_) < leftDataSource_.size() ? leftDataSource_[std::size_t(leftSelect_)]->circleID()
                                                            : std::string();
}

// Does not move leftSelect_, so the caller sets it first: circlesArrived compares against the
// selected row, and circles asked for another category would be cached without being shown.
void QDAddCircleViewController::chooseCategory(const std::shared_ptr<CommunityCirclModel>& category) {
    rightDataSource_.clear();
    // The test is for the key, so a category cached with no circles also counts as read and is not
    // asked again.
    if (const auto cached = rightDict_.find(category->circleID()); cached != rightDict_.end()) {
        rightDataSource_ = cached->second;
        rightTableView_->reloadData();
        return;
    }
    // Empties the column before asking, so the previous category's circles do not stand beside the
    // new choice.
    rightTableView_->reloadData();
    askCircles(category->circleID());
}

void QDAddCircleViewController::askCircles(const std::string& categoryID) {
    showBusy(BusyText::LoadingPleaseWait, rightTableView_.get());
    community_calls::categoryCircles(
        categoryID, handles_.bind([this, categoryID](ServiceResult<community_calls::Circles> result) {
            circlesArrived(categoryID, result);
        }));
}

// Both failure exits come before the cache is written. A category that failed therefore has no new
// entry and is asked again at the next tap, while a failed refresh leaves the older entry and rows
// in place.
void QDAddCircleViewController::circlesArrived(const std::string& categoryID,
                                               const ServiceResult<community_calls::Circles>& result) {
    hideBusy(rightTableView_.get());
    // A failed exchange is said whichever category it was for; a reply without circles only
    // for the category chosen.
    if (result.transportError()) return toast(result.failureText());
    if (!result.value()) {
        if (categoryID == chosenCategoryID()) toast(result.failureText());
        return;
    }
    Circles circles = *result.value();
    rightDict_[categoryID] = circles;
    // Looks at the choice as it is now, not as it was when asked: if A was asked and B tapped
    // meanwhile, B's rows stay and a later tap on A is served from rightDict_.
    if (categoryID != chosenCategoryID()) return;
    rightDataSource_ = std::move(circles);
    rightTableView_->reloadData();
}

void QDAddCircleViewController::AddCircle(const std::shared_ptr<CommunityCirclModel>& circle) {
    // insert tests and marks in one step: its second is false when the id is already in joining_,
    // which ends a repeated tap here.
    if (!circle || !joining_.insert(circle->circleID()).second) return;
    // Sends the state from before the change. The callback keeps the circle itself, not its row,
    // so the reply finds it even if the right column shows another category by then.
    community_calls::joinOrQuit(circle->circleID(), circle->isAdd(),
                                handles_.bind([this, circle](ServiceResult<community_calls::Answer> result) {
                                    joinOrQuitArrived(circle, result);
                                }));
}

void QDAddCircleViewController::joinOrQuitArrived(const std::shared_ptr<CommunityCirclModel>& circle,
                                                  const ServiceResult<community_calls::Answer>& result) {
    // Erased before the result is looked at, so that a failed request also frees the circle for
    // another tap.
    joining_.erase(circle->circleID());
    if (!result.value()) return toast(result.failureText());
    // isAdd reads inversely: "0" is written for a circle just joined. A circle not yet joined
    // gives joined = true, is set to "0" and shows "加入成功"; the next reload turns its button to 退出.
    const bool joined = !circle->joined();
    circle->setIsAdd(joined ? "0" : "1");
    toast(joined ? "加入成功" : "退出成功");
    rightTableView_->reloadData();
    if (auto* d = successDelegate()) d->addOrQuitSuccess();
}

void QDAddCircleViewController::addOrQuitCirceSuccess() {
    if (auto* d = successDelegate()) d->addOrQuitSuccess();
    // Calls askCircles directly, since chooseCategory would answer from the cache with the list
    // read before the change. The present rows stay until the reply replaces them.
    const std::string categoryID = chosenCategoryID();
    if (!categoryID.empty()) askCircles(categoryID);
}

void QDAddCircleViewController::rightBarButtonClick(pf::Button&) {
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<QDVoteViewController>(), true);
}

int QDAddCircleViewController::numberOfRows(pf::TableView& table, int) {
    return int(&table == leftTableView_.get() ? leftDataSource_.size() : rightDataSource_.size());
}

std::shared_ptr<pf::TableViewCell> QDAddCircleViewController::cellForRow(pf::TableView& table,
                                                                         const pf::IndexPath& path) {
    const std::size_t row = std::size_t(path.row);
    if (&table == leftTableView_.get()) {
        // The unchecked casts below hold because buildViews registered these cell classes under
        // the same identifiers.
        auto cell = table.dequeueReusableCellWithIdentifier(QDCircleCategoryTableViewCell::kReuseIdentifier);
        if (row < leftDataSource_.size())
            static_cast<QDCircleCategoryTableViewCell*>(cell.get())
                ->loadDataToView(*leftDataSource_[row], path.row == leftSelect_);
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier(QDCategoryDetailTableViewCell::kReuseIdentifier);
    auto* circle = static_cast<QDCategoryDetailTableViewCell*>(cell.get());
    QRBTools::setSeparatorWithTableViewCell(*circle);
    circle->setAddDelegate(this);
    if (row < rightDataSource_.size()) circle->loadDataToView(rightDataSource_[row]);
    return cell;
}

double QDAddCircleViewController::heightForRow(pf::TableView& table, const pf::IndexPath&) {
    return &table == leftTableView_.get() ? kLeftRowHeight : kRightRowHeight;
}

void QDAddCircleViewController::didSelectRow(pf::TableView& table, const pf::IndexPath& path) {
    const std::size_t row = std::size_t(path.row);
    if (&table == leftTableView_.get()) {
        if (row >= leftDataSource_.size()) return;
        // Set before the reload, which colours the chosen row by it, and before chooseCategory,
        // whose reply is matched against it.
        leftSelect_ = path.row;
        leftTableView_->reloadData();
        return chooseCategory(leftDataSource_[row]);
    }
    auto* nav = navigationController();
    if (!nav || row >= rightDataSource_.size()) return;
    auto screen = std::make_shared<CommunityCircleViewController>();
    screen->setModel(rightDataSource_[row]);
    screen->setSuccessDelegate(pf::weakAs<AddOrQuitCircleDelegate>(this));
    nav->pushViewController(screen, true);
}
