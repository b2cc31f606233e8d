#pragma once
// 历史消息: what the operator pushed to the signed-in member, in two tabs under a slider:
// 体检报告 (report messages, "MobilePush/List" by "u.HYBH") and 通知 (notices,
// "apiGene/History/HistoryList" by "UserID"), each a paged list with a pull-up. The report
// tab loads when the screen opens; a tab loads again whenever it is chosen while empty. A
// tab's next page is asked for only after its last one arrived with messages.
//
// A report message ("Report") marks "YHNL_UserName_AddReport" for the report search, sends
// its read mark once (the row turns grey when the server answers status "3") and opens the
// search by name; another report-tab message opens its address; a notice opens in the
// titled help page.
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/QRBSliderView.h"
#include "news/messages/MessageItems.h"
#include "records/QRBHistoryObject.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBHealthPushViewController : public QRBCustomNavigationViewController,
                                    public QRBSliderViewDelegate,
                                    public pf::ScrollViewDelegate {
public:
    static constexpr const char* kTitle = "历史消息";

    QRBHealthPushViewController();
    std::string className() const override { return "QRBHealthPushViewController"; }

    // One tab: its items, the next page, the server's total and its list.
    struct Tab;
    class TabList;

    int selectIndex() const { return selectIndex_; }
    const std::shared_ptr<QRBSliderView>& sliderView() const { return slider_; }
    const std::shared_ptr<pf::ScrollView>& scrView() const { return scroller_; }
    pf::TableView& tableView(int tab) const;
    const std::vector<QRBHistoryObject>& items(int tab) const;

    // QRBSliderViewDelegate / pf::ScrollViewDelegate (of the scroller)
    void seletIndex(long index) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

private:
    void buildViews() override;
    void load(int tab);
    void arrived(int tab, const message_items::HistoryPage& reply);
    void footerRereshing();
    void choose(int tab);
    void open(int tab, std::size_t row);
    void markRead(std::size_t row);

    int selectIndex_ = 0;
    std::vector<std::shared_ptr<Tab>> tabs_;
    std::shared_ptr<QRBSliderView> slider_;
    std::shared_ptr<pf::ScrollView> scroller_;
    pf::WeakHandles handles_{this};
};
