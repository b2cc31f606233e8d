#pragma once
// The page of one symptom: its name as the title, the openable sections 概述, 病因, 预防 and 诊断
// (ZZBKDetailVIew), and the collect-and-share bar at the foot. The opener sets the symptom's
// number and name (and, for a list of collected entries, itself as the collect delegate)
// and pushes the page.
//
// Loading shows "正在努力加载" and asks for the symptom's record with the member's number, so
// the record tells whether the member has collected it. A reply without the record builds
// the page from a missing one (empty sections, not collected); a failed request, or a reply
// that cannot be read, shows "网络不给力" and leaves the page empty under its title.
//
// Collecting and sharing are those of every entry page (EncyDetailViewController).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/EncyDetailViewController.h"
#include "encyclopedia/detail/ZZBKDetailVIew.h"
#include "platform/core/WeakHandles.h"
#include "screens/BasesViewController.h"

class ZZBKDetailViewController : public EncyDetailViewController {
public:
    // The collect and share kinds of a symptom.
    static constexpr const char* kCollectType = "3";
    static constexpr const char* kShareType = "5";

    ZZBKDetailViewController();
    std::string className() const override { return "ZZBKDetailViewController"; }

    const std::optional<std::string>& ZZBH() const { return ZZBH_; }
    void setZZBH(std::optional<std::string> v) { ZZBH_ = std::move(v); }
    const std::optional<std::string>& ZZMC() const { return ZZMC_; }
    void setZZMC(std::optional<std::string> v) { ZZMC_ = std::move(v); }

    ZZBKDetailVIew* detailView() const { return detailView_.get(); }

private:
    void buildViews() override;
    std::optional<std::string> entryNumber() const override { return ZZBH_; }
    void showRecord(const SymptomDetail& record);

    std::optional<std::string> ZZBH_, ZZMC_;
    std::shared_ptr<ZZBKDetailVIew> detailView_;
    pf::WeakHandles handles_{this};
};
