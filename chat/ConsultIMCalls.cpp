/*
 * Asks the consultation service to open a consultation and passes its reply through readOpened, so
 * that the caller's callback gets a record number or a refusal.
 */
#include "chat/ConsultIMCalls.h"

#include "foundation/KeyValueFiller.h"
#include "services/ConsultDoctorIMService.h"

namespace consult_im_calls {

namespace {

struct Opened {
    std::string ReturnValue;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("ReturnValue", ReturnValue);
    }
};

ServiceResult<std::string> readOpened(const pf::Value& reply) {
    std::string ZXBH = KeyValueFiller::fill<Opened>(reply).ReturnValue;
    // Tested here so that a caller never takes an empty number for an opened consultation.
    if (ZXBH.empty()) return ServiceRefusal::unjudged();
    return ZXBH;
}

}  // namespace

void open(const std::optional<std::string>& member, const std::optional<std::string>& doctor,
          ServiceCallback<std::string> done) {
    ConsultDoctorIMService::sharedConsultDoctorIMService().startIMConsultDoctorWithHYBH(
        member, doctor, readingInto(std::move(done), readOpened));
}

}  // namespace consult_im_calls
