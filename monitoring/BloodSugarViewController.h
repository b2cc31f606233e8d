#pragma once
// 血糖: the blood-sugar page of one family member (see ReadingMainPage). Its gauge shows
// the newest valid reading with a switch between 空腹 and 餐后2小时; turning the switch
// sends the reading's new kind to the service and stores it on success. The chart draws
// the readings over the fasting (3.9-6.1, green) and after-meal (5.6-7.8, blue) normal
// bands, 0 to 16 mmol/L. The history button opens BloodSugarHistoryDataVC, the entry
// button BloodSugarHandWritingViewController.
#include <memory>

#include "monitoring/BloodSugarHandWritingViewController.h"
#include "monitoring/BloodSugarRoundView.h"
#include "monitoring/ReadingMainPage.h"
#include "platform/core/WeakHandles.h"

class BloodSugarViewController : public ReadingMainPage<BloodSugarSyncKind>,
                                 public AddBloodSugarSuccessDelegate,
                                 public BloodSugarChooseMeasureTimeDelagate {
public:
    static constexpr const char* kTitle = "血糖";
    BloodSugarViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "BloodSugarViewController"; }

    void addBloodSugarDataSuccess() override;
    void bloodSugarChangeMeasureTime(std::int64_t measureTime, const std::shared_ptr<BloodSugarModel>& model) override;
    std::vector<pf::Array> KUVChart_yValueArray(KUVChart& chart) override;

    BloodSugarRoundView* topView() const { return topView_.get(); }

protected:
    std::string pageTitle() const override { return kTitle; }
    std::shared_ptr<pf::View> createHeader() override;
    void showNewest(const BloodSugarModel& newest) override;
    std::string tipText() const override;
    std::string unit() const override { return "mmol/L"; }
    std::string kindWord() const override { return "血糖"; }
    Range axis() const override { return {16, 0}; }
    groupRange bands() const override { return {{6.1, 3.9}, {7.8, 5.6}}; }
    int tipLines() const override { return 5; }
    void openHistory() override;
    void openEntry() override;

private:
    std::shared_ptr<BloodSugarRoundView> topView_;
    pf::WeakHandles handles_{this};
};
