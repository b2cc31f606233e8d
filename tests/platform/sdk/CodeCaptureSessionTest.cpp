/*
 * Checks how recognised codes travel from CodeCaptureSession::deliver() to the handlers of running
 * sessions, and how camera permission gates them. Delivery queues the handler call on the main
 * queue, so the tests call drain() before they look at what was heard. Session and camera state is
 * static, so a test that runs several setups resets it in between.
 */
#include "platform/sdk/CodeCaptureSession.h"

#include <gtest/gtest.h>

#include "platform/sdk/CameraAccess.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTest.h"
#include "tests/support/UiDriver.h"

using namespace pf;

namespace {

class CodeCaptureSessionTest : public pf::test::AppTest {
protected:
    // Builds a session with input, four code types and a handler, then starts it. The handler
    // keeps a reference to seen, so the vector must live as long as the session can still be
    // called, and it records just the first code of a delivery.
    std::shared_ptr<CodeCaptureSession> scanner(std::vector<std::string>& seen) {
        auto s = CodeCaptureSession::create();
        s->addCameraInput();
        s->setCodeTypes({code_type::QR, code_type::EAN13, code_type::EAN8, code_type::Code128});
        s->setHandler([&seen](const std::vector<RecognizedCode>& codes) { seen.push_back(codes.front().text); });
        s->start();
        return s;
    }
};

TEST_F(CodeCaptureSessionTest, RunningSessionsHearTheFirstCodeOnTheMainQueue) {
    CameraAccess::setStatus(CameraAuthorization::Authorized);
    std::vector<std::string> seen;
    auto s = scanner(seen);
    EXPECT_EQ(s->codeTypes().size(), 4u);
    // The result is 1 for the one running session that takes the codes; below it is 0 once the
    // session is stopped or no kind matches.
    EXPECT_EQ(CodeCaptureSession::deliver({{code_type::QR, "SN-0001"}, {code_type::EAN13, "6901234567892"}}), 1);
    EXPECT_TRUE(seen.empty());
    drain();
    EXPECT_EQ(seen, std::vector<std::string>{"SN-0001"});

    // Stopped (also between the delivery and the main queue), it hears nothing.
    CodeCaptureSession::deliver({{code_type::QR, "late"}});
    // The code "late" is already queued here, so stopping has to drop it before drain() runs the
    // queue.
    s->stop();
    EXPECT_EQ(CodeCaptureSession::deliver({{code_type::QR, "ignored"}}), 0);
    drain();
    EXPECT_EQ(seen.size(), 1u);
    s->start();
    // Only the configured kinds are recognised.
    s->setCodeTypes({code_type::EAN13, "pdf417"});
    // The unsupported "pdf417" is dropped from the list instead of failing the call.
    EXPECT_EQ(s->codeTypes(), std::vector<std::string>{code_type::EAN13});
    EXPECT_EQ(CodeCaptureSession::deliver({{code_type::QR, "qr only"}}), 0);
    CodeCaptureSession::deliver({{code_type::QR, "qr"}, {code_type::EAN13, "6901234567892"}});
    drain();
    // The QR code came first in the delivery but was filtered out, which leaves the EAN13 code at
    // the front.
    EXPECT_EQ(seen.back(), "6901234567892");
}

TEST_F(CodeCaptureSessionTest, CameraPermissionDecidesWhetherCodesArrive) {
    struct Case {
        CameraAuthorization status;
        bool hasCamera;
        bool input;
        bool hears;
    } cases[] = {
        {CameraAuthorization::Authorized, true, true, true},
        {CameraAuthorization::Denied, true, false, false},
        {CameraAuthorization::Restricted, true, false, false},
        {CameraAuthorization::Authorized, false, false, false},
    };
    // Without input no code types are available either, so both are checked against the same
    // column.
    for (const auto& c : cases) {
        CodeCaptureSession::resetForTesting();
        CameraAccess::setStatus(c.status);
        CameraAccess::setHasCamera(c.hasCamera);
        std::vector<std::string> seen;
        auto s = scanner(seen);
        EXPECT_EQ(s->hasInput(), c.input);
        EXPECT_EQ(s->availableCodeTypes().empty(), !c.input);
        CodeCaptureSession::deliver({{code_type::QR, "x"}});
        drain();
        EXPECT_EQ(seen.size(), c.hears ? 1u : 0u) << int(c.status);
    }
    // Not yet asked: the system asks once; a refusal means no codes even with input.
    CodeCaptureSession::resetForTesting();
    // Brings back the state in which the member has not been asked, which setStatus() in the loop
    // had overwritten.
    CameraAccess::resetForTesting();
    CameraAccess::setPromptAnswer(false);
    std::vector<std::string> seen;
    auto s = scanner(seen);
    CameraAccess::flush();
    EXPECT_EQ(CameraAccess::promptsShown(), 1);
    EXPECT_EQ(CameraAccess::status(), CameraAuthorization::Denied);
    CodeCaptureSession::deliver({{code_type::QR, "x"}});
    drain();
    EXPECT_TRUE(seen.empty());
}

TEST_F(CodeCaptureSessionTest, PermissionAnswersComeOffTheMainThread) {
    bool granted = false, onMain = true, done = false;
    CameraAccess::requestAccess([&](bool g) {
        granted = g;
        onMain = RunLoop::main().isMainThread();
        // Set through the main queue after granted and onMain are written, so the waiting test
        // reads them only once they are final.
        dispatchMainAsync([&] { done = true; });
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_TRUE(granted);
    EXPECT_FALSE(onMain);
    CameraAccess::setStatus(CameraAuthorization::Denied);
    done = false;
    CameraAccess::requestAccess([&](bool g) {
        granted = g;
        dispatchMainAsync([&] { done = true; });
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_FALSE(granted);
    // Still 1: the second request was answered from the stored refusal without another prompt.
    EXPECT_EQ(CameraAccess::promptsShown(), 1);
}

TEST_F(CodeCaptureSessionTest, RegionOfInterestIsCutToTheFrame) {
    auto s = CodeCaptureSession::create();
    // Vertically the rectangle runs from -0.5 to 1.5 and is cut to 0 to 1; horizontally 0.2 to 0.7
    // already fits.
    s->setRectOfInterest(Rect(0.2, -0.5, 0.5, 2.0));
    Rect r = s->rectOfInterest();
    EXPECT_DOUBLE_EQ(r.x(), 0.2);
    EXPECT_DOUBLE_EQ(r.y(), 0);
    EXPECT_NEAR(r.width(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(r.height(), 1);
}

}  // namespace
