#pragma once
// The partner hospitals of an area (GetHospitalList, blocking) as the hospital pickers
// read them: the outcome, the text to show, and the hospital entries kept whole.
#include <string>

#include "platform/core/Value.h"

struct HospitalListOutcome {
    enum class Kind { NetworkFailure, Refused, Success, Unjudged };
    Kind kind = Kind::Unjudged;
    // What a refusal is told with: the server's ReturnMsg, else the failure text.
    std::string message;
    // One dictionary per hospital (YYMC, YYBH, BGCXWZ, ...), as received.
    pf::Array hospitals;
};

class HospitalListRequest {
public:
    // area: "|" and a postal prefix, or a province name.
    static HospitalListOutcome load(const std::string& area);
    // A hospital entry's name (YYMC), "" when it has none.
    static std::string nameOf(const pf::Value& hospital);
};
