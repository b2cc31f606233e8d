/*
 * Records what the application asks of the share kit and holds the callbacks until a test or the
 * runner answers them. Shares, authorisations and profile requests each have their own queue,
 * answered oldest first and independently of one another, while the sheet has a single slot for
 * its callbacks. The recorded requests stay after they are answered. One mutex guards these lists;
 * the answer methods take a callback out under the lock and dispatch it to the main queue
 * afterwards, so a callback may start another request.
 */
#include "platform/sdk/ShareKit.h"

#include "platform/sdk/InstalledClient.h"

#include "platform/core/RunLoop.h"

namespace pf {

std::shared_ptr<ShareKit> ShareKit::shared() { return InstalledClient<ShareKit, InProcessShareKit>::get(); }

void ShareKit::setShared(std::shared_ptr<ShareKit> kit) {
    InstalledClient<ShareKit, InProcessShareKit>::set(std::move(kit));
}

void ShareKit::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessShareKit> InProcessShareKit::installed() {
    return InstalledClient<ShareKit, InProcessShareKit>::installedDefault();
}

void InProcessShareKit::setAppKey(const std::string& appKey) {
    std::lock_guard lock(mutex_);
    appKey_ = appKey;
}

void InProcessShareKit::registerPlatform(const std::string& platform, const PlatformKeys& keys) {
    std::lock_guard lock(mutex_);
    // Registering the same platform again replaces its keys.
    keys_[platform] = keys;
}

void InProcessShareKit::openSingleSignOn(const std::string& platform, const std::string& redirectUrl) {
    std::lock_guard lock(mutex_);
    sso_[platform] = redirectUrl;
}

bool InProcessShareKit::isInstalled(const std::string& platform) const {
    std::lock_guard lock(mutex_);
    return installed_.count(platform) > 0;
}

bool InProcessShareKit::supportsSignIn(const std::string& platform) const {
    // Every installed platform application of this kit offers the sign-in interface.
    return isInstalled(platform);
}

void InProcessShareKit::share(const std::string& target, const ShareContent& content, ShareCallback callback) {
    std::lock_guard lock(mutex_);
    // The content is stored as passed; the default data is not merged in.
    shares_.push_back({target, content});
    // Queued even when null, so each answer stays matched to its share: the second answer belongs
    // to the second share whether or not the first had a callback.
    pendingShares_.push_back(std::move(callback));
}

void InProcessShareKit::presentShareSheet(const void* presenter, const std::string& appKey, const std::string& text,
                                          std::shared_ptr<Image> image, const std::vector<std::string>& targets,
                                          SheetCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    // The key is settled now: with "A" registered, an empty appKey records "A", and a later
    // setAppKey("B") does not alter this entry. The defaults are likewise copied, so later edits
    // through defaultContent leave the record unchanged.
    sheets_.push_back({presenter, appKey.empty() ? appKey_ : appKey, text, std::move(image), targets, defaults_});
    // From here isSheetOpen is true, even if both callbacks are null.
    openSheet_ = std::move(callbacks);
}

// The presenter is not recorded; only the platform is kept.
void InProcessShareKit::authorize(const std::string& platform, const void*, AuthorizeCallback callback) {
    std::lock_guard lock(mutex_);
    authorizations_.push_back(platform);
    pendingAuth_.push_back(std::move(callback));
}

void InProcessShareKit::requestProfile(const std::string& platform, ProfileCallback callback) {
    std::lock_guard lock(mutex_);
    profileRequests_.push_back(platform);
    pendingProfiles_.push_back(std::move(callback));
}

std::string InProcessShareKit::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

std::optional<PlatformKeys> InProcessShareKit::keys(const std::string& platform) const {
    std::lock_guard lock(mutex_);
    auto it = keys_.find(platform);
    if (it == keys_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> InProcessShareKit::singleSignOnRedirect(const std::string& platform) const {
    std::lock_guard lock(mutex_);
    auto it = sso_.find(platform);
    // No value means single sign-on was never opened for the platform, which differs from an empty
    // redirect address.
    if (it == sso_.end()) return std::nullopt;
    return it->second;
}

void InProcessShareKit::setInstalled(const std::string& platform, bool installed) {
    std::lock_guard lock(mutex_);
    // Repeating either setting is harmless, since the set holds a platform at most once.
    if (installed)
        installed_.insert(platform);
    else
        installed_.erase(platform);
}

std::vector<InProcessShareKit::ShareCall> InProcessShareKit::shares() const {
    std::lock_guard lock(mutex_);
    return shares_;
}

std::vector<InProcessShareKit::SheetCall> InProcessShareKit::sheets() const {
    std::lock_guard lock(mutex_);
    return sheets_;
}

bool InProcessShareKit::isSheetOpen() const {
    std::lock_guard lock(mutex_);
    return openSheet_.has_value();
}

std::vector<std::string> InProcessShareKit::authorizations() const {
    std::lock_guard lock(mutex_);
    return authorizations_;
}

std::vector<std::string> InProcessShareKit::profileRequests() const {
    std::lock_guard lock(mutex_);
    return profileRequests_;
}

bool InProcessShareKit::answerShare(ShareResult result, const std::string& error) {
    ShareCallback cb;
    {
        std::lock_guard lock(mutex_);
        // A request is used up by its answer, so one share is answered once.
        if (!takeOldest(pendingShares_, cb)) return false;
    }
    // A null callback still counts as answered: the request is gone and the result is true.
    if (cb) dispatchMainAsync([cb, result, error] { cb(result, error); });
    return true;
}

bool InProcessShareKit::pickSheetTarget(const std::string& target, ShareResult result) {
    SheetCallbacks cb;
    {
        std::lock_guard lock(mutex_);
        if (!openSheet_) return false;
        cb = std::move(*openSheet_);
        // Moving the callbacks out leaves the optional engaged, so without this reset isSheetOpen
        // would stay true and the sheet could be answered twice.
        openSheet_.reset();
    }
    // Both callbacks run in one queued task, so the result always comes before the close and no
    // other main-queue work falls between them. The sheet already counts as closed when they run.
    dispatchMainAsync([cb, target, result] {
        if (cb.onResult) cb.onResult(target, result);
        if (cb.onClose) cb.onClose();
    });
    return true;
}

bool InProcessShareKit::closeSheet() {
    SheetCallbacks cb;
    {
        std::lock_guard lock(mutex_);
        // False also after pickSheetTarget, which has already closed the sheet and queued its
        // onClose.
        if (!openSheet_) return false;
        cb = std::move(*openSheet_);
        openSheet_.reset();
    }
    // Closing without a pick reports no result; onResult is dropped unused.
    if (cb.onClose) dispatchMainAsync([cb] { cb.onClose(); });
    return true;
}

bool InProcessShareKit::answerAuthorization(int responseCode) {
    AuthorizeCallback cb;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingAuth_, cb)) return false;
    }
    // The code is passed on unchanged; success and failure codes take the same path.
    if (cb) dispatchMainAsync([cb, responseCode] { cb(responseCode); });
    return true;
}

bool InProcessShareKit::answerProfile(int responseCode, const Dict& profile) {
    ProfileCallback cb;
    {
        std::lock_guard lock(mutex_);
        if (!takeOldest(pendingProfiles_, cb)) return false;
    }
    // The profile is captured by value, so the caller's dictionary need not outlive this call. It
    // is passed along whatever the response code.
    if (cb) dispatchMainAsync([cb, responseCode, profile] { cb(responseCode, profile); });
    return true;
}

}  // namespace pf
