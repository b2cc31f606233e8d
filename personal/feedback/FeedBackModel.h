#pragma once
// One feedback record of the member's feedback list, its fields named as the server names
// them: the feedback (number, text, who, when), the reply (flag, text, who, when) and the
// number of the application on the operator's platform. Values are kept as they came.
#include <optional>
#include <string>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

struct FeedBackModel {
    std::optional<std::string> FKBH;     // 反馈编号
    std::optional<std::string> FKNR;     // 反馈内容: the member's bubble
    std::optional<std::string> FKR;      // 反馈人
    std::optional<std::string> FKSJ;     // 反馈时间
    std::optional<std::string> HFBZ;     // 回复标志
    std::optional<std::string> HFNR;     // 回复内容: the reply bubble, when not empty
    std::optional<std::string> HFR;      // 回复人
    std::optional<std::string> HFSJ;     // 回复时间
    std::optional<std::string> PTAPKBH;  // the application's number on the operator's platform

    // Each field from the key of the same name (a number as its decimal text); a missing
    // key, a null or a list leaves the field empty.
    template <class Fill>
    void fields(const Fill& fill) {
        fill("FKBH", FKBH), fill("FKNR", FKNR), fill("FKR", FKR), fill("FKSJ", FKSJ), fill("HFBZ", HFBZ);
        fill("HFNR", HFNR), fill("HFR", HFR), fill("HFSJ", HFSJ), fill("PTAPKBH", PTAPKBH);
    }
    void setFeedbackWithDict(const pf::Value& dict) { *this = fromDict(dict); }
    static FeedBackModel fromDict(const pf::Value& dict) { return KeyValueFiller::fill<FeedBackModel>(dict); }
    // Whether the operator has answered: a reply text that is not empty.
    bool hasReply() const { return HFNR && !HFNR->empty(); }
};
