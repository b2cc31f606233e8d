#pragma once
// 咨询, the favourites' page of the doctors the member has consulted (MyConsultedDoctor,
// ten a page), over an empty look ("catton_animate.png", "您还没有收藏咨询") shown while
// no doctor is held. The member number is read once, when the view is made.
//
// The host makes the view, sets itself as delegate (its navigation stack shows the detail)
// and calls loadConsultExpertMsg while consultExpertArrays is empty. Pulling up asks for
// the next page while fewer doctors are held than the server counts, otherwise says
// "已经加载到最后一条"; a pull while a page loads is ignored, and the page number advances
// only when its page arrives. A page that did not come is told as FavouritesListFailure.h
// says (a lost sign-in also signs the member out); while no doctor is held, by the failure
// look in place of the empty look: the failure's text and "重新加载", which asks again.
//
// A row opens the older doctor detail with the row's doctor and the photo it shows; a
// doctor without a member number carries the guest member number. After an unfollow or an
// evaluation there the list empties and loads page 1 again, dropping earlier replies.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/QDCollectDelegate.h"
#include "platform/core/Value.h"
#include "records/ConsultedDoctor.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

class ColletcConsultView : public PagedList<ConsultedDoctor>, public QDCollectDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏咨询";
    static constexpr const char* kLastPage = paged_list::kLastPage;
    static constexpr const char* kFailure = paged_list::kFailure;
    static constexpr int kPageSize = 10;
    static constexpr int kPhotoTag = 1000000002;

    explicit ColletcConsultView(pf::Rect frame);
    std::string className() const override { return "ColletcConsultView"; }

    void loadConsultExpertMsg() { load(); }
    void footerRereshing() { loadMore(); }
    void changeCollectStateWithModel(const std::string& model) override;

    const std::vector<ConsultedDoctor>& consultExpertArrays() const { return rows(); }
    const pf::Value& ExpertDic() const { return expertDic_; }
    // The page asked for last.
    int PageIndex() const { return asking(); }
    std::int64_t curCount() const { return total().value_or(0); }
    void setDelegate(std::weak_ptr<pf::ViewController> host) { delegate_ = std::move(host); }
    pf::TableView* consultTableView() const { return &table(); }
    pf::View* reminderView() const { return emptyLook(); }

private:
    void ask(int page, ServiceCallback<Page> answer);
    void failed(const ServiceResult<Page>& result);
    std::shared_ptr<pf::TableViewCell> cell(pf::TableView& table, const pf::IndexPath& path, const ConsultedDoctor& doctor);
    void open(pf::TableView& table, const pf::IndexPath& path, ConsultedDoctor doctor);

    pf::Value expertDic_;
    // The member number of the sign-in reply when the view was made ("" for none).
    std::string member_;
    std::weak_ptr<pf::ViewController> delegate_;
};
