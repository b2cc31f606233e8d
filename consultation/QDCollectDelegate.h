#pragma once
// What the doctor page tells the screen that opened it after a follow change the server
// accepted: the operation it sent, "0" followed, "1" unfollowed.
#include <string>

class QDCollectDelegate {
public:
    virtual ~QDCollectDelegate() = default;
    virtual void changeCollectStateWithModel(const std::string& operation) { (void)operation; }
};
