/*
 * Turns doctor entries of replies into records of texts that screens pass around. fromListItem
 * makes a record and runs fill over one or both key tables; fill writes through each entry's
 * setter and falls back on replyText when the filler yields no text. shownText works at the other
 * end, turning the placeholders replyText leaves into an empty text for display.
 */
#include "records/QRBDoctorQuestionModel.h"

#include "foundation/KeyValueFiller.h"
#include "platform/core/SmallBlockAllocator.h"
#include "platform/core/Text.h"

namespace {

using Doctor = QRBDoctorQuestionModel;

constexpr Doctor::Field kListFields[] = {
    {"YSBH", &Doctor::setDIdStr},           {"XM", &Doctor::setDNameStr},
    {"ZPURL", &Doctor::setDHeadImgStr},     {"ZCMC", &Doctor::setDpositionStr},
    {"YYMC", &Doctor::setDAddressStr},      {"JJ", &Doctor::setDIntroduceStr},
    {"YSTC", &Doctor::setDBeGoodAtStr},     {"SFBZ", &Doctor::setDMoenyInfoStr},
    {"IsGZ", &Doctor::setDCollectStr},      {"ZXCS", &Doctor::setDReferCountStr},
    {"TWZXCS", &Doctor::setDTuwenCountStr}, {"TWZXSFBZ", &Doctor::setDTuwenReferMoneyStr},
    {"KSMC", &Doctor::setDDoctorType},
};
constexpr Doctor::Field kServiceFlagFields[] = {
    {"SFTGZXFW", &Doctor::setDteleIsWork},
    {"SFTGTWZXFW", &Doctor::setDTuwenIsWork},
};

}  // namespace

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

void QRBDoctorQuestionModel::fill(const pf::Value& item, std::span<const Field> fields) {
    const KeyValueFiller filler(item);
    for (const Field& field : fields) {
        // A fresh text for each field, so a key the filler leaves alone cannot pick up the
        // previous field's value.
        Text text;
        filler(field.key, text);
        (this->*field.set)(text ? std::move(text) : replyText(item.get(field.key)));
    }
}

std::shared_ptr<QRBDoctorQuestionModel> QRBDoctorQuestionModel::fromListItem(const pf::Value& item,
                                                                             bool withServiceFlags) {
    auto doctor = pf::makeSmallShared<QRBDoctorQuestionModel>();
    doctor->fill(item, kListFields);
    // Without the flags both properties stay absent; with them, a key missing from the reply is
    // stored as "(null)".
    if (withServiceFlags) doctor->fill(item, kServiceFlagFields);
    return doctor;
}
