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
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class ExpertListVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "专家列表";
    using Doctors = PagedList<std::shared_ptr<QRBDoctorQuestionModel>>;

    ExpertListVC();
    std::string className() const override { return "ExpertListVC"; }

    std::int64_t BHType() const { return BHType_; }
    void setBHType(std::int64_t v) { BHType_ = v; }
    const std::vector<std::string>& reportDetailArray() const { return reportDetailArray_; }
    void setReportDetailArray(std::vector<std::string> v) { reportDetailArray_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }

    // The last page that arrived with doctors, and the last reply's Recordcount.
    std::int64_t pageNum() const { return list_ ? list_->counted() : 0; }
    std::int64_t curCount() const { return list_ ? list_->total().value_or(0) : 0; }
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctorListArrays() const;
    pf::TableView* homeTableView() const { return list_ ? &list_->table() : nullptr; }

protected:
    void buildViews() override;
    void render() override;
    // A doctor's row, its height and its tap (the row's index in the list).
    virtual std::shared_ptr<pf::TableViewCell> doctorCell(pf::TableView& table,
                                                          const QRBDoctorQuestionModel& doctor) = 0;
    virtual double doctorRowHeight() const = 0;
    virtual void doctorTapped(std::size_t row) = 0;
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& rows() const { return doctorListArrays(); }

private:
    void fetch(int page, ServiceCallback<Doctors::Page> answer);

    std::int64_t BHType_ = 0;
    std::vector<std::string> reportDetailArray_;
    std::string YYBH_;
    std::shared_ptr<Doctors> list_;
    pf::WeakHandles handles_{this};
};
