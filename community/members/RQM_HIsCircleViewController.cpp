#include "community/members/RQM_HIsCircleViewController.h"

#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/CommunityNetWork.h"
#include "community/members/QDHisCircleTableViewCell.h"
#include "community/members/RQM_Get_Login.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

CommunityCirclModel RQM_HIsCircleViewController::readCircle(const pf::Value& item) {
    CommunityCirclModel c;
    c.setPostsCount(RQM_Get_Login::text(item, "repry"));
    c.setImageURL(RQM_Get_Login::text(item, "logo"));
    c.setCircleID(RQM_Get_Login::text(item, "cricleId"));
    c.setCircleName(RQM_Get_Login::text(item, "name"));
    c.setCircleTitle(RQM_Get_Login::text(item, "title"));
    c.setPersonCount(RQM_Get_Login::text(item, "person"));
    return c;
}

void RQM_HIsCircleViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(theme::kScreenBackground);
    loadHisCircleData();
}

void RQM_HIsCircleViewController::loadHisCircleData() {
    showBusy(BusyText::None, contentView().get());
    CommunityNetWork::shareCommunityNetWork().getAddCircleWithUserID(
        userIDString, 1,
        handles_.bind([this](ServiceResult<pf::Value> result) {
            hideBusy(contentView().get());
            if (result.transportError()) return toast(kNetworkFailure);
            const pf::Value* reply = result.value();
            const pf::Value* verdict = reply ? reply->get("result") : nullptr;
            if (!verdict || verdict->isNull()) return toast(kNetworkFailureMild);
            const std::string said = RQM_Get_Login::text(*reply, "result");
            if (said != "success") return toast(said);
            const pf::Array* circles = CommunityNetWork::listOf(*reply, "data");
            if (!circles) return toast(kNetworkFailureMild);
            for (const pf::Value& item : *circles)
                if (item.isDict()) dataArray_.push_back(readCircle(item));
            if (dataArray_.empty()) return toast("还没有加入圈子");
            configTableView();
            tableView_->reloadData();
        }));
}

void RQM_HIsCircleViewController::configTableView() {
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
    if (path.row < 0 || path.row >= static_cast<int>(dataArray_.size()) || !navigationController()) return;
    auto circle = std::make_shared<CommunityCircleViewController>();
    circle->setModel(dataArray_[static_cast<std::size_t>(path.row)]);
    navigationController()->pushViewController(circle, true);
}
