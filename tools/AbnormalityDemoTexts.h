#pragma once
// The demo's interpretation of each exam abnormality its encyclopedia lists: what it means,
// its usual causes and what to do, in plain words from general health knowledge.
#include <string>

namespace exam_sport_food_demo {

struct AbnormalityText {
    const char* name;
    const char* meaning;  // 概述
    const char* causes;   // 常见原因
    const char* advice;   // 健康建议
};

// The text of an abnormality by its name; null for a name the demo has none for.
const AbnormalityText* abnormalityText(const std::string& name);

}  // namespace exam_sport_food_demo
