#include "plans/PlansDoors.h"

#include "platform/ui/NavigationController.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/StandInPage.h"

namespace plans_doors {
namespace {

// Stand-in for the self-test page until the health plans are built: its title, the mode it
// was handed and the line saying the feature is not built yet.
class HealthTestStandIn : public QRBCustomNavigationViewController {
public:
    explicit HealthTestStandIn(bool iskey)
        : QRBCustomNavigationViewController(ScreenBar{.title = "健康自测", .stackBar = ScreenBar::StackBar::Hidden}), iskey_(iskey) {}
    std::string className() const override { return "HealthTestViewController"; }
    bool iskey() const { return iskey_; }
    void buildViews() override { StandInPage::buildCustomBarPage(*this); }

private:
    bool iskey_;
};

}  // namespace

void openHealthTest(pf::NavigationController& nav, bool iskey) {
    nav.pushViewController(std::make_shared<HealthTestStandIn>(iskey), true);
}

}  // namespace plans_doors
