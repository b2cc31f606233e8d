#pragma once
// 我的咨询: the signed-in member's consultations on three pages under a slider: 免费咨询
// (the web picture-text consultations, ten a page from the server), 图文咨询 (the chat
// dialogues of the local dialogue store, read again on every visit) and 电话咨询 (the phone
// consultations, twenty a page). Pulling up at the foot of a server page asks the next page
// while fewer rows than the server's total are shown, else says "已经是全部数据了"; a pull
// while a page loads is ignored, and a page number advances only when its page arrived.
//
// Rows: a web consultation reopens read-only in the consultation screen (the stored open
// consultation, "isConsulting" and "Doctor_ZXBH", is put back when that screen is popped);
// its evaluation there turns the row "已评价" without a fetch. A dialogue opens the chat
// (signing in to messaging first; a member who is not signed in goes to the sign-in). A
// phone row opens the doctor's page; its 去评价 opens the evaluation of that consultation and
// the row reads 已评价 once the evaluation is accepted; its 删除记录 deletes at once.
// A long press on a web consultation or a dialogue asks "确定要删除此条信息吗？"; 确定
// deletes on the server (the web consultation) or from the store (the dialogue).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/MyConsultCalls.h"
#include "screens/QDCommunicateTableViewCell.h"
#include "consultation/QRBConsultDoctorViewController.h"
#include "screens/QRBMyQuestionTableViewCell.h"
#include "consultation/ViewController.h"
#include "foundation/ui/QRBSliderView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBMyQuestionViewController : public QRBCustomNavigationViewController,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate,
                                    public QRBSliderViewDelegate,
                                    public DeleteCommunicateCellDelegate,
                                    public QRBMyQuestionTableViewCellDelegate,
                                    public ChangeEvalutionStateDelegate,
                                    public EvalutionSuccessDelegate {
public:
    static constexpr const char* kTitle = "我的咨询";
    static constexpr const char* kNoRecords = "还未有咨询记录";
    static constexpr const char* kAllLoaded = "已经是全部数据了";
    static constexpr const char* kDeleteQuestion = "确定要删除此条信息吗？";

    QRBMyQuestionViewController();
    std::string className() const override { return "QRBMyQuestionViewController"; }

    using Records = std::vector<std::shared_ptr<QRBDoctorQuestionModel>>;
    using Consultations = PagedList<std::shared_ptr<QRBDoctorQuestionModel>>;
    const Records& leftArr() const;
    const std::vector<IMMessageObject>& middleArr() const { return middleArr_; }
    const Records& rightArr() const;
    long selectIndex() const { return selectIndex_; }
    pf::TableView* leftTableView() const { return left_.list ? &left_.list->table() : nullptr; }
    pf::TableView* middleTableView() const { return middleTableView_.get(); }
    pf::TableView* rightTableView() const { return right_.list ? &right_.list->table() : nullptr; }
    pf::ScrollView* scrView() const { return scrView_.get(); }
    QRBSliderView* sliderView() const { return sliderView_.get(); }

    void viewDidAppear(bool animated) override;
    // What the phone page does when the reply to its request of page `page` is in: the
    // reply judged and read, its records added to the rows and the table reloaded.
    void phoneReplyIn(std::int64_t page, const pf::Value& reply);

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;
    void seletIndex(long index) override;
    void deleteCommunicateWithModel(const QRBDoctorQuestionModel& model, const pf::IndexPath& indexPath) override;
    void deletapMethod(QRBMyQuestionTableViewCell& cell) override;
    void evaluateMethod(QRBMyQuestionTableViewCell& cell) override;
    void changeEvalutionState() override;
    void evalutionSuccess() override;

private:
    // One server page list (free or phone consultations): the list, the server's total and
    // whether a reply brought its list yet.
    struct ServerPage {
        std::shared_ptr<Consultations> list;
        std::int64_t count = 0;
        bool first = false;
    };

    void buildViews() override;
    void render() override;
    void makeTable(pf::TableView& table);
    std::shared_ptr<Consultations> makeList(double x, bool left);
    std::shared_ptr<pf::TableViewCell> consultationCell(bool left, pf::TableView& table, const pf::IndexPath& path,
                                                        const std::shared_ptr<QRBDoctorQuestionModel>& record);
    void pageChanged(long index);
    void dataA();
    void dataB();
    void middleData();
    void fetch(bool left, int page, ServiceCallback<Consultations::Page> answer);
    // A page's reply read for its list: what brings no records is a refusal with its text.
    ServiceResult<Consultations::Page> pageArrived(bool left, const ServiceResult<ConsultRecordPage>& result);
    void deleteRecord(bool left, std::shared_ptr<QRBDoctorQuestionModel> record);
    void deleteDialogue(int row);
    void openQuestion(std::size_t row);
    void openDialogue(std::size_t row);
    std::string member() const;

    ServerPage left_, right_;
    std::vector<IMMessageObject> middleArr_;
    long selectIndex_ = 0;
    std::shared_ptr<QRBDoctorQuestionModel> selectedQuestion_, evaluatedPhone_;
    // The open consultation stored when an old one was reopened, put back on return.
    std::optional<std::optional<pf::Value>> storedConsulting_, storedNumber_;

    std::shared_ptr<QRBSliderView> sliderView_;
    std::shared_ptr<pf::ScrollView> scrView_;
    std::shared_ptr<pf::TableView> middleTableView_;
    pf::WeakHandles handles_{this};
};
