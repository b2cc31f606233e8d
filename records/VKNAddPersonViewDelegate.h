#pragma once
// What the member form tells its opener after a successful save.
#include <memory>

#include "records/PersonInfo.h"
#include "platform/ui/IndexPath.h"

class VKNAddPersonViewDelegate {
public:
    virtual ~VKNAddPersonViewDelegate() = default;
    // A member was added: the saved member.
    virtual void addPersonViewSucess(const std::shared_ptr<PersonInfo>& person) { (void)person; }
    // A member was edited: the saved member and the opener's row of it.
    virtual void updatePersonViewSucess(const std::shared_ptr<PersonInfo>& person, const pf::IndexPath& personIndex) {
        (void)person, (void)personIndex;
    }
};
