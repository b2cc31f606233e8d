/*
 * Lists the circles a member has joined. buildViews starts the request at once, and the table is
 * created only when a reply brings at least one circle; until then, and after a failure or an
 * empty list, the screen holds no table. The cells and the taps both read dataArray_, by row.
 */
#include "community/members/RQM_HIsCircleViewController.h"

#include "community/circles/CommunityCircleViewController.h"
#include "community/members/QDHisCircleTableViewCell.h"
#include "community/members/MemberCalls.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

void RQM_HIsCircleViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(theme::kScreenBackground);
    loadHisCircleData();
}

// Requests the circles of userIDString, so that must be set before the views are built.
void RQM_HIsCircleViewController::loadHisCircleData() {
    showBusy(BusyText::None, contentView().get());
    member_calls::joinedCircles(
        userIDString, handles_.bind([this](ServiceResult<std::vector<CommunityCirclModel>> result) {
            // Hidden before any of the exits below, so no outcome leaves the busy sign standing.
            hideBusy(contentView().get());
            // A failed transport is reported with its own text; a reply that arrived but gave no
            // list falls to the next line, with the milder wording as fallback.
            if (result.transportError()) return toast(result.failureText());
            if (!result.value()) return toast(result.failureText(kNetworkFailureMild));
            // Stored before the table exists, so its first questions about rows already find the
            // circles.
            dataArray_ = std::move(*result.value());
            if (dataArray_.empty()) return toast("还没有加入圈子");
            configTableView();
            tableView_->reloadData();
        }));
}

void RQM_HIsCircleViewController::configTableView() {
    // Makes the method harmless to call again: a second call keeps the existing table instead of
    // laying another over it.
    if (tableView_) return;
    auto container = contentView();
    tableView_ = std::make_shared<pf::TableView>(container->bounds(), pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    QRBTools::setSeparatorWithTableView(*tableView_);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    container->addSubview(tableView_);
}

std::shared_ptr<pf::TableViewCell> RQM_HIsCircleViewController::cellForRow(pf::TableView& tv,
                                                                         const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<QDHisCircleTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(QDHisCircleTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<QDHisCircleTableViewCell>(pf::TableViewCellStyle::Default,
                                                          QDHisCircleTableViewCell::kReuseIdentifier);
        // Needed once per cell, since a reused one has been through this already; the circle's
        // data is loaded on every request.
        QRBTools::setSeparatorWithTableViewCell(*cell);
    }
    if (path.row >= 0 && path.row < static_cast<int>(dataArray_.size()))
        cell->loadDataToView(dataArray_[static_cast<std::size_t>(path.row)]);
    return cell;
}

double RQM_HIsCircleViewController::heightForRow(pf::TableView&, const pf::IndexPath&) {
    return QDHisCircleTableViewCell::kRowHeight;
}

void RQM_HIsCircleViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, false);
    // Without a matching circle or a navigation controller the tap just clears the highlight.
    if (path.row < 0 || path.row >= static_cast<int>(dataArray_.size()) || !navigationController()) return;
    auto circle = std::make_shared<CommunityCircleViewController>();
    circle->setModel(dataArray_[static_cast<std::size_t>(path.row)]);
    navigationController()->pushViewController(circle, true);
}
