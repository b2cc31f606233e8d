#pragma once
// 他的圈子: the circles a community member has joined (always their first page), one
// 60-point row each; a row opens the circle's page. The list appears with a reply that
// brings circles. A refusal shows the server's "result" as it stands; "success" without
// circles "还没有加入圈子"; a reply that does not decode or has no "result", or a failed
// request, "网络不给力哦" / "网络不给力".
#include <memory>
#include <string>
#include <vector>

#include "records/CommunityCirclModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class RQM_HIsCircleViewController : public QRBCustomNavigationViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "他的圈子";
    RQM_HIsCircleViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {}
    std::string className() const override { return "RQM_HIsCircleViewController"; }

    // Set by the opener before the screen is shown.
    std::string userIDString;

    const std::vector<CommunityCirclModel>& dataArray() const { return dataArray_; }
    // Null until a reply has brought circles.
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    int numberOfRows(pf::TableView&, int) override { return static_cast<int>(dataArray_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

private:
    void buildViews() override;
    void loadHisCircleData();
    void configTableView();

    std::vector<CommunityCirclModel> dataArray_;
    std::shared_ptr<pf::TableView> tableView_;
    pf::WeakHandles handles_{this};
};
