#pragma once
// The record through which the consultation screens pass a doctor around: a bag of texts
// (number, name, photo address, title, hospital, department, fees, counts, service flags
// and hours, rating) and the newest reviews. Readers write the text form of each reply
// value, so a missing field reads "(null)" and a JSON null "<null>"; a new record has
// every property absent. The consultation reads it from its replies (its calls' field
// tables).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Value.h"

class QRBDoctorQuestionModel {
public:
    using Text = std::optional<std::string>;

    // The text form of a reply value: a text unchanged, a number as its decimal text,
    // "(null)" for a missing key and "<null>" for a JSON null.
    static std::string replyText(const pf::Value* value);
    // What a screen shows for such a text: the text itself, or nothing where the reply had
    // no value (absent, "(null)" or "<null>"), so a member never reads "(null)".
    static std::string shownText(const Text& text);

    // A text of the record and the reply key it is read from.
    struct Field {
        const char* key;
        void (QRBDoctorQuestionModel::*set)(Text);
    };
    // The record's texts read from a reply item by a table of fields: each the key's text as
    // KeyValueFiller reads it, else the text form of what stands there (replyText).
    void fill(const pf::Value& item, std::span<const Field> fields);
    // A doctor of a doctor list: the thirteen texts every list item carries (number, name,
    // photo, title, hospital, introduction, speciality, fee, follow flag, counts, picture
    // fee, department) and, withServiceFlags, the two service flags.
    static std::shared_ptr<QRBDoctorQuestionModel> fromListItem(const pf::Value& item, bool withServiceFlags);

    const Text& dIdStr() const { return dIdStr_; }
    void setDIdStr(Text v) { dIdStr_ = std::move(v); }
    const Text& dNameStr() const { return dNameStr_; }
    void setDNameStr(Text v) { dNameStr_ = std::move(v); }
    const Text& dHeadImgStr() const { return dHeadImgStr_; }
    void setDHeadImgStr(Text v) { dHeadImgStr_ = std::move(v); }
    const Text& dpositionStr() const { return dpositionStr_; }
    void setDpositionStr(Text v) { dpositionStr_ = std::move(v); }
    const Text& dAddressStr() const { return dAddressStr_; }
    void setDAddressStr(Text v) { dAddressStr_ = std::move(v); }
    const Text& dIntroduceStr() const { return dIntroduceStr_; }
    void setDIntroduceStr(Text v) { dIntroduceStr_ = std::move(v); }
    const Text& dBeGoodAtStr() const { return dBeGoodAtStr_; }
    void setDBeGoodAtStr(Text v) { dBeGoodAtStr_ = std::move(v); }
    const Text& dMoenyInfoStr() const { return dMoenyInfoStr_; }
    void setDMoenyInfoStr(Text v) { dMoenyInfoStr_ = std::move(v); }
    const Text& dCollectStr() const { return dCollectStr_; }
    void setDCollectStr(Text v) { dCollectStr_ = std::move(v); }
    const Text& dReferCountStr() const { return dReferCountStr_; }
    void setDReferCountStr(Text v) { dReferCountStr_ = std::move(v); }
    const Text& dTuwenCountStr() const { return dTuwenCountStr_; }
    void setDTuwenCountStr(Text v) { dTuwenCountStr_ = std::move(v); }
    const Text& dTuwenReferMoneyStr() const { return dTuwenReferMoneyStr_; }
    void setDTuwenReferMoneyStr(Text v) { dTuwenReferMoneyStr_ = std::move(v); }
    const Text& dDoctorType() const { return dDoctorType_; }
    void setDDoctorType(Text v) { dDoctorType_ = std::move(v); }
    const Text& dteleIsWork() const { return dteleIsWork_; }
    void setDteleIsWork(Text v) { dteleIsWork_ = std::move(v); }
    const Text& dTuwenIsWork() const { return dTuwenIsWork_; }
    void setDTuwenIsWork(Text v) { dTuwenIsWork_ = std::move(v); }
    const Text& dEvaluatePointStr() const { return dEvaluatePointStr_; }
    void setDEvaluatePointStr(Text v) { dEvaluatePointStr_ = std::move(v); }
    const Text& dTuwenWorkTime() const { return dTuwenWorkTime_; }
    void setDTuwenWorkTime(Text v) { dTuwenWorkTime_ = std::move(v); }
    const Text& ddianhuaWorkTime() const { return ddianhuaWorkTime_; }
    void setDdianhuaWorkTime(Text v) { ddianhuaWorkTime_ = std::move(v); }
    const Text& dFavourCountStr() const { return dFavourCountStr_; }
    void setDFavourCountStr(Text v) { dFavourCountStr_ = std::move(v); }
    const Text& dDoctorConsultType() const { return dDoctorConsultType_; }
    void setDDoctorConsultType(Text v) { dDoctorConsultType_ = std::move(v); }
    const Text& dEvaluateStr() const { return dEvaluateStr_; }
    void setDEvaluateStr(Text v) { dEvaluateStr_ = std::move(v); }
    const Text& dReferTimeStr() const { return dReferTimeStr_; }
    void setDReferTimeStr(Text v) { dReferTimeStr_ = std::move(v); }
    const Text& dZXFWFS() const { return dZXFWFS_; }
    void setDZXFWFS(Text v) { dZXFWFS_ = std::move(v); }
    // The newest reviews (dictionaries with XM, SJHM, PJSJ, PJNR, PJFS, BQPL).
    const std::optional<pf::Array>& dReviewArray() const { return dReviewArray_; }
    void setDReviewArray(std::optional<pf::Array> v) { dReviewArray_ = std::move(v); }

private:
    Text dIdStr_;
    Text dNameStr_;
    Text dHeadImgStr_;
    Text dpositionStr_;
    Text dAddressStr_;
    Text dIntroduceStr_;
    Text dBeGoodAtStr_;
    Text dMoenyInfoStr_;
    Text dCollectStr_;
    Text dReferCountStr_;
    Text dTuwenCountStr_;
    Text dTuwenReferMoneyStr_;
    Text dDoctorType_;
    Text dteleIsWork_;
    Text dTuwenIsWork_;
    Text dEvaluatePointStr_;
    Text dTuwenWorkTime_;
    Text ddianhuaWorkTime_;
    Text dFavourCountStr_;
    Text dDoctorConsultType_;
    Text dEvaluateStr_;
    Text dReferTimeStr_;
    Text dZXFWFS_;
    std::optional<pf::Array> dReviewArray_;
};
