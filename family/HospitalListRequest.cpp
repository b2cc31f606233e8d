#include "family/HospitalListRequest.h"

#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"

HospitalListOutcome HospitalListRequest::load(const std::string& area) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetHospitalList");
    pf::Array& reply = ClientXMLObject::clientxmlObject().GetYHHomeHospitalListWithGUID(auth[0], auth[1], auth[2],
                                                                                        auth[3], area);
    HospitalListOutcome out;
    const pf::Value* result = reply.empty() ? nullptr : &reply[0];
    const std::string status = result ? result->text("Web_Service_Status").value_or("") : "";
    if (status == "1" || status == "2") {
        out.kind = HospitalListOutcome::Kind::NetworkFailure;
    } else if (status == "3") {
        out.kind = HospitalListOutcome::Kind::Refused;
        const pf::Value* st = result->get("Status");
        out.message = st ? st->text("ReturnMsg") : std::nullopt;
    } else if (status == "4") {
        out.kind = HospitalListOutcome::Kind::Success;
        if (const pf::Value* list = result->get("HospitalList")) {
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
