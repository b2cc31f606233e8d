#pragma once
// Told by an encyclopedia detail page after every reply to a collect tap, whether the server
// switched the entry or not, so that a list of collected entries can read itself again. Only
// lists of collected entries set it; the pages hold it weakly. The argument is always empty
// from the encyclopedia pages.
#include <any>

class QDCollectDelegate {
public:
    virtual ~QDCollectDelegate() = default;
    virtual void changeCollectStateWithModel(const std::any& model) { (void)model; }
};
