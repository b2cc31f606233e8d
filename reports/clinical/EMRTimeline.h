#pragma once
// The medical records of one query account as the timeline shows them: year groups,
// newest year first, each holding its records newest first (by BLRQ_TS, whole seconds
// since 1970, read in the device's time zone). A year without records has no group.
#include <string>
#include <vector>

#include "platform/core/Value.h"

// One card of the timeline: what it shows and what the record detail is opened with.
struct EMRCard {
    std::string medicalRecordType;  // BLLX
    std::string mainSuit;           // ZS, or CBZD for a partner record
    std::string monthDay;           // "MM月\ndd日"
    std::string JZBH, CXMM, BGBH, name, gender, age;
    pf::Value record;  // the record as it came (the detail of a partner record is read from it)
};

struct EMRYearGroup {
    std::string year;
    std::vector<EMRCard> cards;
};

class EMRTimeline {
public:
    // partner: the records came from the partner system (their chief complaint is CBZD).
    static std::vector<EMRYearGroup> groups(const pf::Array& records, bool partner);
    // The records of a reply's or cached "modelList" (one element is a list of one).
    static pf::Array recordsOfList(const pf::Value& modelList);
};
