#include "family/VKNRelationRequst.h"

#include "records/RelationManager.h"

void VKNRelationRequst::allRelationsRequst() {
    const auto relations = RelationManager::sharedManager().allRelations();
    if (auto delegate = delegate_.lock()) delegate->allRelationRequst(this, relations, true);
}
