#pragma once
// The shared cache of loaded responses, kept in memory for the process: the web view
// keeps the pages it showed here (so that going back shows them again), and screens
// empty it when they want every page fetched afresh. Bounded: the oldest entries go
// when kCapacityBytes would be passed; a single response larger than that is not kept.
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace pf {

class UrlCache {
public:
    static constexpr std::size_t kCapacityBytes = 8 * 1024 * 1024;

    static UrlCache& shared();
    static void resetForTesting();

    void storeCachedResponse(const std::string& url, Bytes body);
    std::optional<Bytes> cachedResponse(const std::string& url) const;
    void removeCachedResponse(const std::string& url);
    void removeAllCachedResponses();
    std::size_t count() const;
    std::size_t currentMemoryUsage() const;

private:
    struct Entry {
        std::string url;
        Bytes body;
    };
    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // newest first
    std::size_t bytes_ = 0;
};

}  // namespace pf
