#pragma once
// One upload of readings of a kind (XT_AddOrUpdate or XY_AddOrUpdate) and its reply as the
// callers read it: success only with an explicit ReturnSuccess 0; then the returned ids
// (ReturnValue). A failure of the exchange has no message; a refusal carries the server's
// ReturnMsg when it gave one. The answer comes on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

struct ReadingUploadReply {
    bool success = false;
    std::optional<std::string> message;      // the server's ReturnMsg of a refusal
    std::optional<std::string> returnValue;  // the ids of a success
};

template <class Kind>
void uploadReadings(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH,
                    const std::optional<std::string>& GXBH, const std::vector<typename Kind::Model>& readings,
                    std::function<void(const ReadingUploadReply&)> done);
