#include "community/circles/QDVoteViewController.h"

#include <algorithm>

#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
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
    supportData();
}

void QDVoteViewController::supportData() {
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    CommunityNetWork::shareCommunityNetWork().voteCircleDataSuccess(
        handles_.bind([this](ServiceResult<pf::Value> result) {
            hideBusy(tableView_.get());
            const pf::Array* list = result.value() ? CommunityNetWork::listOf(*result.value()) : nullptr;
            if (!list) return toast(kNetworkFailure);
            for (const pf::Value& entry : *list)
                dataSource_.push_back(std::make_shared<CommunityCirclModel>(CommunityCirclModel::fromVoteEntry(entry)));
            tableView_->reloadData();
        }));
}

void QDVoteViewController::voteBuildCircle(const std::shared_ptr<CommunityCirclModel>& circle) {
    if (!circle || !voting_.insert(circle->circleID()).second) return;
    const std::string circleID = circle->circleID();
    CommunityNetWork::shareCommunityNetWork().voteBuildCircleWithUserID(
        ShareData::sharedData().userIdText(), circleID,
        handles_.bind([this, circleID](ServiceResult<pf::Value> result) { voteArrived(circleID, result); }));
}

void QDVoteViewController::voteArrived(const std::string& circleID, const ServiceResult<pf::Value>& result) {
    voting_.erase(circleID);
    // A vote that gets no reply shows nothing and changes nothing.
    if (result.transportError()) return;
    const pf::Value* message = result.value() ? result.value()->get("message") : nullptr;
    const std::string text = message && message->string() ? *message->string() : std::string();
    if (text == kVoted || text == kVotedBefore) {
        const auto at = std::find_if(dataSource_.begin(), dataSource_.end(),
                                     [&](const auto& c) { return c->circleID() == circleID; });
        if (at != dataSource_.end()) {
            CommunityCirclModel& entry = **at;
            if (text == kVoted) entry.setVoteCount(std::to_string(pf::Text::integerValue(entry.voteCount()) + 1));
            entry.setIsAdd("1");
            tableView_->reloadData();
        }
    }
    toast(text);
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
