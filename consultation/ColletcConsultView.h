#pragma once
// 咨询, the favourites' page of the doctors the member has consulted (MyConsultedDoctor,
// ten a page), over an empty look ("catton_animate.png", "您还没有收藏咨询") shown while
// no doctor is held. The member number is read once, when the view is made.
//
// The host makes the view, sets itself as delegate (its navigation stack shows the detail)
// and calls loadConsultExpertMsg while consultExpertArrays is empty. Pulling up asks for
// the next page while fewer doctors are held than the server counts, otherwise says
// "已经加载到最后一条"; a pull while a page loads is ignored, and the page number advances
// only when its page arrives. A lost sign-in shows the empty look with the server's
// message and signs the member out; a failed exchange says "网络不给力啊".
//
// A row opens the older doctor detail with the row's record and the photo it shows; a
// record without a member number carries the guest member number. After an unfollow or an
// evaluation there the list empties and loads page 1 again, dropping earlier replies.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/PagedList.h"
#include "services/ServiceResult.h"

class ColletcConsultView : public pf::View,
                           public QDCollectDelegate,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏咨询";
    static constexpr const char* kLastPage = paged_list::kLastPage;
    static constexpr const char* kFailure = paged_list::kFailure;
    static constexpr int kPageSize = 10;
    static constexpr int kPhotoTag = 1000000002;

    explicit ColletcConsultView(pf::Rect frame);
    ~ColletcConsultView() override;
    std::string className() const override { return "ColletcConsultView"; }

    void loadConsultExpertMsg();
    void footerRereshing();
    void changeCollectStateWithModel(const std::string& model) override;
    void addTableView();
    void addreminderView();

    const pf::Array& consultExpertArrays() const { return consultExpertArrays_; }
    const pf::Value& ExpertDic() const { return expertDic_; }
    int PageIndex() const { return pageIndex_; }
    std::int64_t curCount() const { return paging_.count; }
    void setDelegate(std::weak_ptr<pf::ViewController> host) { delegate_ = std::move(host); }
    pf::TableView* consultTableView() const { return consultTableView_.get(); }
    pf::View* reminderView() const { return reminderView_.get(); }

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void loadPage(int page);
    void arrived(int page, ServiceResult<pf::Value> result);

    pf::Array consultExpertArrays_;
    pf::Value expertDic_;
    // The member number of the sign-in reply when the view was made ("" for none).
    std::string member_;
    // The page asked for last.
    int pageIndex_ = 1;
    std::shared_ptr<pf::TableView> consultTableView_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    std::shared_ptr<pf::View> reminderView_;
    std::weak_ptr<pf::ViewController> delegate_;
    paged_list::Paging paging_{this};
    pf::WeakHandles handles_{this};
};
