/*
 * Records what the shop kit is handed, and builds or reads the texts that pass between the
 * application and a shop page. Setup, registrations, payment addresses and sign-outs are kept
 * behind one mutex, and their accessors return copies taken under it. Registration has two halves:
 * registerUser queues the completion, and answerRegistration later takes the oldest one and posts
 * it to the main queue. The script builders and address readers touch no member state, so they
 * take no lock; parseAction and shareData read the form of address that requestUrl writes.
 */
#include "platform/sdk/ShopWebKit.h"

#include "platform/sdk/InstalledClient.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

namespace pf {

namespace {
// Must stay in lower case, because parseAction lowercases the head of an address before comparing
// it with this.
const std::string kActionPrefix = std::string(ShopWebKit::kScheme) + "://action/";

// The query items of an address, each value unescaped; a value that does not unescape is
// left out.
Dict queryItems(const std::string& url) {
    Dict items;
    auto q = url.find('?');
    if (q == std::string::npos) return items;
    std::string query = url.substr(q + 1);
    // The fragment is cut off first, so "?title=A#top" gives the title "A" and not "A#top".
    if (auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
    for (const auto& pair : Text::split(query, "&")) {
        // Only the first '=' divides, so "a=b=c" is key "a" with value "b=c"; without one, the
        // whole pair is the key and the value is empty.
        auto eq = pair.find('=');
        std::string key = pair.substr(0, eq);
        std::string raw = eq == std::string::npos ? "" : pair.substr(eq + 1);
        // Plus signs become spaces before unescaping, so an escaped plus survives: "a+b%2Bc" reads
        // as "a b+c".
        auto value = Text::percentUnescape(Text::replaceAll(raw, "+", " "));
        // The first usable value of a repeated key wins; later ones are ignored.
        if (!key.empty() && value && !items.contains(key)) items.set(key, Value(*value));
    }
    return items;
}
}  // namespace

std::shared_ptr<ShopWebKit> ShopWebKit::shared() { return InstalledClient<ShopWebKit, InProcessShopWebKit>::get(); }

void ShopWebKit::setShared(std::shared_ptr<ShopWebKit> kit) {
    InstalledClient<ShopWebKit, InProcessShopWebKit>::set(std::move(kit));
}

void ShopWebKit::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessShopWebKit> InProcessShopWebKit::installed() {
    return InstalledClient<ShopWebKit, InProcessShopWebKit>::installedDefault();
}

void InProcessShopWebKit::setUp(const ShopKitSetup& setup) {
    std::lock_guard lock(mutex_);
    setup_ = setup;
}

std::string InProcessShopWebKit::userAgent() const {
    std::lock_guard lock(mutex_);
    if (!setup_) return {};
    // The key "abc" with version "2.1" gives "shopkit/abc/2.1"; with an empty version it is
    // "shopkit/abc".
    std::string ua = "shopkit/" + setup_->userAgentKey;
    if (!setup_->version.empty()) ua += "/" + setup_->version;
    return ua;
}

void InProcessShopWebKit::registerUser(const ShopUser& user, RegisterCompletion completion) {
    std::lock_guard lock(mutex_);
    registrations_.push_back(user);
    // Kept apart from registrations_: answering removes the completion from here, while the user
    // stays in the record.
    pending_.push_back(std::move(completion));
}

std::string InProcessShopWebKit::loginScript(const ShopUser& user) const {
    // The values go in as one JSON literal, so no text of theirs can end the script's string.
    Dict d{{"user_id", Value(user.userId)}, {"user_name", Value(user.userName)}, {"nick_name", Value(user.nickName)},
           {"gender", Value(user.gender)},  {"avatar", Value(user.avatar)},      {"telephone", Value(user.telephone)}};
    // The leading test makes the script do nothing on a page that has no shopkit object, where a
    // bare call would throw.
    return "window.shopkit && window.shopkit.login(" + Json::write(Value(std::move(d))) + ");";
}

std::optional<std::string> InProcessShopWebKit::parseAction(const std::string& url) const {
    // An address that is just the prefix is refused too. The prefix matches in either case, but
    // the action keeps its own spelling.
    if (url.size() <= kActionPrefix.size() || Text::lowercase(url.substr(0, kActionPrefix.size())) != kActionPrefix)
        return std::nullopt;
    std::string rest = url.substr(kActionPrefix.size());
    // Takes the text up to the first separator, or all of it when there is none:
    // "share_data?title=A" gives "share_data".
    std::string action = rest.substr(0, rest.find_first_of("/?#"));
    if (action.empty()) return std::nullopt;
    // The cast matters because std::isalnum is undefined for negative char values, which bytes
    // above 127 can be.
    for (char c : action)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::nullopt;
    return action;
}

Dict InProcessShopWebKit::shareData(const std::string& url) const {
    Dict q = queryItems(url);
    auto text = [&](const char* key) { return q.find(key) ? q.find(key)->description() : std::string(); };
    return Dict{{"title", Value(text("title"))}, {"link", Value(text("link"))}};
}

std::string InProcessShopWebKit::pageLoadedScript() const { return "window.shopkit && window.shopkit.ready();"; }

std::string InProcessShopWebKit::shareButtonScript() const { return "window.shopkit && window.shopkit.share();"; }

void InProcessShopWebKit::handleWxPay(const std::string& url, std::function<void()> completion) {
    {
        std::lock_guard lock(mutex_);
        wxPay_.push_back(url);
    }
    // Posted after the lock is released, and an empty completion is not posted at all.
    if (completion) dispatchMainAsync(std::move(completion));
}

bool InProcessShopWebKit::logout(const void* owner) {
    std::lock_guard lock(mutex_);
    // The pointer is stored as an identity only and is not dereferenced here.
    logouts_.push_back(owner);
    return logoutAnswer_;
}

std::optional<ShopKitSetup> InProcessShopWebKit::setup() const {
    std::lock_guard lock(mutex_);
    return setup_;
}

std::vector<ShopUser> InProcessShopWebKit::registrations() const {
    std::lock_guard lock(mutex_);
    return registrations_;
}

std::vector<std::string> InProcessShopWebKit::wxPayRequests() const {
    std::lock_guard lock(mutex_);
    return wxPay_;
}

std::vector<const void*> InProcessShopWebKit::logouts() const {
    std::lock_guard lock(mutex_);
    return logouts_;
}

std::size_t InProcessShopWebKit::pendingRegistrations() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool InProcessShopWebKit::answerRegistration(int failure, const std::string& message) {
    RegisterCompletion cb;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        // Moved out under the lock but called later without it, so a completion may register again
        // without blocking on the mutex. An empty completion still counts as a waiting
        // registration and uses up one answer.
        cb = std::move(pending_.front());
        pending_.erase(pending_.begin());
    }
    dispatchMainAsync([cb = std::move(cb), failure, message] {
        if (cb) cb(message, failure);
    });
    return true;
}

void InProcessShopWebKit::setLogoutAnswer(bool signedOut) {
    std::lock_guard lock(mutex_);
    logoutAnswer_ = signedOut;
}

std::string InProcessShopWebKit::requestUrl(const std::string& action, const Dict& query) {
    std::string url = kActionPrefix + action;
    char sep = '?';
    for (const auto& [k, v] : query) {
        url += sep + Text::percentEscapeKeeping(k, "-_.~") + "=" + Text::percentEscapeKeeping(v.description(), "-_.~");
        sep = '&';
    }
    return url;
}

}  // namespace pf
