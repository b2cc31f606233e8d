#include "platform/sdk/Analytics.h"

#include <algorithm>

namespace pf {

namespace {
std::mutex gSharedMutex;
std::shared_ptr<Analytics>& sharedSlot() {
    static std::shared_ptr<Analytics> slot = std::make_shared<InProcessAnalytics>();
    return slot;
}
}  // namespace

std::shared_ptr<Analytics> Analytics::shared() {
    std::lock_guard lock(gSharedMutex);
    return sharedSlot();
}

void Analytics::setShared(std::shared_ptr<Analytics> client) {
    std::lock_guard lock(gSharedMutex);
    sharedSlot() = client ? std::move(client) : std::make_shared<InProcessAnalytics>();
}

void Analytics::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessAnalytics> InProcessAnalytics::installed() {
    return std::dynamic_pointer_cast<InProcessAnalytics>(shared());
}

void InProcessAnalytics::record(Call call) {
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

void InProcessAnalytics::event(const std::string& eventId) { event(eventId, std::string()); }

void InProcessAnalytics::event(const std::string& eventId, const std::string& label) {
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

std::vector<std::string> InProcessAnalytics::openPages() const {
    std::vector<std::string> open;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) {
        if (c.kind == Kind::PageBegin) open.push_back(c.name);
        if (c.kind == Kind::PageEnd) {
            auto it = std::find(open.rbegin(), open.rend(), c.name);
            if (it != open.rend()) open.erase(std::next(it).base());
        }
    }
    return open;
}

}  // namespace pf
