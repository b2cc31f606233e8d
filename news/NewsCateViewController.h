#pragma once
// The news category subscription screen (我的订阅), opened from the news tab's plus button
// for a signed-in member: under its own blue bar and the "subscribeCover.jpg" banner, one
// row for each category the server neither shows by default nor names "其它", with a
// button to subscribe or unsubscribe.
//
// Each tap sends the member's whole subscription list at once (every category but "其它",
// the default ones subscribed) and waits for the answer. Accepted, the row's button turns
// and says "已增加到资讯二级导航栏" or "取消订阅成功", the row and the list remember the new
// state, and "1" under "isFromFavoriteVC" tells the news tab to load its categories again.
// Refused or lost, the list is put back as it was and "网络不给力" shows.
#include <memory>
#include <string>

#include <vector>

#include "news/NewsCalls.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class NewsCateViewController : public BaseScreen, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我的订阅";
    static constexpr const char* kSubscribed = "已增加到资讯二级导航栏";
    static constexpr const char* kUnsubscribed = "取消订阅成功";
    static constexpr double kChangeToastSeconds = 3;
    static constexpr int kRowTag = 556, kButtonTag = 456;

    NewsCateViewController();
    std::string className() const override { return "NewsCateViewController"; }
    void viewWillAppear(bool animated) override;

    const std::vector<news_calls::NewsCategory>& allArr() const { return allArr_; }
    const pf::Array& returnArr() const { return returnArr_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::Button>& backButton() const { return backButton_; }

    // The offered categories and the subscription list (as it is sent) of a category reply.
    void sortReply(const std::vector<news_calls::NewsCategory>& categories);

    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void getCategories();
    void saveCategory(pf::Button& button);
    // Every subscription record of that category gets "Enjoy" := `enjoy`.
    void setEnjoy(std::int64_t categoryID, bool enjoy);

    std::vector<news_calls::NewsCategory> allArr_;
    pf::Array returnArr_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> backButton_;
    pf::WeakHandles handles_{this};
};
