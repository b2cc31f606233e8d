#include "tests/fuzz/FuzzEntries.h"

#include <algorithm>
#include <map>

#include "platform/net/UrlCache.h"

namespace fuzz {

// The shared cache of loaded pages, driven by the input as a run of steps, each a line: its
// first byte says what is done ('s' store, 'g' get, 'r' remove, 'a' remove all), the rest is
// the address, and a store keeps the next line's bytes repeated as often as the step's second
// byte says (so that a few bytes of input can fill the cache past its bound). The cache never
// holds more than its bound, answers the newest body stored at an address while it keeps it,
// and keeps the newest entries: a body it answers is the one stored last.
void urlCache(const std::uint8_t* data, std::size_t size) {
    pf::UrlCache::resetForTesting();
    pf::UrlCache& cache = pf::UrlCache::shared();
    std::map<std::string, pf::Bytes> stored;  // the last body stored at each address
    std::string_view text = textOf(data, size);
    const auto nextLine = [&text] {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        return line;
    };
    while (!text.empty()) {
        const std::string_view step = nextLine();
        if (step.empty()) continue;
        const std::string url(step.size() > 2 ? step.substr(2) : std::string_view());
        switch (step[0]) {
        case 's': {
            const std::string_view piece = nextLine();
            // Never much more than the cache's bound, however large the count.
            const std::size_t most = (pf::UrlCache::kCapacityBytes + 65536) / std::max<std::size_t>(piece.size(), 1) + 1;
            const std::size_t times =
                std::min(most, step.size() > 1 ? std::size_t(static_cast<unsigned char>(step[1])) * 512 + 1 : 1);
            pf::Bytes body;
            body.reserve(piece.size() * times);
            for (std::size_t i = 0; i < times && !piece.empty(); ++i) body.insert(body.end(), piece.begin(), piece.end());
            cache.storeCachedResponse(url, body);
            if (body.size() > pf::UrlCache::kCapacityBytes) check(!cache.cachedResponse(url));
            stored[url] = std::move(body);
            break;
        }
        case 'g':
            if (const auto body = cache.cachedResponse(url)) {
                const auto known = stored.find(url);
                check(known != stored.end());
                // What a store too large to keep left behind is gone, never an older body.
                check(*body == known->second);
            }
            break;
        case 'r':
            cache.removeCachedResponse(url);
            check(!cache.cachedResponse(url));
            break;
        case 'a':
            cache.removeAllCachedResponses();
            check(cache.count() == 0 && cache.currentMemoryUsage() == 0);
            break;
        default:
            break;
        }
        check(cache.currentMemoryUsage() <= pf::UrlCache::kCapacityBytes);
    }
    pf::UrlCache::resetForTesting();
}

}  // namespace fuzz
