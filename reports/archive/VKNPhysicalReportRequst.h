/*
 * Pairs an operation object with a callback interface. An editor implements the callbacks, hands
 * itself to setDelegate and calls an operation, whose outcome then comes through the matching
 * callback; CheckIDExistInPhysicalReportsWithID alone answers by its return value. Separate
 * request objects share one manager, while each has a delegate of its own.
 */
#pragma once
// The report editors' way to the typed-in report store: each operation forwards to the
// shared PhysicalReportManager and then tells the delegate (held weakly) at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PhysicalReportManager.h"

class VKNPhysicalReportRequst;

// The bodies are empty so that an editor overrides just the callbacks it needs.
class VKNPhysicalReportRequstDelegate {
public:
    using Report = PhysicalReportManager::Report;
    virtual ~VKNPhysicalReportRequstDelegate() = default;
    virtual void allPhysicalReportRequst(VKNPhysicalReportRequst*, const std::vector<Report>&, bool) {}
    virtual void sendPhysicalReportRequst(VKNPhysicalReportRequst*, const Report&, bool) {}
    virtual void getPhysicalReportRequst(VKNPhysicalReportRequst*, const Report&, bool) {}
    virtual void updatePhysicalReportRequst(VKNPhysicalReportRequst*, const Report&, bool) {}
    virtual void updatePhysicalReportRequestWithPersonId(const std::optional<std::string>&, const Report&, bool) {}
    virtual void deletePhysicalReportRequst(VKNPhysicalReportRequst*, bool) {}
};

class VKNPhysicalReportRequst {
public:
    using Text = std::optional<std::string>;
    using Report = PhysicalReportManager::Report;

    // The manager is borrowed, not owned, and its address is never null, so the operations use it
    // without a check.
    VKNPhysicalReportRequst() : manager_(&PhysicalReportManager::sharedManager()) {}

    bool CheckIDExistInPhysicalReportsWithID(const Text& reportId, const Text& HYBH);
    void allPhysicalReportsWithHYBH(const Text& HYBH);
    void sendPhysicalReportRequst(const Report& report);
    void getPhysicalReportRequstWithReportId(const Text& reportId, const Text& HYBH);
    void updatePhysicalReportRequst(const Report& report);
    void updatePhysicalReportRequestWithPersonId(const Text& personId, const std::vector<Report>& list);

    PhysicalReportManager& manager() const { return *manager_; }
    std::shared_ptr<VKNPhysicalReportRequstDelegate> delegate() const { return delegate_.lock(); }
    // The caller has to keep a shared_ptr to the delegate itself; once the last one goes,
    // operations still run but their callbacks are dropped silently.
    void setDelegate(std::weak_ptr<VKNPhysicalReportRequstDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    PhysicalReportManager* manager_;
    std::weak_ptr<VKNPhysicalReportRequstDelegate> delegate_;
};
