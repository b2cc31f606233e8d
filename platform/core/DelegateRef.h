#pragma once
// A delegate held either by a plain pointer (its owner keeps it alive) or by a weak
// pointer that reads as null once its owner has gone.
#include <memory>

namespace pf {

template <class D>
class DelegateRef {
public:
    void set(D* d) {
        plain_ = d;
        weak_.reset();
        isWeak_ = false;
    }
    void set(std::weak_ptr<D> d) {
        weak_ = std::move(d);
        plain_ = nullptr;
        isWeak_ = true;
    }
    // Held weakly, the pointer stays good while the delegate's owner keeps it alive.
    D* get() const { return isWeak_ ? weak_.lock().get() : plain_; }

private:
    D* plain_ = nullptr;
    std::weak_ptr<D> weak_;
    bool isWeak_ = false;
};

}  // namespace pf
