#include "records/QRBDoctorQuestionModel.h"

#include "platform/core/SmallBlockAllocator.h"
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

namespace {

// The thirteen fields every doctor list carries.
void fillListFields(QRBDoctorQuestionModel& m, const pf::Value& item) {
    auto t = [&](const char* key) { return QRBDoctorQuestionModel::Text(QRBDoctorQuestionModel::replyText(item.get(key))); };
    m.setDIdStr(t("YSBH"));
    m.setDNameStr(t("XM"));
    m.setDHeadImgStr(t("ZPURL"));
    m.setDpositionStr(t("ZCMC"));
    m.setDAddressStr(t("YYMC"));
    m.setDIntroduceStr(t("JJ"));
    m.setDBeGoodAtStr(t("YSTC"));
    m.setDMoenyInfoStr(t("SFBZ"));
    m.setDCollectStr(t("IsGZ"));
    m.setDReferCountStr(t("ZXCS"));
    m.setDTuwenCountStr(t("TWZXCS"));
    m.setDTuwenReferMoneyStr(t("TWZXSFBZ"));
    m.setDDoctorType(t("KSMC"));
}

}  // namespace

std::shared_ptr<QRBDoctorQuestionModel> QRBDoctorQuestionModel::fromListItem(const pf::Value& item,
                                                                              bool withServiceFlags) {
    auto m = pf::makeSmallShared<QRBDoctorQuestionModel>();
    fillListFields(*m, item);
    if (withServiceFlags) {
        m->setDteleIsWork(replyText(item.get("SFTGZXFW")));
        m->setDTuwenIsWork(replyText(item.get("SFTGTWZXFW")));
    }
    return m;
}

std::shared_ptr<QRBDoctorQuestionModel> QRBDoctorQuestionModel::fromDetail(const pf::Value& detail) {
    auto m = fromListItem(detail, true);
    auto whole = [&](const char* key) {
        const pf::Value* v = detail.get(key);
        return v ? v->intValue() : 0;
    };
    const float rating = float(whole("YSSP") + whole("FWTD") + whole("TJZS")) / 30.0f;
    m->setDEvaluatePointStr(pf::format("%.01f", double(rating)));
    m->setDTuwenWorkTime(replyText(detail.get("TWZXFWSJ")));
    m->setDdianhuaWorkTime(replyText(detail.get("DHZXFWSJ")));
    m->setDFavourCountStr(replyText(detail.get("PJCS")));
    m->setDDoctorConsultType(replyText(detail.get("YSLX")));
    const pf::Value* reviews = detail.get("PJXXList");
    if (reviews && reviews->array() && !reviews->array()->empty()) m->setDReviewArray(*reviews->array());
    return m;
}
