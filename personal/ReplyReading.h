#pragma once
// The personal pages' calls read a service's result on into their own records: a callback
// for the service that hands the reply's value to read (which gives a T, or a result of T
// for a reply without what the page needs) and a failure on as it came.
#include <utility>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"

namespace personal_calls {

template <class T, class Read>
ServiceCallback<pf::Value> reading(ServiceCallback<T> done, Read read) {
    return [done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> result) {
        if (const pf::Value* value = result.value()) return done(read(*value));
        done(result.failureAs<T>());
    };
}

}  // namespace personal_calls
