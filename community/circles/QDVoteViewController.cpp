/*
 * Loads the circles open to votes into a table and sends the votes given in its rows. A tap comes
 * back from the cell through voteBuildCircle, and voteArrived finds the circle again by its id.
 * The result is written into the entry in dataSource_, and the table is reloaded to show it.
 */
#include "community/circles/QDVoteViewController.h"

#include <algorithm>

#include "foundation/ui/QRBTools.h"
#include "platform/core/Text.h"

namespace {
constexpr double kRowHeight = 80;
}  // namespace

QDVoteViewController::QDVoteViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QDVoteViewController::buildViews() {
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds());
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->registerClass<QDVoteTableViewCell>(QDVoteTableViewCell::kReuseIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    QRBTools::setSeparatorWithTableView(*tableView_);
    contentView()->addSubview(tableView_);
    // Comes last because supportData shows its busy sign on tableView_, which must exist by then.
    supportData();
}

void QDVoteViewController::supportData() {
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    community_calls::voteCircles(handles_.bind([this](ServiceResult<community_calls::Circles> result) {
        hideBusy(tableView_.get());
        if (!result.value()) return toast(result.failureText());
        const community_calls::Circles& circles = *result.value();
        // The rows are appended, so a second call would list the same circles again; buildViews
        // makes the only one.
        dataSource_.insert(dataSource_.end(), circles.begin(), circles.end());
        tableView_->reloadData();
    }));
}

void QDVoteViewController::voteBuildCircle(const std::shared_ptr<CommunityCirclModel>& circle) {
    // insert reports false for an id already in the set, so a further tap on a circle whose vote
    // is out ends here.
    if (!circle || !voting_.insert(circle->circleID()).second) return;
    // Copied, because the reply arrives after this call has returned and still needs the id.
    const std::string circleID = circle->circleID();
    community_calls::vote(circleID, handles_.bind([this, circleID](ServiceResult<community_calls::Answer> result) {
        voteArrived(circleID, result);
    }));
}

void QDVoteViewController::voteArrived(const std::string& circleID, const ServiceResult<community_calls::Answer>& result) {
    // Removed whatever the outcome, so a vote that failed can be given again.
    voting_.erase(circleID);
    // A vote without a reply (or a word) changes nothing and is told below.
    const std::string text = result.value() ? result.value()->message : std::string();
    if (text == kVoted || text == kVotedBefore) {
        const auto at = std::find_if(dataSource_.begin(), dataSource_.end(),
                                     [&](const auto& c) { return c->circleID() == circleID; });
        if (at != dataSource_.end()) {
            CommunityCirclModel& entry = **at;
            // Only a new vote raises the count, "12" to "13"; for a repeated one the loaded count
            // stands and just the flag changes.
            if (text == kVoted) entry.setVoteCount(std::to_string(pf::Text::integerValue(entry.voteCount()) + 1));
            entry.setIsAdd("1");
            tableView_->reloadData();
        }
    }
    // A reply without a word is never an empty toast.
    toast(text.empty() ? result.failureText() : text);
}

int QDVoteViewController::numberOfRows(pf::TableView&, int) { return int(dataSource_.size()); }

std::shared_ptr<pf::TableViewCell> QDVoteViewController::cellForRow(pf::TableView& table, const pf::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(QDVoteTableViewCell::kReuseIdentifier);
    auto* row = static_cast<QDVoteTableViewCell*>(cell.get());
    QRBTools::setSeparatorWithTableViewCell(*row);
    row->setVoteDelegate(this);
    if (std::size_t(path.row) < dataSource_.size()) row->loadDataToView(dataSource_[std::size_t(path.row)]);
    return cell;
}

double QDVoteViewController::heightForRow(pf::TableView&, const pf::IndexPath&) { return kRowHeight; }
