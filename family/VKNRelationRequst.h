#pragma once
// Hands the fixed relation names to its delegate at once.
#include <memory>
#include <string>
#include <vector>

class VKNRelationRequst;

class VKNRelationPequstDelegate {
public:
    virtual ~VKNRelationPequstDelegate() = default;
    virtual void allRelationRequst(VKNRelationRequst*, const std::vector<std::string>&, bool) {}
};

class VKNRelationRequst {
public:
    void allRelationsRequst();

    std::shared_ptr<VKNRelationPequstDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VKNRelationPequstDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<VKNRelationPequstDelegate> delegate_;
};
