/*
 * Checks that calls bound through an owner's WeakHandles member run only while that owner and its
 * handles live. An Owner writes what reaches it to the fixture's log, so a test compares the log
 * to see which calls ran and in what order. Most tests bind calls, then drop the owner or
 * invalidate its handles, and call again. The last one covers sharedAs and weakAs, which give an
 * owner's shared ownership through an interface pointer.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/WeakHandles.h"
#include "tests/support/AppTest.h"

using namespace pf;

namespace {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void heard(const std::string& what) = 0;
};

// A screen-like owner: shared, with a member of its own the late calls write to.
class Owner : public std::enable_shared_from_this<Owner>, public Listener {
public:
    explicit Owner(std::vector<std::string>& log) : log_(log) {}
    // The hook runs in the destructor's body, when the shared count is already zero but the
    // members, handles_ included, still exist.
    ~Owner() override {
        if (onDestroy) onDestroy();
    }
    void heard(const std::string& what) override { log_.push_back(name_ + " heard " + what); }
    void reply(int n) { log_.push_back(name_ + " got " + std::to_string(n)); }

    std::function<void()> onDestroy;
    std::string name_ = "owner";
    // A reference, so the log must outlive the owner; the fixture's does.
    std::vector<std::string>& log_;
    WeakHandles handles_{this};
};

class WeakHandlesTest : public pf::test::AppTest {
protected:
    std::vector<std::string> log;
};

TEST_F(WeakHandlesTest, ABoundCallRunsWhileTheOwnerLivesAndNotAfterItWent) {
    auto owner = std::make_shared<Owner>(log);
    Owner* raw = owner.get();
    // Captures the raw pointer: a captured shared_ptr would keep the owner alive, and the reset
    // below would destroy nothing.
    auto closure = owner->handles_.bind([raw](int n) { raw->reply(n); });
    auto method = owner->handles_.bind(raw, &Owner::reply);
    std::function<void(int)> stored = closure;
    WeakHandle handle = owner->handles_.handle();

    closure(1);
    method(2);
    stored(3);
    EXPECT_TRUE(handle.alive());
    owner.reset();
    closure(4);
    method(5);
    stored(6);
    EXPECT_FALSE(handle.alive());
    EXPECT_FALSE(handle.lock());
    EXPECT_EQ(log, (std::vector<std::string>{"owner got 1", "owner got 2", "owner got 3"}));
}

TEST_F(WeakHandlesTest, InvalidateKillsEveryHandleGivenSoFarAndLaterOnesLive) {
    auto owner = std::make_shared<Owner>(log);
    Owner* raw = owner.get();
    auto first = owner->handles_.bind([raw](int n) { raw->reply(n); });
    auto second = owner->handles_.bind(raw, &Owner::reply);
    // The owner stays alive here, so only the invalidation can silence calls 1 and 2.
    owner->handles_.invalidate();
    auto third = owner->handles_.bind([raw](int n) { raw->reply(n); });
    first(1);
    second(2);
    third(3);
    owner->handles_.invalidate();
    third(4);
    auto fourth = owner->handles_.bind(raw, &Owner::reply);
    fourth(5);
    EXPECT_EQ(log, (std::vector<std::string>{"owner got 3", "owner got 5"}));
}

TEST_F(WeakHandlesTest, AQueuedTaskThatRunsAfterTheOwnerDiedDoesNothing) {
    auto owner = std::make_shared<Owner>(log);
    Owner* raw = owner.get();
    dispatchMainAsync(owner->handles_.bind([raw] { raw->reply(1); }));
    dispatchAfter(2, owner->handles_.bind([raw] { raw->reply(2); }));
    // The outer lambda is not bound and does run; the bound call inside it must notice the dead
    // owner when it is called.
    dispatchMainAsync([bound = owner->handles_.bind(raw, &Owner::reply)] { bound(3); });
    owner.reset();
    drain();
    advance(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(WeakHandlesTest, TheOwnerStaysValidUntilACallThatDropsItReturns) {
    auto owner = std::make_shared<Owner>(log);
    Owner* raw = owner.get();
    std::shared_ptr<Owner> holder = owner;
    owner.reset();
    raw->onDestroy = [this] { log.push_back("destroyed"); };
    // holder is the last outside reference, so resetting it would destroy the owner before reply
    // unless the running call held one too. "owner got 7" logged ahead of "destroyed" shows that
    // it does.
    auto call = raw->handles_.bind([raw, &holder](int n) {
        holder.reset();  // the screen popped itself
        raw->reply(n);   // still there until the call returns
    });
    call(7);
    EXPECT_EQ(log, (std::vector<std::string>{"owner got 7", "destroyed"}));
    call(8);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(WeakHandlesTest, ACallWhileTheOwnerIsBeingDestroyedDoesNothing) {
    auto owner = std::make_shared<Owner>(log);
    Owner* raw = owner.get();
    auto late = owner->handles_.bind([raw](int n) { raw->reply(n); });
    // log_ and name_ are still usable at this point, so a call let through would log "owner got
    // 1"; the empty log shows it was refused.
    owner->onDestroy = [&late] { late(1); };
    owner.reset();
    EXPECT_TRUE(log.empty());
}

TEST_F(WeakHandlesTest, HandlesOfAnUnsharedOwnerFollowTheMemberAlone) {
    struct Plain {
        std::vector<std::string>& log;
        WeakHandles handles;
    };
    std::unique_ptr<Plain> plain(new Plain{log, {}});
    // Handles made before the owner is shared follow the member alone too.
    Owner early(log);
    // Captures the log itself, not plain, so nothing of the freed object is needed after the
    // reset.
    auto call = plain->handles.bind([&l = log] { l.push_back("plain"); });
    auto earlyCall = early.handles_.bind(&early, &Owner::reply);
    call();
    earlyCall(1);
    plain.reset();
    call();
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "owner got 1"}));
}

TEST_F(WeakHandlesTest, TheOwnerAsAnInterfaceSharesItsOwnership) {
    Owner unshared(log);
    // An owner no shared_ptr holds gives null here, where shared_from_this would throw.
    EXPECT_EQ(sharedAs<Listener>(&unshared), nullptr);
    EXPECT_TRUE(weakAs<Listener>(&unshared).expired());

    auto owner = std::make_shared<Owner>(log);
    std::shared_ptr<Listener> listener = sharedAs<Listener>(owner.get());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener.get(), static_cast<Listener*>(owner.get()));
    // A count of 2 means both pointers share one control block; a separate one would leave 1 here
    // and delete the owner twice.
    EXPECT_EQ(owner.use_count(), 2);
    listener->heard("a");
    listener.reset();

    std::weak_ptr<Listener> weak = weakAs<Listener>(owner.get());
    std::weak_ptr<Owner> self = weakAs<Owner>(owner.get());
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(self.lock(), owner);
    owner.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(self.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"owner heard a"}));
}

}  // namespace
