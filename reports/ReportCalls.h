#pragma once
// What the report features' calls files share: a service's untyped reply handed to a typed
// callback once read, and the refusal of a reply that arrived and says no in its own way.
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace report_calls {

// The callback for a service whose reply comes untyped: a reply that arrived is read by read
// (into a T, or into a ServiceResult<T> for a reader that also judges it); a failure is
// handed on as it came.
template <class T, class Read>
ServiceCallback<pf::Value> readInto(ServiceCallback<T> done, Read read) {
    return [done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> reply) {
        const pf::Value* arrived = reply.value();
        done(arrived ? ServiceResult<T>(read(*arrived)) : reply.failureAs<T>());
    };
}

// A reply that arrived and says no, with the words it gave (none: the screen's own).
inline ServiceRefusal refusedWith(const pf::Value& reply, std::optional<std::string> message) {
    ServiceRefusal refusal;
    refusal.kind = ServiceRefusal::Kind::Refused;
    refusal.message = std::move(message);
    refusal.reply = reply;
    return refusal;
}

}  // namespace report_calls
