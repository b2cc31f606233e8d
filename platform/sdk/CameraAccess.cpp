/*
 * Holds one process-wide camera permission state behind a mutex. requestAccess() settles an
 * undecided status on the spot from the scripted answer, then passes the result to the callback on
 * a serial queue of its own. Tests script the state first, make the request, and call flush()
 * before checking what the callback did.
 */
#include "platform/sdk/CameraAccess.h"

#include <mutex>

#include "platform/core/RunLoop.h"

namespace pf {

namespace {
struct State {
    std::mutex mutex;
    CameraAuthorization status = CameraAuthorization::NotDetermined;
    bool promptAnswer = true;
    bool hasCamera = true;
    int prompts = 0;
};
State& state() {
    // Allocated once and never freed, so threads still running while the process exits can go on
    // using it.
    static State* s = new State;
    return *s;
}
SerialQueue& systemThread() {
    static SerialQueue& q = SerialQueue::processWide("camera-access");
    return q;
}
}  // namespace

CameraAuthorization CameraAccess::status() {
    std::lock_guard lock(state().mutex);
    return state().status;
}

void CameraAccess::requestAccess(std::function<void(bool)> answer) {
    bool granted;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // Deciding and counting happen under one lock, so two requests racing on an undecided
        // status show one prompt, and the second sees the first one's result.
        if (s.status == CameraAuthorization::NotDetermined) {
            ++s.prompts;
            s.status = s.promptAnswer ? CameraAuthorization::Authorized : CameraAuthorization::Denied;
        }
        granted = s.status == CameraAuthorization::Authorized;
    }
    // Queued after the lock is released and with the result already fixed: a later setStatus()
    // does not change this answer.
    systemThread().async([answer = std::move(answer), granted] {
        if (answer) answer(granted);
    });
}

void CameraAccess::setStatus(CameraAuthorization status) {
    std::lock_guard lock(state().mutex);
    state().status = status;
}

void CameraAccess::setPromptAnswer(bool grant) {
    std::lock_guard lock(state().mutex);
    state().promptAnswer = grant;
}

int CameraAccess::promptsShown() {
    std::lock_guard lock(state().mutex);
    return state().prompts;
}

bool CameraAccess::hasCamera() {
    std::lock_guard lock(state().mutex);
    return state().hasCamera;
}

void CameraAccess::setHasCamera(bool has) {
    std::lock_guard lock(state().mutex);
    state().hasCamera = has;
}

void CameraAccess::flush() {
    // The queue is serial, so this empty job runs only after the answers queued before it.
    systemThread().sync([] {});
}

void CameraAccess::resetForTesting() {
    // Done before taking the lock, because an answer still in flight may itself call status() and
    // need the mutex.
    flush();
    std::lock_guard lock(state().mutex);
    state().status = CameraAuthorization::NotDetermined;
    state().promptAnswer = true;
    state().hasCamera = true;
    state().prompts = 0;
}

}  // namespace pf
