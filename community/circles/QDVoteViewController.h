#pragma once
// 创建圈子: the circles still to be created (the first ten), each with its votes and a 投票
// button. A vote ignores further taps on its button while it is out; the server's message
// is shown as it stands. "投票成功" adds one vote and greys the button, "不能重复投票.." greys
// it; any other message changes nothing, a reply without one says "网络不给力", and no reply
// shows nothing. Which votes were given is the server's: opening the screen again shows
// every button active.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "community/circles/CommunityCalls.h"
#include "records/CommunityCirclModel.h"
#include "community/circles/QDVoteTableViewCell.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class QDVoteViewController : public QRBCustomNavigationViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate,
                             public QDVoteBuildCircleDelegate {
public:
    static constexpr const char* kTitle = "创建圈子";
    static constexpr const char* kVoted = "投票成功";
    static constexpr const char* kVotedBefore = "不能重复投票..";

    QDVoteViewController();
    std::string className() const override { return "QDVoteViewController"; }

    const std::vector<std::shared_ptr<CommunityCirclModel>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    // QDVoteBuildCircleDelegate
    void voteBuildCircle(const std::shared_ptr<CommunityCirclModel>& circle) override;

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void supportData();
    void voteArrived(const std::string& circleID, const ServiceResult<community_calls::Answer>& result);

    std::shared_ptr<pf::TableView> tableView_;
    std::vector<std::shared_ptr<CommunityCirclModel>> dataSource_;
    std::set<std::string> voting_;  // circles whose vote is out
    pf::WeakHandles handles_{this};
};
