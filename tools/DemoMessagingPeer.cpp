/*
 * Plays the service and the doctor behind the in-process messaging client. The constructor
 * registers an observer with the client, and State::onCall turns each observed call into answers,
 * which later() delivers on the main queue either at once or after a delay. Downloads get their
 * bytes on a serial worker, through which the immediate answers also pass to keep their order.
 * Pending work holds State only weakly, so once the peer is destroyed its remaining answers do
 * nothing. Texts and chart values come from the "chat-peer" part.
 */
#include "tools/DemoMessagingPeer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "tools/DemoData.h"

namespace {

using Client = pf::InProcessInstantMessagingClient;

constexpr double kAnswerDelay = 60;  // seconds of the run-loop clock
// Pictures drawn here, never looked up among the named pictures.
const std::string kChart = std::string("demo_chat_chart") + ".png";
const std::string kOnceOnly = std::string("demo_chat_once") + ".png";

// The doctor's texts, his user data and the chart's readings are the reply catalogue's part
// "chat-peer".
const pf::Value& peer() { return demo_data::part("chat-peer"); }

std::vector<int> readings(const char* key) {
    std::vector<int> out;
    for (const pf::Value& v : demo_data::list(demo_data::member(peer(), "chart"), key)) out.push_back(int(v.intValue()));
    return out;
}

// Makes the base address ready for appending a relative path, whether or not it came with a slash;
// an empty address becomes "/".
std::string withSlash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

// A week of blood-pressure readings as a line chart, with its title.
pf::Bytes drawChart(bool onceOnly) {
    const pf::Size size{320, 220};
    pf::GraphicsContext g(size, true, 2.0);
    g.setFillColor(pf::Color::whiteColor());
    g.fillRect(pf::Rect(0, 0, size.width, size.height));
    const pf::Color brand = pf::Color::rgb(36, 163, 216);
    const pf::Color red = pf::Color::rgb(240, 96, 96);
    const pf::Value& chart = demo_data::member(peer(), "chart");
    g.drawTextAtPoint(demo_data::text(chart, onceOnly ? "onceTitle" : "title"), pf::Point{16, 12},
                      pf::Font::boldSystemFont(15), pf::Color::rgb(51, 51, 51));
    const pf::Rect plot(40, 48, 264, 140);
    g.setStrokeColor(pf::Color::rgb(225, 225, 225));
    g.setLineWidth(1);
    // Five lines, 35 apart, labelled 160, 135, 110, 85 and 60 from top to bottom. The labels and
    // the curve share one scale, 100 units over the plot's height, so a change here needs the same
    // change in the formula of at() below.
    for (int i = 0; i <= 4; ++i) {
        const double y = plot.origin.y + plot.size.height * i / 4;
        g.beginPath();
        g.moveTo(plot.origin.x, y);
        g.lineTo(plot.origin.x + plot.size.width, y);
        g.strokePath();
        g.drawTextAtPoint(std::to_string(160 - 25 * i), pf::Point{8, y - 8}, pf::Font::systemFont(11),
                          pf::Color::rgb(150, 150, 150));
    }
    const std::vector<int> systolic = readings("systolic"), diastolic = readings("diastolic");
    // A reading a day, the days spread over the plot's width.
    const int days = int(std::min(systolic.size(), diastolic.size()));
    auto line = [&](const std::vector<int>& values, pf::Color colour) {
        // With seven readings the points are 240 / 6 = 40 apart, from x = 52 to 292, leaving 12
        // free at both sides. A reading of 120 lies at 48 + 140 * 40 / 100 = 104. The max() keeps
        // a single reading from dividing by zero. Values above 160 or below 60 would land outside
        // the plot, as nothing here limits them.
        auto at = [&](int i) {
            return pf::Point{plot.origin.x + 12 + (plot.size.width - 24) * i / std::max(days - 1, 1),
                             plot.origin.y + plot.size.height * (160 - values[std::size_t(i)]) / 100.0};
        };
        g.setStrokeColor(colour);
        g.setFillColor(colour);
        g.setLineWidth(2.5);
        g.beginPath();
        for (int i = 0; i < days; ++i) {
            const pf::Point p = at(i);
            if (i == 0) g.moveTo(p.x, p.y);
            else g.lineTo(p.x, p.y);
        }
        g.strokePath();
        // The dots are filled after the stroke, so they lie on top of the line; the offset of 4
        // centres each 8-wide dot on its reading.
        for (int i = 0; i < days; ++i) g.fillEllipse(pf::Rect(at(i).x - 4, at(i).y - 4, 8, 8));
    };
    line(systolic, red);
    line(diastolic, brand);
    auto image = g.makeImage();
    // An image that cannot be made or encoded ends as empty bytes, not as an error.
    return image ? image->pngData().value_or(pf::Bytes{}) : pf::Bytes{};
}

// The two charts differ in their title, hence one key for each. Later requests in the process get
// the stored bytes without drawing again.
pf::Bytes drawnChart(bool onceOnly) {
    return demo_data::drawnOnce(onceOnly ? "chart once" : "chart", [onceOnly] { return std::optional(drawChart(onceOnly)); })
        .value_or(pf::Bytes{});
}

}  // namespace

// What the peer needs between calls. It must be owned by a shared_ptr, because onCall and later()
// take weak references through shared_from_this; that also rules out calling them from its own
// constructor.
struct DemoMessagingPeer::State : std::enable_shared_from_this<DemoMessagingPeer::State> {
    std::string baseUrl;
    std::shared_ptr<Client> client;
    // One flag for the whole peer, not one for each account: after the first picture from any
    // member has been answered, nobody gets the once-only picture again.
    bool sentOnceOnly = false;
    std::set<std::string> greeted;  // accounts whose waiting messages went out
    std::atomic<int> nextServiceId{1};
    // The service's ids are unique across runs (the application keeps its home between them).
    const std::string runTag =
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count());

    // Draws the pictures of downloads, and hands on every answer given at once in turn.
    pf::SerialQueue worker{"demo-messaging-peer"};

    // Joins the start time of this State in milliseconds with a counter from 1, so ids differ
    // within a run by the counter and between runs by the time.
    std::string serviceId() { return "svc-" + runTag + "-" + std::to_string(nextServiceId++); }

    // Completes a message of the doctor with a fresh id, his user data and the present time in
    // milliseconds. The waiting messages replace the id and the time afterwards; the other senders
    // keep them.
    pf::ImMessagePtr fromDoctor(const std::string& member, pf::ImMessageBody body) {
        auto message = Client::incoming(kDoctor, member, std::move(body));
        message->messageId = serviceId();
        message->userData = doctorUserData(baseUrl);
        message->timestamp = std::to_string(static_cast<long long>(pf::Date::now().timeIntervalSince1970() * 1000.0));
        return message;
    }

    // The name becomes the last piece of the remote path, which is the piece pictureFor()
    // recognises when the client downloads it. The thumbnail uses the same address and so gets the
    // same picture.
    pf::ImMessagePtr picture(const std::string& member, const std::string& name) {
        pf::ImMessageBody body;
        body.kind = pf::ImBodyKind::Image;
        body.remotePath = withSlash(baseUrl) + "demo/chat/" + name;
        body.thumbnailRemotePath = body.remotePath;
        body.displayName = name;
        return fromDoctor(member, body);
    }

    // Runs on the main queue after the call, as long as the peer is there. Answers at once
    // pass through the worker first, so that they keep the order of the calls behind a
    // picture being drawn there.
    void later(double seconds, std::function<void(State&)> fn) {
        std::weak_ptr<State> weak = shared_from_this();
        auto run = [weak, fn = std::move(fn)] {
            if (auto self = weak.lock()) fn(*self);
        };
        // An immediate answer takes two hops, worker and then main queue, while a delayed one is
        // timed directly and does not wait for the worker. The weak reference is locked only when
        // the function finally runs, so a peer destroyed in between is noticed.
        if (seconds <= 0) worker.async([run = std::move(run)] { pf::dispatchMainAsync(run); });
        else pf::dispatchAfter(seconds, std::move(run));
    }

    // Tells the calls apart by name and ignores names it does not know, as well as a send or
    // download without a message. What an answer needs from the call is copied into its closure,
    // because the answer runs after this function has returned.
    void onCall(const Client::Call& call) {
        if (call.name == "login") {
            const std::string member = call.argument.text("userName").value_or("");
            // The doctor's messages wait for the account's first sign-in of the run; a
            // second sign-in finds none waiting.
            const bool first = greeted.insert(member).second;
            // The sign-in is confirmed before the waiting messages are handed over, and both
            // happen in one closure so that no other answer comes between them. A repeated sign-in
            // gets the confirmation alone.
            later(0, [member, first](State& s) {
                s.client->answerLogin();
                if (!first) return;
                // Written a while ago, one after the other.
                const auto ms = static_cast<long long>(pf::Date::now().timeIntervalSince1970() * 1000.0);
                const pf::Value& waiting = demo_data::member(peer(), "waiting");
                auto hello = s.fromDoctor(member, pf::ImMessageBody::textBody(demo_data::textAt(waiting, 0)));
                // The greeting is dated two minutes back and the advice one minute, so sorting by
                // time keeps them in this order and ahead of anything sent now.
                hello->timestamp = std::to_string(ms - 120000);
                auto advice = s.fromDoctor(member, pf::ImMessageBody::textBody(demo_data::textAt(waiting, 1)));
                advice->timestamp = std::to_string(ms - 60000);
                // Waiting until the member's phone takes them: the same two, again, at each run.
                hello->messageId = "waiting-" + member + "-1";
                advice->messageId = "waiting-" + member + "-2";
                s.client->deliverOfflineMessages({hello, advice});
            });
            // Timed from the sign-in call itself, and scheduled for an account's first sign-in
            // only, so repeated sign-ins do not repeat the live message.
            if (first)
                later(kAnswerDelay, [member](State& s) {
                    s.client->deliverMessage(s.fromDoctor(member, pf::ImMessageBody::textBody(liveText())));
                });
        } else if (call.name == "logout") {
            later(0, [](State& s) { s.client->answerLogout(); });
        } else if (call.name == "send" && call.message) {
            const std::string member = call.message->from;
            const bool toDoctor = call.message->to == kDoctor;
            const auto body = call.message->body;
            // Stands before the check below, so a send to someone other than the doctor is
            // confirmed too. The id is drawn when the answer runs, not when the call arrives.
            later(0, [](State& s) { s.client->answerSend({}, s.serviceId()); });
            // From here on the doctor replies, which needs a message addressed to him, a body to
            // react to and a sender to write back to.
            if (!toDoctor || !body || member.empty()) return;
            if (body->kind == pf::ImBodyKind::Text) {
                // The advice is chosen now, from the text as it was sent; only its delivery waits.
                const std::string advice = adviceFor(body->text);
                later(kAnswerDelay, [member, advice](State& s) {
                    s.client->deliverMessage(s.fromDoctor(member, pf::ImMessageBody::textBody(advice)));
                });
            } else if (body->kind == pf::ImBodyKind::Image) {
                later(kAnswerDelay, [member](State& s) {
                    s.client->deliverMessage(s.fromDoctor(member, pf::ImMessageBody::textBody(demo_data::text(peer(), "pictureReceived"))));
                    s.client->deliverMessage(s.picture(member, kChart));
                    // Checked when the delayed answer runs. For two pictures sent within the same
                    // minute, the first answer sets the flag and the second stops here after its
                    // word and chart.
                    if (s.sentOnceOnly) return;
                    s.sentOnceOnly = true;
                    auto once = s.picture(member, kOnceOnly);
                    once->extraData = "fireMessage";
                    s.client->deliverMessage(once);
                });
            }
        } else if (call.name == "download" && call.message) {
            const std::string remote = call.message->body ? call.message->body->remotePath : std::string();
            // Drawn on the worker, answered on the main queue.
            std::weak_ptr<State> weak = shared_from_this();
            // The download takes its turn on the same serial worker as the immediate answers, so a
            // call made after it is not answered first. The bytes sit in a shared pointer, which
            // lets the second closure carry them to the main queue without copying the picture.
            worker.async([weak, remote] {
                auto bytes = std::make_shared<const pf::Bytes>(pictureFor(remote));
                pf::dispatchMainAsync([weak, bytes] {
                    if (auto self = weak.lock()) self->client->answerDownload({}, *bytes);
                });
            });
        }
    }
};

// The address and the client are stored before the observer is set, since onCall uses both. The
// observer holds State weakly: State owns the client, and a strong reference back would keep both
// alive. Without an installed client no observer is set and the peer stays idle.
DemoMessagingPeer::DemoMessagingPeer(std::string baseUrl) : state_(std::make_shared<State>()) {
    state_->baseUrl = std::move(baseUrl);
    state_->client = Client::installed();
    if (!state_->client) return;
    std::weak_ptr<State> weak = state_;
    state_->client->setCallObserver([weak](const Client::Call& call) {
        if (auto self = weak.lock()) self->onCall(call);
    });
}

// Takes the observer off the client, so later calls no longer reach this peer. Answers already
// scheduled find State gone when they run.
DemoMessagingPeer::~DemoMessagingPeer() {
    if (state_->client) state_->client->setCallObserver({});
}

std::string DemoMessagingPeer::liveText() { return demo_data::text(peer(), "live"); }

// The order of the "advice" list decides: a text that holds the words of two entries gets the one
// listed earlier. When no word matches, the "otherwise" text is the answer.
std::string DemoMessagingPeer::adviceFor(const std::string& text) {
    // The first advice whose word the text holds.
    for (const pf::Value& advice : demo_data::list(peer(), "advice"))
        if (text.find(demo_data::text(advice, "when")) != std::string::npos) return demo_data::text(advice, "text");
    return demo_data::text(peer(), "otherwise");
}

// Returns the record as JSON text. The portrait's file name is built from kDoctor, here
// demo_doctor_D3.png, so the doctor's number and the picture have to change together.
std::string DemoMessagingPeer::doctorUserData(const std::string& baseUrl) {
    const pf::Value& doctor = demo_data::member(peer(), "doctor");
    return pf::Json::write(pf::Value(pf::Dict{
        {"name", pf::Value(demo_data::text(doctor, "name"))},
        {"image", pf::Value(withSlash(baseUrl) + "demo/doctor-photos/demo_doctor_" + kDoctor + ".png")},
        {"ysjbxx", pf::Value(demo_data::text(doctor, "ysjbxx"))}}));
}

// Only the last piece of the path counts; folders before it are dropped. The names of the two
// charts are checked first, then the file of that name among the generated resources is read. It
// uses no State, so the worker can call it while the main queue goes on.
pf::Bytes DemoMessagingPeer::pictureFor(const std::string& remotePath) {
    const std::string name = std::filesystem::path(remotePath).filename().string();
    if (name == kChart || name == kOnceOnly) return drawnChart(name == kOnceOnly);
    // Any other picture is one of the drawn pictures of the application's resources.
    if (auto path = SafeFileName::pathInFolder(pf::AppHome::generatedResources(), name)) {
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string s = bytes.str();
        // A file that cannot be opened leaves the text empty, just as an empty file does, and both
        // fall through to the ordinary chart below.
        if (!s.empty()) return pf::Bytes(s.begin(), s.end());
    }
    return drawnChart(false);
}
