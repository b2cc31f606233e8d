#include "records/QRBDoctorQuestionModel.h"

#include "platform/core/Text.h"

std::string QRBDoctorQuestionModel::replyText(const pf::Value* value) {
    if (!value) return "(null)";
    if (value->isNull()) return "<null>";
    if (const std::string* text = value->string()) return *text;
    return pf::FormatArg(*value).description();
}

std::string QRBDoctorQuestionModel::shownText(const Text& text) {
    if (!text || *text == "(null)" || *text == "<null>") return {};
    return *text;
}
