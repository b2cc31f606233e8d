/*
 * Passes recognized codes to the capture sessions that are ready for them, and shows a notice in
 * the preview when a session has no camera. Sessions enter a registry of weak references on
 * creation; deliver() filters the codes for each one and posts them to its handler on the main
 * queue. A session needs its input added before its code types are set, then a handler and
 * start(). The registry and each session have separate locks.
 */
#include "platform/sdk/CodeCaptureSession.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/ui/Label.h"

namespace pf {

namespace {
std::mutex gRegistryMutex;
// Weak references, so being listed here does not keep a session alive.
std::vector<std::weak_ptr<CodeCaptureSession>>& registry() {
    static std::vector<std::weak_ptr<CodeCaptureSession>> r;
    return r;
}
const std::vector<std::string> kCameraTypes = {code_type::QR, code_type::EAN13, code_type::EAN8, code_type::Code128};
}  // namespace

std::shared_ptr<CodeCaptureSession> CodeCaptureSession::create() {
    std::shared_ptr<CodeCaptureSession> s(new CodeCaptureSession);
    std::lock_guard lock(gRegistryMutex);
    auto& r = registry();
    // Entries of destroyed sessions are cleared out at each creation, which keeps the list from
    // growing with every session ever made.
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& w) { return w.expired(); }), r.end());
    r.push_back(s);
    return s;
}

bool CodeCaptureSession::addCameraInput() {
    if (!CameraAccess::hasCamera()) return false;
    auto status = CameraAccess::status();
    if (status == CameraAuthorization::Denied || status == CameraAuthorization::Restricted) return false;
    // Asking is enough here and the answer can be empty, because deliver() reads the permission
    // afresh each time. The input is added even if the member says no; codes then simply do not
    // arrive.
    if (status == CameraAuthorization::NotDetermined) CameraAccess::requestAccess({});
    std::lock_guard lock(mutex_);
    input_ = true;
    return true;
}

bool CodeCaptureSession::hasInput() const {
    std::lock_guard lock(mutex_);
    return input_;
}

std::vector<std::string> CodeCaptureSession::availableCodeTypes() const {
    return hasInput() ? kCameraTypes : std::vector<std::string>{};
}

void CodeCaptureSession::setCodeTypes(const std::vector<std::string>& types) {
    // Fetched before the lock, since availableCodeTypes() takes mutex_ itself. Without an input
    // the list is empty, so types set before addCameraInput() are all dropped.
    auto available = availableCodeTypes();
    std::lock_guard lock(mutex_);
    types_.clear();
    for (const auto& t : types)
        if (std::find(available.begin(), available.end(), t) != available.end()) types_.push_back(t);
}

std::vector<std::string> CodeCaptureSession::codeTypes() const {
    std::lock_guard lock(mutex_);
    return types_;
}

// Cuts the rectangle to the unit square. From x -0.25, y 0.5, width 1, height 1 the edges become 0
// to 0.75 and 0.5 to 1, giving (0, 0.5, 0.75, 0.5). The far edges are clamped from x0 and y0
// upwards, so a rectangle wholly outside ends with zero size, not a negative one.
void CodeCaptureSession::setRectOfInterest(Rect r) {
    double x0 = std::clamp(r.x(), 0.0, 1.0), y0 = std::clamp(r.y(), 0.0, 1.0);
    double x1 = std::clamp(r.x() + r.width(), x0, 1.0), y1 = std::clamp(r.y() + r.height(), y0, 1.0);
    std::lock_guard lock(mutex_);
    interest_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect CodeCaptureSession::rectOfInterest() const {
    std::lock_guard lock(mutex_);
    return interest_;
}

void CodeCaptureSession::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void CodeCaptureSession::start() {
    std::lock_guard lock(mutex_);
    running_ = true;
}

void CodeCaptureSession::stop() {
    std::lock_guard lock(mutex_);
    running_ = false;
}

bool CodeCaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

// Returns the number of sessions for which a report was queued. That is not the number of handlers
// run, as a session can still stop or go away before the main queue gets to it.
int CodeCaptureSession::deliver(const std::vector<RecognizedCode>& codes) {
    std::vector<std::shared_ptr<CodeCaptureSession>> sessions;
    {
        // Strong references are collected first, so the registry lock is released before any
        // session's lock is taken and the sessions outlive the loop.
        std::lock_guard lock(gRegistryMutex);
        for (const auto& w : registry())
            if (auto s = w.lock()) sessions.push_back(std::move(s));
    }
    bool granted = CameraAccess::status() == CameraAuthorization::Authorized;
    int reached = 0;
    for (const auto& s : sessions) {
        std::vector<RecognizedCode> seen;
        {
            std::lock_guard lock(s->mutex_);
            if (!s->running_ || !s->input_ || !granted || !s->handler_) continue;
            // Keeps only the types this session asked for, in the order delivered; a session left
            // with none is not counted.
            for (const auto& c : codes)
                if (std::find(s->types_.begin(), s->types_.end(), c.type) != s->types_.end()) seen.push_back(c);
        }
        if (seen.empty()) continue;
        ++reached;
        // Held weakly so that a waiting report does not prolong the life of a session its owner
        // has dropped.
        std::weak_ptr<CodeCaptureSession> weak = s;
        dispatchMainAsync([weak, seen] {
            auto session = weak.lock();
            if (!session || !session->isRunning()) return;  // stopped in the meantime
            Handler h;
            {
                std::lock_guard lock(session->mutex_);
                // The handler is copied out and called without the lock, so it may call stop() or
                // setHandler() on its own session. A handler replaced since delivery means the new
                // one gets the codes.
                h = session->handler_;
            }
            if (h) h(seen);
        });
    }
    return reached;
}

void CodeCaptureSession::resetForTesting() {
    std::lock_guard lock(gRegistryMutex);
    // Existing sessions live on but are no longer reached by deliver().
    registry().clear();
}

CameraPreviewView::CameraPreviewView(Rect frame, std::shared_ptr<CodeCaptureSession> session) : View(frame) {
    setBackgroundColor(Color::rgb(40, 40, 40));
    setClipsToBounds(true);
    setSession(std::move(session));
}

// The notice exists exactly while the session is missing or has no input, judged at this call;
// testing notice_ as well keeps a repeated call from adding a second label. After adding an input
// to a session already shown, set it again to clear the notice.
void CameraPreviewView::setSession(std::shared_ptr<CodeCaptureSession> session) {
    session_ = session;
    bool live = session && session->hasInput();
    if (!live && !notice_) {
        auto label = std::make_shared<Label>(Rect(0, 0, bounds().width(), 20));
        label->setText("相机不可用");
        label->setTextColor(Color::lightGray());
        label->setFont(Font::systemFont(14));
        label->setTextAlignment(TextAlignment::Center);
        notice_ = label;
        addSubview(notice_);
    } else if (live && notice_) {
        notice_->removeFromSuperview();
        notice_.reset();
    }
    setNeedsLayout();
}

void CameraPreviewView::layoutSubviews() {
    View::layoutSubviews();
    // Centres the 20-point label: in a view 200 high it starts at 200 / 2 - 10 = 90. The frame
    // given at creation is only provisional.
    if (notice_) notice_->setFrame(Rect(0, bounds().height() / 2 - 10, bounds().width(), 20));
}

}  // namespace pf
