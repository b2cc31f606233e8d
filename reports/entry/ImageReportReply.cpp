#include "reports/entry/ImageReportReply.h"

#include "doors/AccountDoors.h"
#include "foundation/KeyValueFiller.h"
#include "screens/BasesViewController.h"
#include "services/SoapReply.h"

namespace {

struct PictureRowFields {
    std::string XSSX, Upload, SBNR;
    template <class Fill>
    void fields(const Fill& fill) { fill("XSSX", XSSX); fill("Upload", Upload); fill("SBNR", SBNR); }
};

}  // namespace

ImageReportAnswer ImageReportReply::answerOf(const pf::Value& value) {
    ImageReportAnswer answer;
    const pf::Value* list = value.get("modelList");
    if (const pf::Array* rows = list ? list->array() : nullptr) answer.rows = *rows;
    for (const pf::Value& row : answer.rows) {
        const auto read = KeyValueFiller::fill<PictureRowFields>(row);
        answer.uploads.emplace_back(read.XSSX, read.Upload);
        answer.recognisedText = read.SBNR;
    }
    if (answer.rows.empty())
        if (const pf::Value* status = value.get("Status")) answer.recognisedText = KeyValueFiller::fill<PictureRowFields>(*status).SBNR;
    return answer;
}

std::optional<ImageReportAnswer> ImageReportReply::read(const pf::Array& reply, pf::View& toastView,
                                                        bool signOutWhenRefused) {
    const auto result = SoapReply::blocking(reply, "Status").map(answerOf);
    if (result.ok()) return *result.value();
    if (result.transportError()) {
        BasesViewController::toastOver(toastView, kNoReply);
    } else if (!result.refusedAs(ServiceRefusal::Kind::Unjudged)) {
        BasesViewController::toastOver(toastView, result.failureText(kNoReply));
        if (signOutWhenRefused) AccountDoors::installed().signOut();
    }
    return std::nullopt;
}
