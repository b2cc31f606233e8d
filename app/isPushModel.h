#pragma once
// The news item a push asks to open, handed from the shell to the news tab: a dictionary
// with the single key "ID" (the news number; the empty text means none). The shell sets
// "ID" to "" at every start and to the push's number for a news push; the news tab reads
// it when shown, opens that item and sets it back to "". One per process; main thread.
#include "platform/core/TestResets.h"
#include "platform/core/Value.h"

class isPushModel {
public:
    static isPushModel& shareInstance() {
        static isPushModel shared;
        return shared;
    }
    static void resetForTesting() { shareInstance().dicIsPushUserInfo_ = pf::Dict{}; }

    const pf::Dict& dicIsPushUserInfo() const { return dicIsPushUserInfo_; }
    void setDicIsPushUserInfo(pf::Dict info) { dicIsPushUserInfo_ = std::move(info); }

private:
    pf::Dict dicIsPushUserInfo_;
};

// Tests start without the shared state.
[[maybe_unused]] inline const bool kPushModelTestReset = pf::TestResets::add([] { isPushModel::resetForTesting(); });
