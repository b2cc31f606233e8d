#pragma once
// The transaction record ("交易记录"): the movements of the member's 衡豆 account from
// 1990-01-01 to today, in the order the server sends them, twenty a page.
//
// The records page through the one paged list. Page 1 is asked for when the screen is
// built; a pull-down asks for page 1 again and replaces the list when it arrives; a pull-up
// asks for the page after the last one that arrived while fewer records are shown than the
// server's total, else says "已加载到最后一条"; before any page said the total, a pull-up asks
// for page 1 again. One request is out at a time. A reply with
// no records says "暂无交易记录". A failed request, a refusal and a reply without its total
// count (or counting records it does not bring) say so (the server's message, else
// "网络不给力哦") and keep the list as it was, so the next pull-up asks for the same page.
#include <memory>
#include <string>
#include <vector>

#include "personal/wallet/WalletCalls.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"
#include "screens/PagedListView.h"
#include "services/ServiceResult.h"

class TransactionRecordVC : public BasesViewController {
public:
    static constexpr const char* kTitle = "交易记录";
    static constexpr int kPageSize = 20;
    using List = PagedList<wallet::Transaction>;

    TransactionRecordVC() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "TransactionRecordVC"; }

    const std::vector<wallet::Transaction>& records() const;
    // The last page that arrived (0 before any).
    int pageNumber() const { return list_ ? list_->counted() : 0; }
    long long recordCount() const { return list_ ? list_->total().value_or(0) : 0; }
    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }

    void chickbackbut();

private:
    void buildViews() override;
    // Asks for a page of records; the answer is the records with the server's count, or a
    // failure.
    void getAccountRecord(int page, ServiceCallback<List::Page> answer);

    std::shared_ptr<List> list_;
    // The busy indicator goes with the answer to the latest request only.
    int requests_ = 0;
    pf::WeakHandles handles_{this};
};
