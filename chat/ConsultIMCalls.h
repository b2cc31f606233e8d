#pragma once
// The chat's call of the consultation service: opening the member's instant-message
// consultation with a doctor, read into the consultation's record number.
#include <optional>
#include <string>

#include "services/ServiceResult.h"

namespace consult_im_calls {

// The record number of the member's consultation with the doctor ("ReturnValue"); a
// success without one opened nothing and is a refusal without a verdict.
void open(const std::optional<std::string>& member, const std::optional<std::string>& doctor,
          ServiceCallback<std::string> done);

}  // namespace consult_im_calls
