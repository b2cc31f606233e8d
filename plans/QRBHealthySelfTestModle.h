#pragma once
// The records the plan screens pass around. A plan record holds one plan (or, read from the
// clock table, one clock: its plan fields empty and one entry in each clock list). The clock
// lists hold, at the same index, one clock's number, ring, switch, time, repeat days and
// label. Both are plain value holders; a plan record owns its clock lists, and a plan detail's
// sections are read here from the plan's preset text.
#include <memory>
#include <string>
#include <vector>

class QRBClockModel {
public:
    std::vector<std::string> clockIdArr, clockRingArr, clockTypeArr, clockTimeArr, clockMArr, clockTagArr;

    // Appends one clock to the six lists.
    void add(std::string id, std::string ring, std::string type, std::string time, std::string m, std::string tag) {
        clockIdArr.push_back(std::move(id));
        clockRingArr.push_back(std::move(ring));
        clockTypeArr.push_back(std::move(type));
        clockTimeArr.push_back(std::move(time));
        clockMArr.push_back(std::move(m));
        clockTagArr.push_back(std::move(tag));
    }
    std::size_t count() const { return clockIdArr.size(); }
};

class QRBHealthySelfTestModle {
public:
    std::string himgUrl, hplanTitle, hplanTag, hplanInfo, hplanId, hplanNum;
    // The plan detail's sections: one record per paragraph, its text in hplanInfo.
    std::vector<std::shared_ptr<QRBHealthySelfTestModle>> infoArr;

    // The sections of a plan's preset resource text: "return_data" → "list", each with its
    // "message" and the "info" of each element of its "list". Nothing when it cannot be read.
    static std::vector<std::shared_ptr<QRBHealthySelfTestModle>> sectionsFromJson(const std::string& text);
    std::shared_ptr<QRBClockModel> hclockModel = std::make_shared<QRBClockModel>();
};
