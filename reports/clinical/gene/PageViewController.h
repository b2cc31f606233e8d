#pragma once
// The gene report's cover: the sample's barcode, the member's name and sex and the report's
// date on four labels (the screen's view holds them; nothing fills them yet), and 查看报告,
// which opens the report's five pages without a report row. Each appearance shows the
// stack's bar: the report's pages hide it for a bar of their own.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/BasesViewController.h"

class PageViewController : public BasesViewController {
public:
    static constexpr const char* kOpenTitle = "查看报告";

    PageViewController() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "PageViewController"; }

    std::shared_ptr<pf::Label> barCodeLabel() const { return barCodeLabel_.lock(); }
    std::shared_ptr<pf::Label> nameLabel() const { return nameLabel_.lock(); }
    std::shared_ptr<pf::Label> sexLabel() const { return sexLabel_.lock(); }
    std::shared_ptr<pf::Label> makeTimeLabel() const { return makeTimeLabel_.lock(); }

    // Pushes a new report screen that has no report row.
    void pushViewController(pf::Control& sender);

protected:
    void buildViews() override;

private:
    std::weak_ptr<pf::Label> barCodeLabel_, nameLabel_, sexLabel_, makeTimeLabel_;
};
