#include "family/VKNInsitutionRequst.h"

#include "records/InstitutionManager.h"

void VKNInsitutionRequst::allInsitutionsRequst() {
    const auto names = InstitutionManager::sharedManager().allInstittutions();
    if (auto delegate = delegate_.lock()) delegate->allInsitutionRequst(this, names, true);
}
