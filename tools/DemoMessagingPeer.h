#pragma once
// The messaging service of a demonstration, behind the in-process messaging client: it
// answers every sign-in with 200, every send with 200 and an id of the service, and every
// download with a picture drawn here. After an account's first sign-in of the run the doctor
// 陈志明 (D3 of the demo doctors, 心血管内科 of 浙江省人民医院) has two messages waiting for
// the member, one with a smile of the older phone encoding, handed over again under the same
// ids at the first sign-in of every run; ids of everything else are new in every run. A
// minute later (run-loop clock)
// he writes live. He answers each text a minute after it came with short advice chosen by
// its words (血压, 血糖, 药, else a general one), a picture with a word that it came and a drawn
// chart, and once a picture that is shown a single time ("fireMessage"). The doctor's texts,
// his user data and the chart's readings are the reply catalogue's part "chat-peer".
#include <memory>
#include <string>

#include "platform/core/Value.h"

class DemoMessagingPeer {
public:
    static constexpr const char* kDoctor = "D3";

    // Answers for the installed in-process client; the doctor's portrait is an address of the
    // demo operator service at baseUrl.
    explicit DemoMessagingPeer(std::string baseUrl);
    ~DemoMessagingPeer();
    DemoMessagingPeer(const DemoMessagingPeer&) = delete;
    DemoMessagingPeer& operator=(const DemoMessagingPeer&) = delete;

    // What the doctor writes live a minute after the first sign-in.
    static std::string liveText();
    // The doctor's answer to a member's text.
    static std::string adviceFor(const std::string& text);
    // The user data the doctor's messages carry.
    static std::string doctorUserData(const std::string& baseUrl);
    // The picture a download of this remote path gets (PNG bytes).
    static pf::Bytes pictureFor(const std::string& remotePath);

    struct State;

private:
    std::shared_ptr<State> state_;
};
