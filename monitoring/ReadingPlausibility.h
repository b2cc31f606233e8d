#pragma once
// Which readings of a list reply can be real measurements. A record is impossible, and is
// left out of what the synchronisation stores, shows or compares, when
//   - its check time (JCSJ) is not a server time ("yyyy-MM-dd'T'HH:mm:ss", a real moment,
//     written back the same) of a year from 1900 to 2100, or its change time (XGSJ) is
//     given and is not one;
//   - a value is not a plain decimal number (no "nan", "inf", exponent or other text) or
//     lies outside what a person can measure: blood sugar 0 to 100 mmol/L, systolic and
//     diastolic pressure and heart rate above 0 and at most 400 (a missing heart rate is
//     allowed: not every device measures it).
// A record element without any field (an empty element of a list) is not judged here: the
// reply's shape rules decide what it means. Each record left out is written to the log,
// never stored; the rest of the reply is kept in its order.
#include <cstddef>
#include <optional>
#include <string>

#include "services/ReadingListReply.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

class ReadingPlausibility {
public:
    // Why the reading cannot be real, or nothing when it can.
    static std::optional<std::string> fault(const BloodSugarModel& reading);
    static std::optional<std::string> fault(const BloodpressureModel& reading);

    // Leaves the impossible records out of the list, logging each; the first record then
    // is the first possible one (an empty first element stays as it was). The number of
    // records left out.
    template <class Model>
    static std::size_t dropImpossible(ReadingListReply<Model>& list);

    // A server time of a plausible year, written as the server writes it.
    static bool isServerTime(const std::optional<std::string>& text);
    // The value of a plain decimal text within [low, high] (above low when !withLow).
    static std::optional<double> number(const std::optional<std::string>& text, double low, double high,
                                        bool withLow);
};
