#include "reports/entry/ImageReportReply.h"

#include "doors/AccountDoors.h"
#include "foundation/KeyValueFiller.h"
#include "screens/BasesViewController.h"
#include "services/SoapReply.h"

ImageReportAnswer ImageReportReply::answerOf(const pf::Value& value) {
    ImageReportAnswer answer;
    const pf::Value* list = value.get("modelList");
    if (const pf::Array* rows = list ? list->array() : nullptr) answer.rows = entry_calls::pictureRowsOf(*rows);
    for (const entry_calls::PictureRow& row : answer.rows) {
        answer.uploads.emplace_back(row.XSSX.value_or(""), row.Upload.value_or(""));
        answer.recognisedText = row.SBNR.value_or("");
    }
    if (answer.rows.empty())
        if (const pf::Value* status = value.get("Status"))
            answer.recognisedText = KeyValueFiller::fill<entry_calls::PictureRow>(*status).SBNR.value_or("");
    return answer;
}

std::optional<ImageReportAnswer> ImageReportReply::read(const pf::Array& reply, pf::View& toastView,
                                                        bool signOutWhenRefused) {
    const auto result = SoapReply::blocking(reply, "Status").map(answerOf);
    if (result.ok()) return *result.value();
    // Every failure is told: a refusal with the server's message (any ReturnSuccess but 0,
    // with a verdict or not), else "网络不给力哦". Only a judged refusal (ReturnSuccess -1)
    // ends the sign-in, where the screen does so, and then says so.
    const bool signsOut = signOutWhenRefused && result.refusedAs(ServiceRefusal::Kind::Refused);
    BasesViewController::toastOver(toastView, result.failureText(signsOut ? kSessionEndedText : kNoReply));
    if (signsOut) AccountDoors::installed().signOut();
    return std::nullopt;
}
