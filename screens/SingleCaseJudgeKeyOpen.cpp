/*
 * Keeps one process-wide editing flag and tells the registered observers when its value changes.
 */
#include "screens/SingleCaseJudgeKeyOpen.h"

#include <vector>

#include "platform/core/TestResets.h"

SingleCaseJudgeKeyOpen& SingleCaseJudgeKeyOpen::shareInstance() {
    static SingleCaseJudgeKeyOpen flag;
    return flag;
}

// The token counter is left running, so a token from before the reset cannot match an observer
// added after it.
void SingleCaseJudgeKeyOpen::resetForTesting() {
    auto& flag = shareInstance();
    flag.open_ = false;
    flag.observers_.clear();
}

namespace {
[[maybe_unused]] const bool kSingleCaseJudgeKeyOpenReset = pf::TestResets::add([] { SingleCaseJudgeKeyOpen::resetForTesting(); });
}

void SingleCaseJudgeKeyOpen::setKeyboardOpenOrClose(bool open) {
    if (open == open_) return;
    // Stored before anyone is told, so an observer that reads the flag sees the new value.
    open_ = open;
    // An observer may remove itself (or another) while it is told.
    std::vector<Token> tokens;
    for (const auto& [token, observer] : observers_) tokens.push_back(token);
    for (Token token : tokens) {
        auto it = observers_.find(token);
        if (it != observers_.end()) {
            // Called through a copy, since an observer that removes itself erases the stored
            // function while it runs.
            auto observer = it->second;
            observer(open);
        }
    }
}

SingleCaseJudgeKeyOpen::Token SingleCaseJudgeKeyOpen::addObserver(std::function<void(bool)> observer) {
    const Token token = next_++;
    observers_[token] = std::move(observer);
    return token;
}

void SingleCaseJudgeKeyOpen::removeObserver(Token token) { observers_.erase(token); }
