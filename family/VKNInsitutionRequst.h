#pragma once
// Hands the stored institution names to its delegate at once.
#include <memory>
#include <string>
#include <vector>

class VKNInsitutionRequst;

class VKNInsitutionPequstDelegate {
public:
    virtual ~VKNInsitutionPequstDelegate() = default;
    virtual void allInsitutionRequst(VKNInsitutionRequst*, const std::vector<std::string>&, bool) {}
};

class VKNInsitutionRequst {
public:
    // Reads every name and, with a live delegate, hands the list over before returning.
    void allInsitutionsRequst();

    std::shared_ptr<VKNInsitutionPequstDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VKNInsitutionPequstDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<VKNInsitutionPequstDelegate> delegate_;
};
