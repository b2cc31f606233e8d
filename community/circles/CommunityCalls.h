#pragma once
// The community screens' calls: each CommunityNetWork operation a screen uses, with its
// reply read here into the record the screen shows, through one typed callback. A failed
// exchange stays a transport error; a reply that does not read, or whose reader refuses it,
// is a refusal (with the server's message where the reader keeps one), so that a screen
// tells every failure with ServiceResult::failureText.
//
// Texts of a reply are read as the member screens always showed them: a text unchanged, a
// number in decimal, a missing key or a null "" (KeyValueFiller's plain texts).
#include <string>
#include <utility>

#include "community/circles/CommunityNetWork.h"
#include "foundation/KeyValueFiller.h"
#include "services/ServiceResult.h"

namespace community_calls {

// A request's callback that reads a successful reply with read: a function of the reply
// giving the record, or a ServiceResult of it where the reader may refuse the reply.
template <class Record, class Read>
CommunityNetWork::Done reading(ServiceCallback<Record> done, Read read) {
    return [done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> result) {
        const pf::Value* reply = result.value();
        if (!reply) return done(result.template failureAs<Record>());
        done(ServiceResult<Record>(read(*reply)));
    };
}

// The list under key of a reply that does not refuse (CommunityNetWork::listOf), as the
// value it is; null otherwise.
inline const pf::Value* listIn(const pf::Value& reply, std::string_view key = "data") {
    return CommunityNetWork::listOf(reply, key) ? reply.get(key) : nullptr;
}

// What an action's reply says: its verdict ("success" and the like) and its message.
struct Answer {
    std::string result, message;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("result", result);
        fill("message", message);
    }
    static Answer read(const pf::Value& reply) { return KeyValueFiller::fill<Answer>(reply); }
};

// A request's callback that reads its reply as an Answer.
inline CommunityNetWork::Done answering(ServiceCallback<Answer> done) {
    return reading(std::move(done), &Answer::read);
}

}  // namespace community_calls
