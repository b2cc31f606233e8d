#pragma once
// Keeping an object safe from a late call (a reply, a timer, a dialog's button, a queued
// task) in one place.
//
// An object holds a `WeakHandles` member and hands out handles, or callables bound to a
// handle. A handle dies when the member goes (with its owner) and when the owner calls
// `invalidate()` (a new load makes the replies of the old one stale); handles given out
// afterwards live again. A bound callable whose handle died does nothing when called.
//
//     class Screen : public pf::ViewController {
//         pf::WeakHandles handles_{this};
//         void load() {
//             handles_.invalidate();                        // an older load's reply is stale
//             client.fetch(handles_.bind([this](Reply r) { show(r); }));
//         }
//     };
//
// Made with `this` of an object shared through `std::enable_shared_from_this` (every
// screen), a live call also holds the owner for its length, so a screen that pops itself
// inside the call stays valid until the call returns; and a call that comes while the
// owner is being destroyed does nothing. The handles belong to the main thread.
//
// `sharedAs<I>(this)` / `weakAs<I>(this)` give the owner as one of its interfaces (a
// delegate, a data source) through the same shared ownership, checked while compiling.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace pf {

// The owner as its interface `I`, sharing the owner's ownership; null when nobody shares
// the owner yet (inside its constructor, say).
template <class I, class T>
std::shared_ptr<I> sharedAs(T* self) {
    static_assert(std::is_convertible_v<T*, I*>, "the object is not an I");
    if (!self) return nullptr;
    auto whole = self->weak_from_this().lock();
    if (!whole) return nullptr;
    return std::shared_ptr<I>(std::move(whole), static_cast<I*>(self));
}

template <class I, class T>
std::weak_ptr<I> weakAs(T* self) {
    return sharedAs<I>(self);
}

class WeakHandle {
public:
    // Holds the owner (where it is shared) for as long as it lives; false when the handle died.
    class Lock {
    public:
        explicit operator bool() const { return static_cast<bool>(token_); }

    private:
        friend class WeakHandle;
        std::shared_ptr<const void> token_, owner_;
    };

    WeakHandle() = default;

    Lock lock() const {
        Lock l;
        auto token = token_.lock();
        if (!token) return l;
        if (anchored_) {
            l.owner_ = owner_.lock();
            if (!l.owner_) return l;
        }
        l.token_ = std::move(token);
        return l;
    }
    bool alive() const { return static_cast<bool>(lock()); }
    explicit operator bool() const { return alive(); }

    // A callable that calls `f` with its arguments while the handle lives and does nothing
    // after. It returns nothing.
    template <class F>
    auto bind(F f) const {
        return [handle = *this, f = std::move(f)](auto&&... args) {
            if (auto held = handle.lock()) std::invoke(f, std::forward<decltype(args)>(args)...);
        };
    }

private:
    friend class WeakHandles;
    std::weak_ptr<const void> token_, owner_;
    bool anchored_ = false;
};

class WeakHandles {
public:
    // Handles of an object nobody shares (or that is not shared through
    // enable_shared_from_this): they die with this member and at invalidate().
    WeakHandles() = default;
    // Handles of `owner`: also held for the length of a call, and dead while it is destroyed.
    template <class T>
    explicit WeakHandles(T* owner)
        : owner_(owner), ownerOf_([](const void* p) -> std::weak_ptr<const void> {
              if constexpr (requires(const T* t) { t->weak_from_this(); })
                  return static_cast<const T*>(p)->weak_from_this();
              else
                  return {};
          }) {}
    WeakHandles(const WeakHandles&) = delete;
    WeakHandles& operator=(const WeakHandles&) = delete;

    WeakHandle handle() const {
        WeakHandle h;
        h.token_ = token_;
        if (ownerOf_) {
            h.owner_ = ownerOf_(owner_);
            // Not shared yet (a handle made in the constructor): the member alone decides.
            h.anchored_ = !h.owner_.expired();
        }
        return h;
    }
    // Every handle given out so far dies; handles given out afterwards live.
    void invalidate() { token_ = std::make_shared<char>(0); }

    template <class F>
    auto bind(F f) const {
        return handle().bind(std::move(f));
    }
    // A member function of the owner (or of another object that lives as long as it).
    template <class T, class R, class C, class... A>
    auto bind(T* object, R (C::*method)(A...)) const {
        return handle().bind([object, method](A... args) { (object->*method)(std::forward<A>(args)...); });
    }

private:
    const void* owner_ = nullptr;
    std::weak_ptr<const void> (*ownerOf_)(const void*) = nullptr;
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

}  // namespace pf
