/*
 * Records each analytics call as one entry in a mutex-guarded list and answers questions by going
 * through that list again. No separate started flag or open-page list is kept, so the answers
 * cannot drift from the record. The static functions leave the choice of the installed client to
 * InstalledClient, with the in-process client as the default.
 */
#include "platform/sdk/Analytics.h"

#include "platform/sdk/InstalledClient.h"

#include <algorithm>

namespace pf {

std::shared_ptr<Analytics> Analytics::shared() {
    return InstalledClient<Analytics, InProcessAnalytics>::get();
}

void Analytics::setShared(std::shared_ptr<Analytics> client) {
    InstalledClient<Analytics, InProcessAnalytics>::set(std::move(client));
}

// Setting null drops the installed client, and its recorded calls go out of reach with it, so
// shared() falls back to the default.
void Analytics::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessAnalytics> InProcessAnalytics::installed() {
    return InstalledClient<Analytics, InProcessAnalytics>::installedDefault();
}

void InProcessAnalytics::record(Call call) {
    // The time is stamped here, over anything the caller set. It is taken before the lock, so
    // between threads the list order and not the time tells which call was stored first.
    call.at = Date::now();
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void InProcessAnalytics::start(const std::string& appKey, int reportPolicy, const std::string& channel) {
    Call c;
    c.kind = Kind::Start;
    c.name = appKey;
    c.label = channel;
    c.reportPolicy = reportPolicy;
    record(std::move(c));
}

// The explicit std::string selects the label overload; a bare {} could also stand for an empty
// Dict.
void InProcessAnalytics::event(const std::string& eventId) { event(eventId, std::string()); }

void InProcessAnalytics::event(const std::string& eventId, const std::string& label) {
    // The kind is left at its default, Event, as in the attributes overload below.
    Call c;
    c.name = eventId;
    c.label = label;
    record(std::move(c));
}

void InProcessAnalytics::event(const std::string& eventId, const Dict& attributes) {
    Call c;
    c.name = eventId;
    c.attributes = attributes;
    record(std::move(c));
}

void InProcessAnalytics::beginLogPageView(const std::string& page) {
    Call c;
    c.kind = Kind::PageBegin;
    c.name = page;
    record(std::move(c));
}

void InProcessAnalytics::endLogPageView(const std::string& page) {
    Call c;
    c.kind = Kind::PageEnd;
    c.name = page;
    record(std::move(c));
}

std::vector<InProcessAnalytics::Call> InProcessAnalytics::calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can go through it while other threads go
    // on recording.
    return calls_;
}

std::vector<InProcessAnalytics::Call> InProcessAnalytics::events(const std::string& eventId) const {
    std::vector<Call> out;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_)
        if (c.kind == Kind::Event && (eventId.empty() || c.name == eventId)) out.push_back(c);
    return out;
}

bool InProcessAnalytics::isStarted() const {
    std::lock_guard lock(mutex_);
    return std::any_of(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind == Kind::Start; });
}

// Replays the page calls in order. Begin A, begin B, begin A, end A leaves A, B: an end closes the
// latest open page of that name, and an end with no matching begin is ignored.
std::vector<std::string> InProcessAnalytics::openPages() const {
    std::vector<std::string> open;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) {
        if (c.kind == Kind::PageBegin) open.push_back(c.name);
        if (c.kind == Kind::PageEnd) {
            auto it = std::find(open.rbegin(), open.rend(), c.name);
            // A reverse iterator's base() points one element past the one it refers to, so
            // stepping on once before base() gives the matched element itself.
            if (it != open.rend()) open.erase(std::next(it).base());
        }
    }
    return open;
}

}  // namespace pf
