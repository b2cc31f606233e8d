#pragma once
// The base of the report doctor list ("专家列表"): the doctors of the report's hospital (YYBH)
// that match a department and a doctor (reportDetailArray), ten a page (type 25), with a
// pull-down refresh and a pull-up for more. The opener sets BHType (6), reportDetailArray
// and YYBH before pushing it; what it leaves out is sent as the empty text.
//
// The first page loads with the view. Pulling down starts again from page 1 (a page still
// out for the earlier list is dropped). Pulling up asks the next page while the last reply's
// Recordcount exceeds 9, else shows "已经加载到最后一条了"; a pull while a page is loading is
// ignored, and the page number advances only when a page arrives with doctors. No doctor at
// all shows "很抱歉,没有为你找到专家"; a refusal its ReturnMsg, a failed exchange the network-failure text.
// Subclasses give the rows and the tap.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"
#include "screens/QRBCustomNavigationViewController.h"

class ExpertListVC : public QRBCustomNavigationViewController,
                     public pf::TableViewDataSource,
                     public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "专家列表";

    ExpertListVC();
    std::string className() const override { return "ExpertListVC"; }

    std::int64_t BHType() const { return BHType_; }
    void setBHType(std::int64_t v) { BHType_ = v; }
    const std::vector<std::string>& reportDetailArray() const { return reportDetailArray_; }
    void setReportDetailArray(std::vector<std::string> v) { reportDetailArray_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }

    std::int64_t pageNum() const { return pageNum_; }
    std::int64_t curCount() const { return curCount_; }
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctorListArrays() const { return doctorListArrays_; }
    pf::TableView* homeTableView() const { return homeTableView_.get(); }

    int numberOfRows(pf::TableView&, int) override { return int(doctorListArrays_.size()); }

protected:
    void buildViews() override;
    void render() override;
    void GetMyTableViewData(std::int64_t page);
    void headerRereshing();
    void footerRereshing();
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& rows() { return doctorListArrays_; }

private:
    void ended();

    std::int64_t BHType_ = 0;
    std::vector<std::string> reportDetailArray_;
    std::string YYBH_;
    std::int64_t pageNum_ = 0;  // the last page that arrived with doctors
    std::int64_t curCount_ = 0;
    bool loading_ = false;
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> doctorListArrays_;
    std::shared_ptr<pf::TableView> homeTableView_;
    std::shared_ptr<pf::RefreshHeader> header_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    pf::WeakHandles loads_{this};
    pf::WeakHandles handles_{this};
};
