#pragma once
// The finance screen ("我的财务"): the signed-in member's 衡豆 account and the ways to add
// to it.
//
// A grouped table below the bar, with a strip of advert pictures (132 points high, one page
// a picture) as its header and a page indicator on it. Section 0 shows the member's name and
// photo; section 1 the balance, the gift balance and the date the gift balance is valid
// until ("0.00衡豆", "0.00衡豆" and "2015-04-21" until the account reply came); section 2
// the entries 帐户充值, 免费得衡豆, 使用优惠码 and 交易记录. Every row is 58 points high.
//
// The account and the adverts are asked for once, when the screen is built. An account comes
// only in a reply of ReturnSuccess 0 whose "account" holds the two balances as numbers. Any
// other answer is a failure and never shown as a balance: the alert "提示" with the server's
// message, else "网络不给力哦", and the three values left blank; ReturnSuccess -1 also signs
// the member out (the screen stays), told "登录已失效，请重新登录" when it came without a message. The adverts fill the strip only after a successful reply; a tap
// on a picture opens its page ("活动详情"). 帐户充值, 使用优惠码 and 交易记录 ask for a
// sign-in first (code "2"); 免费得衡豆 opens the invitation page at once. Each appearance
// shows the stack's bar, so the screen has it back after the sign-in screen, which hides it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SignedInMember.h"
#include "personal/wallet/QRBUserModel.h"
#include "personal/wallet/WalletCalls.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"
#include "services/ServiceResult.h"

class MyPageControl;

class MyFinancialVC : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我的财务";
    static constexpr double kRowHeight = 58, kStripHeight = 132;

    MyFinancialVC() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "MyFinancialVC"; }

    const std::shared_ptr<pf::TableView>& tableView() const { return table_; }
    const std::shared_ptr<pf::ScrollView>& advertStrip() const { return strip_; }
    const std::shared_ptr<MyPageControl>& pageControl() const { return pageControl_; }
    const std::vector<QRBUserModel>& adverts() const { return adverts_; }

    // Fills the advert strip from the adverts and lays the page indicator on the table.
    void makeTableHeadViewWithTableView(pf::TableView& table);
    // A tap on the advert picture at this horizontal position of the strip.
    void taps(double pictureX);

    // ---- the table ----
    int numberOfSections(pf::TableView&) override { return 3; }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    double heightForHeader(pf::TableView&, int) override { return 1; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    void scrollViewDidScroll(pf::ScrollView&) override;

private:
    void buildViews() override;
    void render() override;
    void requestAccount();
    void requestAdverts();
    void showAccount(const ServiceResult<QRBUserModel>& result);
    void showAdverts(const ServiceResult<std::vector<wallet::Advert>>& result);
    void alert(const std::string& message);
    // The page of the strip at this horizontal offset.
    int pageAt(double x) const;

    // The signed-in member whose name and photo section 0 shows.
    SignedInMember member_;
    std::vector<QRBUserModel> accounts_;
    // The account could not be loaded: its rows show no value.
    bool accountFailed_ = false;
    std::vector<QRBUserModel> adverts_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<pf::ScrollView> strip_;
    std::shared_ptr<MyPageControl> pageControl_;
    pf::WeakHandles handles_{this};
};
