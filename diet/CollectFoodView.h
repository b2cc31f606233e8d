#pragma once
// The member's collected foods, the 饮食 page of the favourites: a paged list of the
// recipes and food materials collected (GetSCSWXXList, ten to a page, rows of 60 points
// grey and white in turn) over an empty state, the picture "catton_animate.png" and
// "您还没有收藏饮食", shown whenever no row is held.
//
// The host makes the view, sets itself as delegate (its navigation stack shows the detail
// pages) and asks loadFoodExpertMsg while foodExpertArrays is empty. Pulling up asks for
// the next page; the page number advances only when a page brings records, so a failed
// ("网络不给力啊", or the server's message of a refusal) or empty page is asked for again.
// A later page with nothing says "已经加载到最后一条".
//
// A row opens the recipe page (FLDH 1) or the food-material page (FLDH 2) with this view
// as its collect delegate: after a collect or uncollect there the list empties and loads
// page 1 again, and replies of the earlier loads are dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "diet/DietRecords.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/View.h"
#include "screens/PagedListView.h"

class CollectFoodTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "collectFoodCellID";
    CollectFoodTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CollectFoodTableViewCell"; }
    void loadDataToViewWithDictionary(const diet::Food& record);
    static std::optional<std::string> changeBrStringWithString(const std::optional<std::string>& text);
    pf::ImageView* iconImageView() const { return iconImageView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* contentLabel() const { return contentLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> iconImageView_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_;
};

class CollectFoodView : public PagedList<diet::Food>, public QDCollectDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏饮食";
    static constexpr double kRowHeight = 60;

    explicit CollectFoodView(pf::Rect frame);
    std::string className() const override { return "CollectFoodView"; }

    void loadFoodExpertMsg() { load(); }
    void footerRereshing() { loadMore(); }
    void changeCollectStateWithModel(const std::string& model) override;

    const std::vector<diet::Food>& foodExpertArrays() const { return rows(); }
    // The page last asked for.
    int PageIndex() const { return asking(); }
    std::size_t curCount() const { return rows().size(); }
    void setDelegate(std::weak_ptr<pf::ViewController> host) { delegate_ = std::move(host); }
    pf::TableView* foodTableView() const { return &table(); }
    pf::View* reminderView() const { return emptyLook(); }

private:
    void ask(int page, ServiceCallback<Page> answer);
    std::shared_ptr<pf::TableViewCell> cell(pf::TableView& table, const pf::IndexPath& path, const diet::Food& record);
    void open(const diet::Food& record);

    std::weak_ptr<pf::ViewController> delegate_;
};
