#pragma once
// Replies of the consultation interface (WebApi.aspx) as the demo service writes them: a
// JSON object opening with ReturnSuccess and ReturnMsg, then the members of the reply's own
// kind (ResultList, ReturnValue, ...), in the order given.
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "tools/DemoData.h"

namespace webapi_replies {

// The interface's words, by what they tell (the reply catalogue's part "webapi-words").
inline std::string said(const char* which) { return demo_data::text(demo_data::part("webapi-words"), which); }

inline std::string reply(int returnSuccess, const std::string& message, const pf::Dict& more = {}) {
    pf::Dict d{{"ReturnSuccess", pf::Value(returnSuccess)}, {"ReturnMsg", pf::Value(message)}};
    for (const auto& [key, value] : more) d.set(key, value);
    return pf::Json::write(pf::Value(std::move(d)));
}

// Accepted, with the records under ResultList.
inline std::string results(pf::Array records) {
    return reply(0, said("listed"), pf::Dict{{"ResultList", pf::Value(std::move(records))}});
}

}  // namespace webapi_replies
