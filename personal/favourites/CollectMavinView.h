#pragma once
// The 专家 page of the favourites: the doctors the signed-in member follows (MyDoDudozi),
// ten to a page, each a doctor-list row 185 points high, over the empty state, the picture
// "catton_animate.png" and "您还没有收藏专家". Neither the list nor the empty state shows
// until the first reply has arrived, so a failed first load leaves the page blank.
//
// The host asks loadMavinExpertMsg while mavinExpertArrays is empty. A reply with status 0
// appends its doctors ("DoctorList" › "YSJBXX", one doctor as a dictionary counts as a list
// of one); status -1 shows the empty state and the server's message and signs the member
// out; any other status changes nothing; a failed exchange says "网络不给力啊". Pulling up
// asks for the next page while fewer doctors are loaded than the server's count, else says
// "已经加载到最后一条". The page number moves on only when a page brings doctors, so a failed
// page is asked for again; one load is out at a time.
//
// A row opens the doctor's page on the host's stack with this view as its collect
// delegate: a follow or unfollow there empties the list and reads page 1 again (replies of
// the earlier loads are dropped).
#include <memory>
#include <string>
#include <vector>

#include "doors/ConsultationDoors.h"
#include "foundation/QDCollectDelegate.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/PagedList.h"

class CollectMavinView : public pf::View,
                         public QDCollectDelegate,
                         public pf::TableViewDataSource,
                         public pf::TableViewDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏专家";
    static constexpr const char* kLastPage = paged_list::kLastPage;
    static constexpr const char* kFailure = paged_list::kFailure;
    static constexpr int kPageSize = 10;
    static constexpr double kRowHeight = 185;

    explicit CollectMavinView(pf::Rect frame);
    ~CollectMavinView() override;
    std::string className() const override { return "CollectMavinView"; }

    // The fee text of a reply row ("ZXFWFS", "SFBZ", "QBZXJE", "QBZXBKSC").
    static std::string sortPrice(const pf::Value& row);
    // The title of a "ZCBH" text: "", 医师, 主治医师, 副主任医师, 主任医师 for 0 to 4, 医师
    // for any other number, "" for a text that is no number.
    static std::string positionName(const std::string& ZCBH);
    // The doctor record of a reply row.
    static std::shared_ptr<QRBDoctorQuestionModel> doctorFromRow(const pf::Value& row);

    void loadMavinExpertMsg();
    void footerRereshing();
    void changeCollectStateWithModel(const std::string& model) override;
    // Shows the list (the empty state goes), or the reverse.
    void addMavinTableView();
    void addMavinReminderView();
    // Forgets the doctors and shows the empty state (the member signed out).
    void clearForSignOut();

    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& mavinExpertArrays() const { return mavinExpertArrays_; }
    const pf::Value& ExpertDic() const { return ExpertDic_; }
    // The page the next load asks for.
    int pageIndex() const { return paging_.next(); }
    std::int64_t recordCount() const { return paging_.count; }
    void setDelegate(std::weak_ptr<pf::ViewController> host) { delegate_ = std::move(host); }
    pf::TableView* mavinTableView() const { return mavinTableView_.get(); }
    pf::View* mavinReminderView() const { return mavinReminderView_.get(); }

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void loadPage(int page);
    void replyArrived(int page, const pf::Bytes& data);
    void loadFailed();

    pf::Value ExpertDic_;
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> mavinExpertArrays_;
    // The member number of the sign-in reply, read when the view is made.
    std::string memberNumber_;
    std::shared_ptr<pf::TableView> mavinTableView_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    std::shared_ptr<pf::View> mavinReminderView_;
    std::weak_ptr<pf::ViewController> delegate_;
    // The last page that brought doctors is the one loaded.
    paged_list::Paging paging_{this};
    pf::WeakHandles handles_{this};
};
