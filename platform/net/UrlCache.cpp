/*
 * Keeps response bodies in a list ordered newest first, with a running byte total that is changed
 * together with the list under one mutex. Storing drops an older body for the same URL, puts the
 * new one at the front and trims from the back. Reading copies the body out and leaves the order
 * alone, so eviction follows the time of storing, not of last use.
 */
#include "platform/net/UrlCache.h"

namespace pf {

UrlCache& UrlCache::shared() {
    static UrlCache cache;
    return cache;
}

void UrlCache::resetForTesting() { shared().removeAllCachedResponses(); }

void UrlCache::storeCachedResponse(const std::string& url, Bytes body) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->url == url) {
            bytes_ -= it->body.size();
            entries_.erase(it);
            break;
        }
    // The old entry is already gone here, so an oversized body leaves its URL uncached instead of
    // serving the earlier reply.
    if (body.size() > kCapacityBytes) return;
    bytes_ += body.size();
    entries_.push_front({url, std::move(body)});
    // With 5 MB (oldest) and 2 MB held, storing 3 MB makes 10 MB; dropping the 5 MB entry leaves 5
    // MB and the loop ends.
    while (bytes_ > kCapacityBytes && !entries_.empty()) {
        bytes_ -= entries_.back().body.size();
        entries_.pop_back();
    }
}

std::optional<Bytes> UrlCache::cachedResponse(const std::string& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : entries_)
        if (e.url == url) return e.body;
    return std::nullopt;
}

void UrlCache::removeCachedResponse(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->url == url) {
            bytes_ -= it->body.size();
            entries_.erase(it);
            return;
        }
}

void UrlCache::removeAllCachedResponses() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}

std::size_t UrlCache::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

std::size_t UrlCache::currentMemoryUsage() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

}  // namespace pf
