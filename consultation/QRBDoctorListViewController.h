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
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBDoctorListViewController : public QRBCustomNavigationViewController, public pf::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "医生咨询";
    static constexpr const char* kSearchPlaceholder = "请输入症状、疾病、科室、医生名";
    static constexpr double kRowHeight = 185;
    using Doctors = PagedList<std::shared_ptr<QRBDoctorQuestionModel>>;

    QRBDoctorListViewController();
    std::string className() const override { return "QRBDoctorListViewController"; }
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& dataArr() const;
    const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& searchArr() const;
    bool isSearching() const { return isSearching_; }
    const std::string& searchString() const { return searchString_; }
    // The table of the list shown: the search's while a search is shown, else the hospitals'.
    pf::TableView* tableView() const;
    pf::TextField* searchField() const { return searchField_.get(); }

    // ---- the search field ----
    void textFieldDidBeginEditing(pf::TextField&) override;
    bool textFieldShouldReturn(pf::TextField&) override;
    bool textFieldShouldClear(pf::TextField&) override;

private:
    void buildViews() override;
    void render() override;
    void buildSearchHeader(double width);
    std::shared_ptr<Doctors> makeList(pf::Rect frame, paged_list::Options options, Doctors::Fetcher fetcher);
    void dataA(int page, ServiceCallback<Doctors::Page> answer);
    void downloadSearchData(int page, ServiceCallback<Doctors::Page> answer);
    void searchDoctor();
    // Shows the search's list or the hospitals', from its first row (the offset of a
    // longer list would show nothing of a shorter one).
    void showList(bool searching);

    std::int64_t doctorCount_ = 0;  // Recordcount of the last hospital page
    bool isSearching_ = false;
    std::string searchString_;
    std::shared_ptr<Doctors> hospitalList_, searchList_;
    std::shared_ptr<pf::View> searchHeader_;
    std::shared_ptr<pf::TextField> searchField_;
    std::shared_ptr<pf::Button> searchButton_;
    pf::WeakHandles searches_{this};
    pf::WeakHandles handles_{this};
};
