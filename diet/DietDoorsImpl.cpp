/*
 * Implements the door interface through which other subsystems open the diet home, fetch the
 * member's collected foods and open one of them. Foods leave as the interface's own CollectedFood
 * and are turned back into a diet::Food when one is opened, so the callers handle no diet record.
 */
#include "diet/DietDoorsImpl.h"

#include "diet/DietCalls.h"
#include "diet/DietReply.h"
#include "diet/FoodDetailPage.h"
#include "diet/HomeViewController.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/NavigationController.h"

namespace diet_doors {
namespace {

constexpr int kCollectedPageSize = 10;

class FeatureDoors final : public Doors {
public:
    void openDietHome(pf::NavigationController& nav) override { nav.pushViewController(std::make_shared<HomeViewController>(), true); }

    void openDietHome(pf::NavigationController& nav, std::int64_t contentOffsetX) override {
        auto home = std::make_shared<HomeViewController>();
        home->setContentOffsetX(contentOffsetX);
        nav.pushViewController(home, true);
    }

    void collectedFoods(int page, ServiceCallback<std::vector<CollectedFood>> answer) override {
        // Without a member number the request carries the text "(null)". The page index goes out
        // as the caller gave it.
        const pf::Dict params{{"HYBH", pf::Value(SignedInAccount::memberNumber().value_or("(null)"))},
                              {"PageSize", pf::Value(kCollectedPageSize)},
                              {"PageIndex", pf::Value(page)}};
        diet::calls::collectedFoods(pf::Json::write(pf::Value(params)),
                                    [answer = std::move(answer)](ServiceResult<std::vector<diet::Food>> result) {
                                        answer(result.map([](const std::vector<diet::Food>& foods) {
                                            std::vector<CollectedFood> collected;
                                            collected.reserve(foods.size());
                                            // The efficacy text leaves with its markers already
                                            // turned into blanks, and openCollectedFood passes it
                                            // on in that form. The "" only unwraps the optional,
                                            // since GX is always present here.
                                            for (const diet::Food& f : foods)
                                                collected.push_back({f.SWBH, f.MC, f.TBLJ,
                                                                     diet::DietReply::brToBlank(f.GX).value_or(""), f.FLDH});
                                            return collected;
                                        }));
                                    });
    }

    void openCollectedFood(pf::NavigationController& nav, const CollectedFood& food, std::weak_ptr<QDCollectDelegate> collectDelegate) override {
        diet::Food record;
        record.SWBH = food.SWBH, record.MC = food.MC, record.TBLJ = food.TBLJ, record.GX = food.GX, record.FLDH = food.FLDH;
        // forRecord may give no page for a record; then nothing is pushed and the stack stays as
        // it was.
        if (auto page = FoodDetailPage::forRecord(record)) {
            page->setDelegate(std::move(collectDelegate));
            nav.pushViewController(page, true);
        }
    }
};

}  // namespace

Doors& implementation() {
    // Created on the first call and kept until the program ends, so the reference given to install
    // stays valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace diet_doors
