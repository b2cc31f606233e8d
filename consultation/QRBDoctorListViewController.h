#pragma once
// "医生咨询": the doctors of the hospitals where the signed-in member has exam reports, ten a
// page, under a search header ("请输入症状、疾病、科室、医生名" and "搜索") whose results replace
// the list while a search is shown. A tap on a doctor opens the doctor page with the record.
//
// Loading: the first page when the view loads (type 15 with the member's hospital numbers
// joined by ","); pulling up at the end asks the next page of what is shown: the search's
// next page while searching, otherwise the hospital list's while it holds fewer doctors than
// the reply's Recordcount ("没有更多数据了" once it holds them all). A pull while a page of
// the same list is loading is ignored, and a page number advances only when its page has
// arrived with doctors, so a failed or empty page is asked again by the next pull.
// Searching empties the earlier results and asks page 1 (an empty field: "请输入关键字");
// a search that finds nothing shows "没有医生可供选择，请试试其他关键字吧" and leaves the display
// as it was. The field's clear button ends the search and the hospital list shows again
// with its pages. Failures: the server's ReturnMsg, the network-failure text for a failed exchange;
// loaded rows stay.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "records/QRBDoctorQuestionModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBDoctorListViewController : public QRBCustomNavigationViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate,
                                    public pf::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "医生咨询";
    static constexpr const char* kSearchPlaceholder = "请输入症状、疾病、科室、医生名";
    static constexpr double kRowHeight = 185;

    QRBDoctorListViewController();
    std::string className() const override { return "QRBDoctorListViewController"; }
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& dataArr() const { return state_.dataArr; }
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& searchArr() const { return state_.searchArr; }
    bool isSearching() const { return state_.isSearching; }
    const std::string& searchString() const { return state_.searchString; }
    pf::TableView* tableView() const { return tableView_.get(); }
    pf::TextField* searchField() const { return searchField_.get(); }

    // ---- the table ----
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    double heightForHeader(pf::TableView&, int) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

    // ---- the search field ----
    void textFieldDidBeginEditing(pf::TextField&) override;
    bool textFieldShouldReturn(pf::TextField&) override;
    bool textFieldShouldClear(pf::TextField&) override;

private:
    struct State {
        std::vector<std::shared_ptr<QRBDoctorQuestionModel>> dataArr, searchArr;
        std::int64_t pageIndex = 0;        // the last hospital page that arrived
        std::int64_t doctorCount = 0;      // Recordcount of the last hospital page
        bool isSearching = false;
        std::int64_t searchPageIndex = 0;  // the last search page that arrived
        std::string searchString;
        bool hospitalLoading = false, searchLoading = false;
    };

    void buildViews() override;
    void render() override;
    void buildSearchHeader();
    void dataA(std::int64_t page);
    void downloadSearchData(std::int64_t page);
    void footerRereshing();
    void searchDoctor();
    void pageEnded();
    // Another list is shown: from its first row (the offset of a longer list would show
    // nothing of a shorter one).
    void showFromTop();
    void showFailure(const ServiceResult<DoctorPage>& result);
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& rows() const;

    State state_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::RefreshFooter> footer_;
    std::shared_ptr<pf::View> searchHeader_;
    std::shared_ptr<pf::TextField> searchField_;
    std::shared_ptr<pf::Button> searchButton_;
    pf::WeakHandles searches_{this};
    pf::WeakHandles handles_{this};
};
