#include "diet/DietDoorsImpl.h"

#include "diet/CollectFoodView.h"
#include "diet/HomeViewController.h"
#include "platform/ui/NavigationController.h"

namespace diet_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openDietHome(pf::NavigationController& nav) override { nav.pushViewController(std::make_shared<HomeViewController>(), true); }

    void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX) override {
        auto home = std::make_shared<HomeViewController>();
        home->setContentOffsetX(contentOffsetX);
        nav.pushViewController(home, true);
    }

    std::shared_ptr<pf::View> collectedFoodsPage(pf::Rect frame, pf::ViewController& host) override {
        auto page = std::make_shared<CollectFoodView>(frame);
        page->setDelegate(pf::weakAs<pf::ViewController>(&host));
        return page;
    }

    bool collectedFoodsEmpty(pf::View& page) override { return static_cast<CollectFoodView&>(page).foodExpertArrays().empty(); }
    void loadCollectedFoods(pf::View& page) override { static_cast<CollectFoodView&>(page).loadFoodExpertMsg(); }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace diet_doors
