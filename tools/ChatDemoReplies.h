#pragma once
// The demo service's side of the chat with a doctor: the consultation record that opening
// a chat asks for (type 27 of the consultation interface, one record number per member
// and doctor, kept for the run; 卫国平 (D13) offers no online consultation and refuses), and
// the pictures the demo doctor's messages point at under "demo/chat/".
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace chat_demo {

// The JSON answer for type 27; nothing for other types.
std::optional<std::string> webApi(const pf::test::RecordedRequest& r);
// A picture of a doctor's message, when the request asks for one.
std::optional<pf::test::LoopbackAnswer> picture(const pf::test::RecordedRequest& r);

}  // namespace chat_demo
