#pragma once
// 圈子分类: every circle by category. The categories (the first ten) stand in a narrow left
// column; the first is chosen when they arrive, and a tap chooses another. The circles of
// the chosen category (the first ten) fill the right column, each with 加入 or 退出; a
// category's circles are asked once and shown from the cache afterwards, without a request
// or the indicator. A circle's row opens its page, with this screen told of a join or quit
// made there: the tab root is told in turn and the chosen category is asked again. 加入/退出
// in a row ignores taps on that circle while it is out; a reply read as an object flips the
// circle, shows "加入成功" or "退出成功" and tells the tab root; a reply that is no object, or
// no reply, shows "网络不给力" and changes nothing. 创建圈子 in the bar opens the circles
// awaiting votes. A category's circles that arrive after another one was chosen are cached
// but not shown.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "community/circles/AddOrQuitCircleDelegate.h"
#include "community/circles/CommunityCalls.h"
#include "records/CommunityCirclModel.h"
#include "community/circles/QDCategoryDetailTableViewCell.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class QDAddCircleViewController : public QRBCustomNavigationViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate,
                                  public QDAddCircleDelegate,
                                  public AddOrQuitCircleDelegate {
public:
    static constexpr const char* kTitle = "圈子分类";
    static constexpr double kLeftWidth = 60;

    QDAddCircleViewController();
    std::string className() const override { return "QDAddCircleViewController"; }

    QDQuitSuccessDelegate* successDelegate() const { return successDelegate_.lock().get(); }
    void setSuccessDelegate(std::weak_ptr<QDQuitSuccessDelegate> d) { successDelegate_ = std::move(d); }

    const std::vector<std::shared_ptr<CommunityCirclModel>>& leftDataSource() const { return leftDataSource_; }
    const std::vector<std::shared_ptr<CommunityCirclModel>>& rightDataSource() const { return rightDataSource_; }
    long leftSelect() const { return leftSelect_; }
    const std::shared_ptr<pf::TableView>& leftTableView() const { return leftTableView_; }
    const std::shared_ptr<pf::TableView>& rightTableView() const { return rightTableView_; }

    // Shows the circles of that category (from the cache, or asked).
    void chooseCategory(const std::shared_ptr<CommunityCirclModel>& category);
    // QDAddCircleDelegate: joins or quits that circle.
    void AddCircle(const std::shared_ptr<CommunityCirclModel>& circle) override;
    // AddOrQuitCircleDelegate: a circle page opened from here joined or quit.
    void addOrQuitCirceSuccess() override;

    void rightBarButtonClick(pf::Button& button) override;

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    using Circles = std::vector<std::shared_ptr<CommunityCirclModel>>;
    void buildViews() override;
    void supportData();
    void askCircles(const std::string& categoryID);
    void circlesArrived(const std::string& categoryID, const ServiceResult<community_calls::Circles>& result);
    void joinOrQuitArrived(const std::shared_ptr<CommunityCirclModel>& circle,
                           const ServiceResult<community_calls::Answer>& result);
    std::string chosenCategoryID() const;

    std::weak_ptr<QDQuitSuccessDelegate> successDelegate_;
    std::shared_ptr<pf::TableView> leftTableView_, rightTableView_;
    Circles leftDataSource_, rightDataSource_;
    long leftSelect_ = 0;
    // Category id to its circles as last read; the entries are shared with the right column.
    std::map<std::string, Circles> rightDict_;
    std::set<std::string> joining_;  // circles whose join or quit is out
    pf::WeakHandles handles_{this};
};
