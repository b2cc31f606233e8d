#pragma once
// The phone-card page ("充值卡充值"): the member picks the carrier of a prepaid phone card
// (移动, 联通 or 电信; 联通 takes no 10-yuan card and 电信 none of 10, 20 or 30), types the
// card number and password (shown as dots) and submits. Missing or wrongly sized input is refused with an
// alert naming the carrier's length; otherwise a confirmation names the amount, and its 确定
// sends the order a second later. The pay server's message is shown as a toast (3 seconds
// for a read answer, success or not); the page keeps the typed values.
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screens/BasesViewController.h"

class IphoneCostB : public BasesViewController,
                    public pf::TableViewDataSource,
                    public pf::TableViewDelegate,
                    public pf::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "充值卡充值";
    static constexpr int kNumberTag = 100, kPasswordTag = 101;

    explicit IphoneCostB(pf::Value product)
        : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}),
          product_(std::move(product)) {}
    static std::shared_ptr<IphoneCostB> initwithdic(const pf::Value& product) {
        return std::make_shared<IphoneCostB>(product);
    }
    std::string className() const override { return "IphoneCostB"; }

    const std::shared_ptr<pf::TableView>& carrierTable() const { return carrierTable_; }
    const std::shared_ptr<pf::TableView>& cardTable() const { return cardTable_; }
    // The chosen carrier's row; -1 for none.
    int chosenCarrier() const { return chosen_; }
    // The order's query as the page builds it (without Key and SJM).
    std::string phoneCardQuery() const;

    void sendPhoneMsg();
    void sendPhoneMsgTo();
    void hiddenKeyBord();

    // ---- the two tables ----
    int numberOfRows(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 35; }
    std::optional<std::string> titleForHeader(pf::TableView& tv, int section) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    // ---- the fields ----
    void textFieldDidBeginEditing(pf::TextField&) override;
    bool textFieldShouldReturn(pf::TextField&) override;

private:
    void buildViews() override;
    void refuse(const std::string& message);
    void moveUp(bool up);

    pf::Value product_;
    int chosen_ = -1;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::TableView> carrierTable_, cardTable_;
    std::shared_ptr<pf::TextField> number_, password_;
    pf::WeakHandles handles_{this};
};
