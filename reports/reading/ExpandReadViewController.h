#pragma once
// The reading of a typed-in report. The opener sets HYBH (the account's member number),
// TJPH (the report number) and reportInfo (the stored report), then pushes the screen.
//
// What the member sees under the blue bar "报告解读": the header card (the member's sex
// icon, name, the institution, age and exam date); a card "检查结果" with the number of
// items and of results out of their reference range, one chip per item category (its name
// red when it holds an out-of-range result) that scrolls to that category, and the
// out-of-range items; then
// one card per category with its items (name, reference range, result with unit and an
// up or down mark for a result out of range), out-of-range items first. A tap on an item
// opens its interpretation. The right bar button "编辑" (not on the demo report) opens the
// report's editor with the report and its saved items that hold a result.
//
// The items come from the report row's cache when it holds them (no request), else from
// the typed-in report service, and are then cached; a failure shows the toast (the
// service's message or the network-failure text) and a card with "重新加载". The back button returns to
// the root of the stack (the entry screens beneath are done with), or one screen when
// popLastVC is set. A reply for a screen already closed is dropped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "doors/ArchiveDoors.h"
#include "reports/reading/TxtReportDetail.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/ExpandReadTopView.h"

class ReadingStackView;
class ExpandReadTopView;

class ExpandReadViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "报告解读";
    // The demo typed-in report, read but never edited.
    static constexpr const char* kDemoReportId = "NL718850484439755152";

    ExpandReadViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .rightTitle = "编辑"}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "ExpandReadViewController"; }
    void viewDidLoad() override;
    // Back to the root of the stack, or one screen when popLastVC is set.
    void leftBarButtonClick(pf::Button& button) override;
    void rightBarButtonClick(pf::Button& button) override;

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& TJPH() const { return TJPH_; }
    void setTJPH(std::string v) { TJPH_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& reportInfo() const { return reportInfo_; }
    void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { reportInfo_ = std::move(v); }
    bool popLastVC() const { return popLastVC_; }
    void setPopLastVC(bool v) { popLastVC_ = v; }

private:
    void load();
    void show(TxtReportDetail detail);
    void showFailure(const std::optional<std::string>& message, bool network);
    void showHeader();
    void scrollToCategory(std::size_t index);
    std::shared_ptr<pf::View> itemRow(const TxtReportItem& item);

    std::string HYBH_;
    std::string TJPH_;
    std::shared_ptr<PersonPhysicalReportInfo> reportInfo_;
    bool popLastVC_ = false;

    std::optional<TxtReportDetail> detail_;
    std::shared_ptr<ReadingStackView> content_;
    std::shared_ptr<ExpandReadTopView> header_;
    std::vector<std::shared_ptr<pf::View>> categoryCards_;
    pf::WeakHandles handles_{this};
};
