#pragma once
// Told by a page where the member collects something (a doctor, an encyclopedia entry, a
// food) what became of a collect tap, so that the list that opened it can read itself
// again. The doctor page passes the operation it sent ("0" collected, "1" uncollected); the
// other pages pass nothing (""). Openers set it and the pages hold it without owning it.
#include <string>

class QDCollectDelegate {
public:
    virtual ~QDCollectDelegate() = default;
    virtual void changeCollectStateWithModel(const std::string& model) { (void)model; }
};
