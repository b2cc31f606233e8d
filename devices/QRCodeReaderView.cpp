/*
 * Runs a camera session, shows its picture behind a scan box and passes recognised text to the
 * delegate. Construction does all the setup: instanceDevice makes the session, box and preview,
 * starts the camera and then adds the overlay, which is measured from the box. Later size changes
 * recompute the searched region from the box and the view's bounds. The scan line runs apart from
 * the camera: loopDrawLine restarts itself from its own completion until isAnimation_ is set.
 * Callbacks that may outlive the view hold a weak pointer to alive_.
 */
#include "devices/QRCodeReaderView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
constexpr double kBox = 220, kMargin = 30, kTop = 50, kLineHeight = 2, kSweepSeconds = 1.5;
// Scale against a 320-point design width: on a screen 375 wide it is about 1.17, so the 220 box
// becomes about 258.
double unit() { return pf::Screen::main().size().width / 320.0; }

// Cuts a region to the unit square by its edges, not its size: x = -0.1 with width 0.5 becomes x =
// 0 with width 0.4. The far edge is held at or above the near one, so a region wholly outside gets
// width 0 and not a negative one.
pf::Rect clamped(pf::Rect r) {
    const double x0 = std::clamp(r.x(), 0.0, 1.0), y0 = std::clamp(r.y(), 0.0, 1.0);
    const double x1 = std::clamp(r.x() + r.width(), x0, 1.0), y1 = std::clamp(r.y() + r.height(), y0, 1.0);
    return pf::Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

QRCodeReaderView::QRCodeReaderView(pf::Rect frame) : pf::View(frame) { instanceDevice(); }

QRCodeReaderView::~QRCodeReaderView() {
    *alive_ = false;
    // The session is shared with the preview and with callers of session(), so it can outlive this
    // view. Its handler captures this and therefore has to be removed.
    if (session_) {
        session_->stop();
        session_->setHandler({});
    }
}

pf::Rect QRCodeReaderView::getScanCrop(pf::Rect box, pf::Rect bounds) {
    const double wb = box.width(), hb = box.height(), Wv = bounds.width(), Hv = bounds.height();
    // Avoids dividing by zero before the view has a size; the whole picture is searched then.
    if (Wv <= 0 || Hv <= 0) return pf::Rect(0, 0, 1, 1);
    // Only the box's size enters, and the region is centred in the bounds. A 220 box in bounds 320
    // by 310 gives x = 45/310, y = 50/320, width 220/310 and height 220/320, with the axes
    // swapped.
    return pf::Rect((Hv - hb) / 2 / Hv, (Wv - wb) / 2 / Wv, hb / Hv, wb / Wv);
}

pf::Color QRCodeReaderView::colorFromHexRGB(const std::string* text) {
    if (!text) return pf::Color::black();
    // strtoul stops at the first character that is not hexadecimal, and text with no leading
    // digits gives 0, which is black. "666666" yields 102 for each channel.
    const unsigned long v = std::strtoul(text->c_str(), nullptr, 16);
    return pf::Color::rgb(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

void QRCodeReaderView::instanceDevice() {
    const double u = unit(), W = bounds().width();
    session_ = pf::CodeCaptureSession::create();
    const bool input = session_->addCameraInput();
    std::weak_ptr<bool> alive = alive_;
    session_->setHandler([this, alive](const std::vector<pf::RecognizedCode>& codes) {
        if (alive.lock()) captured(codes);
    });
    // u comes from the screen but W from this view. With both at 320 the box starts at (50, 70); a
    // view 300 wide on that screen moves it to (40, 60).
    scanBox_ = std::make_shared<pf::ImageView>(
        pf::Rect(kMargin * u + (W - 2 * kMargin * u - kBox * u) / 2, kTop * u + (W - 2 * kMargin * u - kBox * u) / 2,
                 kBox * u, kBox * u));
    scanBox_->setImage(pf::Image::imageNamed("scanscanBg"));
    scanBox_->setContentMode(pf::ContentMode::AspectFill);
    scanBox_->setBackgroundColor(pf::Color::clear());
    addSubview(scanBox_);
    session_->setRectOfInterest(clamped(getScanCrop(scanBox_->frame(), bounds())));
    if (input)
        session_->setCodeTypes({pf::code_type::QR, pf::code_type::EAN13, pf::code_type::EAN8, pf::code_type::Code128});
    preview_ = std::make_shared<pf::CameraPreviewView>(pf::Rect(kMargin * u, kTop * u, W - 2 * kMargin * u,
                                                                W - 2 * kMargin * u),
                                                       session_);
    // Index 0 puts the picture behind the scan box, which was added earlier.
    insertSubview(preview_, 0);
    session_->start();
    setOverlayPickerView();
}

void QRCodeReaderView::setOverlayPickerView() {
    const double u = unit(), W = bounds().width();
    const double side = W - 2 * kMargin * u, m = (side - kBox * u) / 2;
    auto label = std::make_shared<pf::Label>(pf::Rect(kMargin * u, 0, side, kTop * u));
    label->setText(kInstruction);
    label->setFont(pf::Font::systemFont(14));
    label->setTextColor(theme::hex(0x4D4D4D));
    label->setNumberOfLines(2);
    label->setBackgroundColor(pf::Color::clear());
    addSubview(label);
    const std::string grey = "666666";
    const pf::Color maskColour = colorFromHexRGB(&grey);
    const pf::Rect box = scanBox_->frame();
    // Four strips surround the box without overlapping, as overlaps would look darker at this
    // alpha. For W = 320 and u = 1, side is 260 and m is 20: the top strip covers y 50 to 70, the
    // side strips 70 to 290 and the bottom one 290 to 310, which becomes totalHeight_.
    const pf::Rect masks[] = {
        pf::Rect(kMargin * u, kTop * u, side, m),
        pf::Rect(kMargin * u, kTop * u + m, m, box.height()),
        pf::Rect(box.maxX(), kTop * u + m, m, box.height()),
        pf::Rect(kMargin * u, box.maxY(), side, m),
    };
    for (const pf::Rect& r : masks) {
        auto mask = std::make_shared<pf::View>(r);
        mask->setBackgroundColor(maskColour);
        mask->setAlpha(0.6);
        addSubview(mask);
    }
    totalHeight_ = masks[3].maxY();
}

void QRCodeReaderView::layoutSubviews() {
    pf::View::layoutSubviews();
    // The owner sizes the view after making it: the region follows its final bounds.
    session_->setRectOfInterest(clamped(getScanCrop(scanBox_->frame(), bounds())));
}

void QRCodeReaderView::placeIn(pf::Rect frame) {
    setFrame(frame);
    session_->setRectOfInterest(clamped(getScanCrop(scanBox_->frame(), bounds())));
}

void QRCodeReaderView::loopDrawLine() {
    const pf::Rect box = scanBox_->frame();
    const pf::Rect startFrame(box.x(), box.y(), box.width(), kLineHeight);
    if (readLine_) {
        readLine_->setAlpha(1);
        readLine_->setFrame(startFrame);
    } else {
        readLine_ = std::make_shared<pf::ImageView>(startFrame);
        readLine_->setImage(pf::Image::imageNamed("scanLine"));
        addSubview(readLine_);
    }
    // Counted before the stop test, so a call made while stopped also retires the running sweep:
    // if sweep 4 is in flight, this makes sweep_ 5 and the completion of 4 returns early.
    const unsigned sweep = ++sweep_;  // a sweep started again replaces the one in flight
    // Despite its name, a true isAnimation_ means stopped: the line rests at the top of the box.
    if (isAnimation_) return;
    std::weak_ptr<bool> alive = alive_;
    const pf::Rect endFrame(box.x(), box.maxY() - 5, box.width(), kLineHeight);
    pf::View::animate(
        kSweepSeconds, [line = readLine_, endFrame] { line->setFrame(endFrame); },
        [this, alive, sweep](bool) {
            if (!alive.lock() || sweep != sweep_) return;
            // The flag is read again here, so setting it during a sweep lets that sweep reach the
            // bottom and then ends the loop.
            if (!isAnimation_) loopDrawLine();
            animationFinished_ = true;
        });
}

void QRCodeReaderView::start() { session_->start(); }

void QRCodeReaderView::stop() { session_->stop(); }

void QRCodeReaderView::captured(const std::vector<pf::RecognizedCode>& codes) {
    // front() needs at least one code, and results that arrive before a delegate is set are
    // dropped.
    if (codes.empty() || !delegate_) return;
    delegate_->readerScanResult(codes.front().text);
}
