#pragma once
// The transaction record ("交易记录"): the movements of the member's 衡豆 account from
// 1990-01-01 to today, in the order the server sends them, twenty a page.
//
// Page 1 is asked for when the screen is built; a pull-down asks for page 1 again and
// replaces the list when it arrives; a pull-up asks for the page after the last one that
// arrived while fewer records are shown than the server's total, else says
// "已加载到最后一条" (or "无交易记录" when the total is 0). Both pull controls close at once
// when a request goes out. A reply with no records says "暂无交易记录". A failed request, a
// refusal and a reply without its total count (or counting records it does not bring) say
// so (the server's message, else "网络不给力哦") and keep the list as it was, so the next
// pull-up asks for the same page.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "screens/MyViewController.h"
#include "services/ServiceResult.h"

class TransactionRecordVC : public MyViewController {
public:
    static constexpr const char* kTitle = "交易记录";
    static constexpr int kPageSize = 20;

    TransactionRecordVC() : MyViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "TransactionRecordVC"; }

    const std::vector<pf::Value>& records() const { return records_; }
    // The last page that arrived (0 before any).
    int pageNumber() const { return pageNumber_; }
    long long recordCount() const { return recordCount_; }

    // Asks for a page of records.
    void getAccountRecord(int page);
    void headerRereshing();
    void footerRereshing();
    void chickbackbut();

    void refreshHeaderDidTriggerRefresh() override { headerRereshing(); }
    void refreshFooterDidTriggerRefresh() override { footerRereshing(); }

    // ---- the table ----
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

    // Moves the records of a GetAccountRecord result (one record or a list) to the end of a list.
    static void takeRecords(pf::Value& result, std::vector<pf::Value>& into);

private:
    void buildViews() override;
    void show(int page, ServiceResult<pf::Value> result);
    // The pull controls with their captions (the pull-up one only below rows).
    void placeRefreshControls();

    int pageNumber_ = 0;
    long long recordCount_ = 0;
    std::vector<pf::Value> records_;
    pf::WeakHandles loads_{this};
};
