#pragma once
// One feedback record of the member's feedback list, its fields named as the server names
// them: the feedback (number, text, who, when), the reply (flag, text, who, when) and the
// number of the application on the operator's platform. Values are kept as they came.
#include <optional>
#include <string>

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
    void setFeedbackWithDict(const pf::Value& dict) {
        FKBH = dict.text("FKBH");
        FKNR = dict.text("FKNR");
        FKR = dict.text("FKR");
        FKSJ = dict.text("FKSJ");
        HFBZ = dict.text("HFBZ");
        HFNR = dict.text("HFNR");
        HFR = dict.text("HFR");
        HFSJ = dict.text("HFSJ");
        PTAPKBH = dict.text("PTAPKBH");
    }
    static FeedBackModel fromDict(const pf::Value& dict) {
        FeedBackModel model;
        model.setFeedbackWithDict(dict);
        return model;
    }
    // Whether the operator has answered: a reply text that is not empty.
    bool hasReply() const { return HFNR && !HFNR->empty(); }
};
