#pragma once
// The camera view with which the member scans the code on a measuring device: the camera's
// picture in a square, a 220-point scan box in its middle with a dimmed frame around it, a
// two-line instruction above and a scan line that sweeps the box. It hands the text of the
// first code of each recognition to its delegate and knows nothing of devices: its owner
// stops it at a result and starts it again.
//
// All sizes follow the screen width (u = W/320): the instruction (30u, 0, W - 60u, 50u),
// the picture (30u, 50u) square of W - 60u, the box (50u, 70u) square of 220u; the frame
// ends at totalHeight = 310u, by which the owner sizes the view. The region searched for
// codes is the box, worked out from the view's bounds whenever they change and kept
// inside the picture. Without a camera (or without access) the picture reads "相机不可用".
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/sdk/CodeCaptureSession.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class QRCodeReaderViewDelegate {
public:
    virtual ~QRCodeReaderViewDelegate() = default;
    virtual void readerScanResult(const std::string& text) { (void)text; }
};

class QRCodeReaderView : public pf::View {
public:
    static constexpr const char* kInstruction = "请将手机镜头对准设备SN编码区域，让二维码(条码)在取景框内清晰可见";
    explicit QRCodeReaderView(pf::Rect frame);
    ~QRCodeReaderView() override;
    std::string className() const override { return "QRCodeReaderView"; }

    // The region of interest for a box and view bounds, in the camera's landscape frame
    // (the view's height maps to x); not cut to 0..1.
    static pf::Rect getScanCrop(pf::Rect box, pf::Rect readerViewBounds);
    // Colour from a six-digit hexadecimal text; black for none.
    static pf::Color colorFromHexRGB(const std::string* text);

    // Puts the line at the top of the box and, unless stopped, sweeps it over 1.5 s again
    // and again.
    void loopDrawLine();
    void start();
    void stop();

    bool is_Anmotion() const { return isAnimation_; }
    void setIs_Anmotion(bool v) { isAnimation_ = v; }
    bool is_AnmotionFinished() const { return animationFinished_; }
    void setIs_AnmotionFinished(bool v) { animationFinished_ = v; }
    double totalHeight() const { return totalHeight_; }
    void setDelegate(QRCodeReaderViewDelegate* d) { delegate_ = d; }

    const std::shared_ptr<pf::CodeCaptureSession>& session() const { return session_; }
    pf::ImageView* scanBox() const { return scanBox_.get(); }
    pf::ImageView* readLineView() const { return readLine_.get(); }

    // Takes the reader's final frame from its owner; the region searched follows it.
    void placeIn(pf::Rect frame);
    void layoutSubviews() override;

private:
    void instanceDevice();
    void setOverlayPickerView();
    void captured(const std::vector<pf::RecognizedCode>& codes);

    std::shared_ptr<pf::CodeCaptureSession> session_;
    std::shared_ptr<pf::CameraPreviewView> preview_;
    std::shared_ptr<pf::ImageView> scanBox_, readLine_;
    double totalHeight_ = 0;
    bool isAnimation_ = false, animationFinished_ = false;
    unsigned sweep_ = 0;
    QRCodeReaderViewDelegate* delegate_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
