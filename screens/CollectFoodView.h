#pragma once
// The member's collected foods, the 饮食 page of the favourites: a paged list of the
// recipes and food materials collected (GetSCSWXXList, ten to a page, rows of 60 points
// grey and white in turn) over an empty state, the picture "catton_animate.png" and
// "您还没有收藏饮食", shown whenever no row is held but for a first page that did not come:
// its failure and "重新加载", which asks again, stand there in its place.
//
// The host makes the view with what fetches a page of the foods (the diet's door) and what
// opens a food, and asks loadFoodExpertMsg while foodExpertArrays is empty. Pulling up asks
// for the next page; the page number advances only when a page brings records, so a failed
// ("网络不给力啊", or the server's message of a refusal) or empty page is asked for again.
// A later page with nothing says "已经加载到最后一条".
//
// A tapped row goes to the opener with this view as the collect delegate of the page it
// opens: after a collect or uncollect there the list empties and loads page 1 again, and
// replies of the earlier loads are dropped.
#include <cstdint>
#include <memory>
#include <string>

#include <functional>

#include "foundation/QDCollectDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "records/CollectedFood.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

class CollectFoodTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "collectFoodCellID";
    CollectFoodTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CollectFoodTableViewCell"; }
    void loadDataToViewWithDictionary(const CollectedFood& record);
    pf::ImageView* iconImageView() const { return iconImageView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* contentLabel() const { return contentLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> iconImageView_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_;
};

class CollectFoodView : public PagedList<CollectedFood>, public QDCollectDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏饮食";
    static constexpr double kRowHeight = 60;
    // Asks for a page of the collected foods (from 1) and hands over what it brought.
    using Fetch = std::function<void(int page, ServiceCallback<std::vector<CollectedFood>> answer)>;
    // Opens the page of a tapped food, with the list as the page's collect delegate.
    using Open = std::function<void(const CollectedFood& food, std::weak_ptr<QDCollectDelegate> collectDelegate)>;

    CollectFoodView(pf::Rect frame, Fetch fetch, Open open);
    std::string className() const override { return "CollectFoodView"; }

    void loadFoodExpertMsg() { load(); }
    void footerRereshing() { loadMore(); }
    void changeCollectStateWithModel(const std::string& model) override;

    const std::vector<CollectedFood>& foodExpertArrays() const { return rows(); }
    // The page last asked for.
    int PageIndex() const { return asking(); }
    std::size_t curCount() const { return rows().size(); }
    pf::TableView* foodTableView() const { return &table(); }
    pf::View* reminderView() const { return emptyLook(); }

private:
    void ask(int page, ServiceCallback<Page> answer);
    std::shared_ptr<pf::TableViewCell> cell(pf::TableView& table, const pf::IndexPath& path, const CollectedFood& record);

    Fetch fetch_;
    Open open_;
};
