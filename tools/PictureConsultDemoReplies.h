#pragma once
// The demo service's picture-text consultation: the member's questions (type 9, a text or
// a picture), follow-ups (13), pictures (10), the paged history (11) and the end (22), read
// from the enciphered ParamList under the configured key names. The run keeps its
// consultations; the desk's doctor 王丽华 (D24) answers each of the member's messages once, a
// minute after it came. The pictures sent are served back under "demo/consult-pictures/".
// The doctor, the answers, the refusals and the album's pages are the reply catalogue's part
// "picture-consultation".
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "tests/support/LoopbackServer.h"

namespace picture_consult_demo {

// The JSON answer for types 9, 10, 11, 13 and 22, and for 12 (the evaluation, which marks
// the consultation evaluated) of one of the run's consultations; nothing for other requests.
std::optional<std::string> webApi(const pf::test::RecordedRequest& r);
// The member's consultations of the run as 我的咨询 lists them (items of type 8's TWZXList),
// newest first: each names the desk's doctor (DQYS "D24") once he has answered it, its latest
// message and whether it was evaluated.
pf::Array questionsOf(const std::string& member);
// A picture the member sent, when the request asks for one.
std::optional<pf::test::LoopbackAnswer> picture(const pf::test::RecordedRequest& r);
// The enciphered ParamList of a request, read with the key named by the setting keyConfig.
pf::Value params(const pf::test::RecordedRequest& r, const char* keyConfig);
// Forgets the run's consultations.
void reset();
// The consultations as they stand (each with its number, member, ended flag, answered count and
// messages: JLXH, fromMember, picture, content, time), the pictures sent (base64 by name) and
// the next numbers, for the demo to keep in the home; restore takes such a value up again.
pf::Value kept();
void restore(const pf::Value& kept);
// Fills an empty album for the demonstration: two photographed result sheets (the questions'
// pictures), then the three photographed pages of a paper exam report (to add to a report).
void stockAlbum();

}  // namespace picture_consult_demo
