#pragma once
// How the circle screens tell the screen that opened them that the member joined or left
// a circle: the circle page reports addOrQuitCirceSuccess, the circle categories
// addOrQuitSuccess. Nothing is passed; the opener reloads its circles.
class AddOrQuitCircleDelegate {
public:
    virtual ~AddOrQuitCircleDelegate() = default;
    virtual void addOrQuitCirceSuccess() {}
};

class QDQuitSuccessDelegate {
public:
    virtual ~QDQuitSuccessDelegate() = default;
    virtual void addOrQuitSuccess() {}
};
