/*
 * Asks the server for an area's hospitals and turns the reply into one HospitalListOutcome. The
 * four login values and the area go into a blocking call, SoapReply judges the answer, and the
 * hospital entries are copied out whole.
 */
#include "family/HospitalListRequest.h"

#include "screens/BasesViewController.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/SoapReply.h"

HospitalListOutcome HospitalListRequest::load(const std::string& area) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetHospitalList");
    pf::Array& reply = ClientXMLObject::clientxmlObject().GetYHHomeHospitalListWithGUID(auth[0], auth[1], auth[2],
                                                                                        auth[3], area);
    // The kind starts as Unjudged and stays so when the reply yields neither an error, a refusal
    // nor a value.
    HospitalListOutcome out;
    const auto judged = SoapReply::blocking(reply, "Status");
    if (judged.transportError()) {
        out.kind = HospitalListOutcome::Kind::NetworkFailure;
    } else if (judged.refusal()) {
        // Any answer but a success is refused: an ordinary refusal (ReturnSuccess 1) with its
        // words, a reply without a verdict with the screen's own text.
        out.kind = HospitalListOutcome::Kind::Refused;
        out.message = judged.failureText(BaseScreen::kNetworkFailureMild);
    } else if (const pf::Value* result = judged.value()) {
        out.kind = HospitalListOutcome::Kind::Success;
        if (const pf::Value* list = result->get("HospitalList")) {
            // An array and a single bare dictionary both end as an array, the latter with one
            // entry. Without the key the outcome is a success with no hospitals.
            if (list->array()) {
                for (const auto& entry : *list->array()) {
                    if (entry.isDict()) out.hospitals.push_back(entry);
                }
            } else if (list->isDict()) {
                out.hospitals.push_back(*list);
            }
        }
    }
    return out;
}

std::string HospitalListRequest::nameOf(const pf::Value& hospital) { return hospital.text("YYMC").value_or(""); }
