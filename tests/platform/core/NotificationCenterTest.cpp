/*
 * Checks which observers a post reaches and in what order. Each callback appends to the shared
 * calls list, which the test then compares. A post runs its callbacks before it returns, so the
 * tests need no waiting. Further cases cover observers that leave, join or post while a post is
 * under way, and one that is destroyed without removing itself.
 */
#include "platform/core/NotificationCenter.h"

#include <string>
#include <vector>

#include "tests/support/AppTest.h"

using namespace pf;

class NotificationCenterTest : public pf::test::AppTest {
protected:
    NotificationCenter& center() { return NotificationCenter::defaultCenter(); }
    std::vector<std::string> calls;
    // Their addresses serve as keys for adding and removing; the values are not read.
    int a = 0, b = 0, c = 0;  // observer identities
};

TEST_F(NotificationCenterTest, CallsMatchingObserversInOrder) {
    int sender = 0, other = 0;
    center().addObserver(&a, "Login", [&](const Notification& n) { calls.push_back("a:" + n.userInfo.description()); });
    center().addObserver(&b, "", [&](const Notification& n) { calls.push_back("b:" + n.name); });
    // The last argument limits c to posts from this sender, so the first post below, sent by
    // other, passes it by.
    center().addObserver(&c, "Login", [&](const Notification&) { calls.push_back("c"); }, &sender);

    center().post("Login", &other, Value("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "b:Login"}));
    calls.clear();
    center().post("Login", &sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:", "b:Login", "c"}));
    calls.clear();
    center().post("Other");
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Other"}));
}

TEST_F(NotificationCenterTest, RemovedObserversAreNeverCalledEvenDuringAPost) {
    center().addObserver(&a, "N", [&](const Notification&) {
        calls.push_back("a");
        center().removeObserver(&b);  // b comes later in this very post
        center().removeObserver(&a);  // and a itself
    });
    center().addObserver(&b, "N", [&](const Notification&) { calls.push_back("b"); });
    center().addObserver(&c, "N", [&](const Notification&) { calls.push_back("c"); });
    // In the first post a runs, b is gone before its turn, and c runs. In the second only c is
    // left.
    center().post("N");
    center().post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(NotificationCenterTest, RemovalByNameAndByToken) {
    auto token = center().addObserver(&a, "X", [&](const Notification&) { calls.push_back("aX"); });
    center().addObserver(&a, "Y", [&](const Notification&) { calls.push_back("aY"); });
    center().addObserver(&b, "X", [&](const Notification&) { calls.push_back("bX"); });
    // Takes a off Y only; its X registration stays until the token is used.
    center().removeObserver(&a, "Y");
    center().post("Y");
    center().removeObserverToken(token);
    center().post("X");
    EXPECT_EQ(calls, (std::vector<std::string>{"bX"}));
}

TEST_F(NotificationCenterTest, ObserversMayPostAndAddFromInsideAPost) {
    center().addObserver(&a, "outer", [&](const Notification&) {
        calls.push_back("outer");
        center().addObserver(&c, "outer", [&](const Notification&) { calls.push_back("late"); });
        // The nested post completes before this line returns, so inner is recorded while the outer
        // post is still running.
        center().post("inner");
    });
    center().addObserver(&b, "inner", [&](const Notification&) { calls.push_back("inner"); });
    center().post("outer");
    // An observer added during a post waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(NotificationCenterTest, WeaklyHeldObserverIsNeverCalledOnceGone) {
    auto screen = std::make_shared<int>(0);
    // The callback takes a raw pointer because a captured shared_ptr would keep the screen alive,
    // and the weak reference would not expire.
    center().addObserver(std::weak_ptr<int>(screen), "Refresh", [&, raw = screen.get()](const Notification&) {
        ++*raw;  // would touch freed memory if called after the screen went away
        calls.push_back("screen");
    });
    auto other = std::make_shared<int>(0);
    center().addObserver(std::weak_ptr<int>(other), "Refresh", [&](const Notification&) { calls.push_back("other"); });
    center().post("Refresh");
    EXPECT_EQ(*screen, 1);
    screen.reset();  // closed without removing itself
    center().post("Refresh");
    // A weakly held observer can still be removed by its address, so the third post reaches no
    // one.
    center().removeObserver(other.get());
    center().post("Refresh");
    EXPECT_EQ(calls, (std::vector<std::string>{"screen", "other", "other"}));
}
