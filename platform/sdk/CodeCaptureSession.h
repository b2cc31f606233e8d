#pragma once
// Camera capture with machine-readable-code recognition. A session takes the camera as
// input (refused without a camera or when the member denied access), recognises the code
// types it is given (of those the camera offers) and, while running, hands what it
// recognised to its handler on the main queue, the first code first. What the camera sees
// is fed by tests and the runner through deliver().
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

namespace pf {

namespace code_type {
inline constexpr const char* QR = "qr";
inline constexpr const char* EAN13 = "ean13";
inline constexpr const char* EAN8 = "ean8";
inline constexpr const char* Code128 = "code128";
}  // namespace code_type

struct RecognizedCode {
    std::string type;
    std::string text;
};

class CodeCaptureSession : public std::enable_shared_from_this<CodeCaptureSession> {
public:
    using Handler = std::function<void(const std::vector<RecognizedCode>& codes)>;

    static std::shared_ptr<CodeCaptureSession> create();

    // Takes the camera as input; false without a camera, or when access is denied or
    // restricted. Not yet asked: the system asks the member, and the input works once
    // access is granted.
    bool addCameraInput();
    bool hasInput() const;
    // The code types the camera offers (none without input).
    std::vector<std::string> availableCodeTypes() const;
    // Keeps the given types that are available, in the given order.
    void setCodeTypes(const std::vector<std::string>& types);
    std::vector<std::string> codeTypes() const;
    // The region of the frame searched, normalised to 0..1 (cut to it).
    void setRectOfInterest(Rect normalised);
    Rect rectOfInterest() const;
    void setHandler(Handler handler);

    void start();
    void stop();
    bool isRunning() const;

    // The camera sees codes: every running session with input and granted access hears the
    // codes of its types, on the main queue. Returns how many sessions it reached.
    static int deliver(const std::vector<RecognizedCode>& codes);
    static void resetForTesting();

private:
    CodeCaptureSession() = default;
    mutable std::mutex mutex_;
    bool input_ = false;
    bool running_ = false;
    std::vector<std::string> types_;
    Rect interest_{0, 0, 1, 1};
    Handler handler_;
};

// The camera's live picture, filling its view (a dark stand-in frame on this machine;
// "相机不可用" when its session has no input).
class CameraPreviewView : public View {
public:
    explicit CameraPreviewView(Rect frame, std::shared_ptr<CodeCaptureSession> session = nullptr);
    std::string className() const override { return "CameraPreviewView"; }
    void setSession(std::shared_ptr<CodeCaptureSession> session);
    std::shared_ptr<CodeCaptureSession> session() const { return session_.lock(); }
    void layoutSubviews() override;

private:
    std::weak_ptr<CodeCaptureSession> session_;
    std::shared_ptr<View> notice_;
};

}  // namespace pf
