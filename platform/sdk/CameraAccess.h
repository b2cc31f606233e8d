#pragma once
// The member's permission for the camera, and whether the device has one. The status is
// scripted by tests and the runner: granted, denied, restricted or not yet asked. Asking
// while not yet asked shows the system prompt; its answer (scripted, yes by default) comes
// on a thread of the system's, not the main thread, and is remembered.
#include <functional>
#include <memory>

namespace pf {

enum class CameraAuthorization { NotDetermined, Restricted, Denied, Authorized };

class CameraAccess {
public:
    static CameraAuthorization status();
    // Answers at once (on a system thread) when already decided.
    static void requestAccess(std::function<void(bool granted)> answer);

    // ---- scripting ----
    static void setStatus(CameraAuthorization status);
    // What the member answers at the prompt.
    static void setPromptAnswer(bool grant);
    static int promptsShown();
    static bool hasCamera();
    static void setHasCamera(bool has);
    // Waits (bounded) until answers in flight have been delivered.
    static void flush();
    static void resetForTesting();
};

}  // namespace pf
