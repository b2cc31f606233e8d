#pragma once
// Whether an editor of some exam-item row is being edited, for the screens that move their
// item table clear of the keyboard. One flag for the process, NO until an editor begins
// and NO again when it ends. Observers are called with the new value on every change; the
// flag does not own them: an observer removes itself (by its token) before it goes.
#include <cstdint>
#include <functional>
#include <map>

class SingleCaseJudgeKeyOpen {
public:
    using Token = std::uint64_t;

    static SingleCaseJudgeKeyOpen& shareInstance();
    static void resetForTesting();

    bool keyboardOpenOrClose() const { return open_; }
    // Stores the value; observers hear it when it differs from the stored one.
    void setKeyboardOpenOrClose(bool open);

    Token addObserver(std::function<void(bool)> observer);
    void removeObserver(Token token);

private:
    bool open_ = false;
    Token next_ = 1;
    std::map<Token, std::function<void(bool)>> observers_;
};
