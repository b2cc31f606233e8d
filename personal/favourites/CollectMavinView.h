#pragma once
// The 专家 page of the favourites: the doctors the signed-in member follows (MyDoDudozi),
// ten to a page, each a doctor-list row 185 points high, over the empty state, the picture
// "catton_animate.png" and "您还没有收藏专家". Neither the list nor the empty state shows
// until the first reply has arrived, so a failed first load leaves the page blank (and
// says why).
//
// The host asks loadMavinExpertMsg while mavinExpertArrays is empty. A reply with status 0
// appends its doctors ("DoctorList" › "YSJBXX", one doctor as a dictionary counts as a list
// of one); any other answer is told as FavouritesListFailure.h says (status -1 also shows
// the empty state and signs the member out). Pulling up
// asks for the next page while fewer doctors are loaded than the server's count, else says
// "已经加载到最后一条". The page number moves on only when a page brings doctors, so a failed
// page is asked for again; one load is out at a time.
//
// A row opens the doctor's page on the host's stack with this view as its collect
// delegate: a follow or unfollow there empties the list and reads page 1 again (replies of
// the earlier loads are dropped).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doors/ConsultationDoors.h"
#include "foundation/QDCollectDelegate.h"
#include "personal/favourites/FavouritesCalls.h"
#include "platform/core/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "screens/PagedListView.h"

class CollectMavinView : public PagedList<std::shared_ptr<QRBDoctorQuestionModel>>, public QDCollectDelegate {
public:
    static constexpr const char* kEmptyText = "您还没有收藏专家";
    static constexpr const char* kLastPage = paged_list::kLastPage;
    static constexpr const char* kFailure = paged_list::kFailure;
    static constexpr int kPageSize = 10;
    static constexpr double kRowHeight = 185;

    explicit CollectMavinView(pf::Rect frame);
    std::string className() const override { return "CollectMavinView"; }

    // The fee text of a followed doctor ("ZXFWFS", "SFBZ", "QBZXJE", "QBZXBKSC").
    static std::string sortPrice(const favourites::FollowedDoctor& row);
    // The title of a "ZCBH" text: "", 医师, 主治医师, 副主任医师, 主任医师 for 0 to 4, 医师
    // for any other number, "" for a text that is no number.
    static std::string positionName(const std::string& ZCBH);
    // The doctor record of a followed doctor's row.
    static std::shared_ptr<QRBDoctorQuestionModel> doctorFromRow(const favourites::FollowedDoctor& row);

    void loadMavinExpertMsg() { load(); }
    void footerRereshing() { loadMore(); }
    void changeCollectStateWithModel(const std::string& model) override;
    // Forgets the doctors and shows the empty state (the member signed out).
    void clearForSignOut() { clear(); }

    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& mavinExpertArrays() const { return rows(); }
    const pf::Value& ExpertDic() const { return ExpertDic_; }
    // The page the next load asks for.
    int pageIndex() const { return nextPage(); }
    std::int64_t recordCount() const { return total().value_or(0); }
    void setDelegate(std::weak_ptr<pf::ViewController> host) { delegate_ = std::move(host); }
    pf::TableView* mavinTableView() const { return &table(); }
    pf::View* mavinReminderView() const { return emptyLook(); }

private:
    void ask(int page, ServiceCallback<Page> answer);
    void failed(const ServiceResult<Page>& result);
    void open(const std::shared_ptr<QRBDoctorQuestionModel>& doctor);

    pf::Value ExpertDic_;
    // The member number of the sign-in reply, read when the view is made.
    std::string memberNumber_;
    std::weak_ptr<pf::ViewController> delegate_;
};
