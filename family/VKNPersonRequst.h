#pragma once
// Reads and stores members through the member store and tells the delegate at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PersonInfo.h"

class VKNPersonRequst;

class VKNPersonPequstDelegate {
public:
    virtual ~VKNPersonPequstDelegate() = default;
    virtual void allPersonRequst(VKNPersonRequst*, const std::vector<std::shared_ptr<PersonInfo>>&, bool) {}
    virtual void sendPersonRequst(VKNPersonRequst*, const std::shared_ptr<PersonInfo>&, bool) {}
};

class VKNPersonRequst {
public:
    void allPersonsRequstWithPersonHYBH(const std::optional<std::string>& HYBH);
    // Stores the member; the delegate learns the stored member (nothing when it had no name).
    void sendPersonRequst(const std::shared_ptr<PersonInfo>& person);

    std::shared_ptr<VKNPersonPequstDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VKNPersonPequstDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::weak_ptr<VKNPersonPequstDelegate> delegate_;
};
