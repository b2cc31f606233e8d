#pragma once
// The reference range of an exam item and where a result lies against it. Bounds and
// results are read from the leading number of their text (blanks, a sign, digits, a
// decimal point); a text that does not begin with a number has no value. The tests are
// strict: a result equal to a bound is in range. When the bounds are inverted and both
// tests hold, the low mark wins, as on the entry rows.
#include <optional>
#include <string>

enum class ExamItemFlag;

class ExamItemRange {
public:
    std::optional<double> lower, upper;

    // From the two bound texts of a typed-in item (CKXX, CKSX); a missing or non-numeric
    // bound is no bound.
    static ExamItemRange fromBounds(const std::optional<std::string>& CKXX, const std::optional<std::string>& CKSX);
    // From a hospital range text: "3.9-6.1", "3.9~6.1", "3.9—6.1", "<5.2", "≤5.2", ">1.04",
    // "≥1.04"; any other text gives no bounds.
    static ExamItemRange fromText(const std::string& range);
    // The leading number of a text, or nothing.
    static std::optional<double> numberOf(const std::string& text);

    // High, Low or Normal; a result that is not a number is Normal (never judged).
    ExamItemFlag judge(const std::string& result) const;
    // "参考范围:3.9~6.1" of the two bound texts as given (a missing one empty); "" when
    // both are missing or empty.
    static std::string rangeCaption(const std::optional<std::string>& CKXX, const std::optional<std::string>& CKSX);
};
