#pragma once
// What the binding confirmation and the device detail share: taking the family member
// chosen for a key into the device record, and the bind and unbind requests of one key.
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "doors/FamilyDoors.h"
#include "services/ServiceResult.h"

namespace device_key_binding {

inline constexpr const char* kNoHolder = "未能读取本人信息";

// The member to bind for a choice of the member list: the member chosen, or, for the
// holder's own entry ("自己", no member), the account's own record with the account's
// photo; null when the store has no record for the account even after seeding it.
std::shared_ptr<PersonInfo> memberForChoice(const std::shared_ptr<PersonInfo>& chosen);
// Writes the member into the key's fields (member number, name, picture, relation).
void writeMember(EquipmentModel& model, int key, const PersonInfo& member);

// The key number sent as AJBM: empty on a one-key device, else the key's number.
std::string keyCode(const EquipmentModel& model, int key);
// HY_BindSn for the key's member, for the signed-in account; the reply carries nothing past its verdict.
void bind(const EquipmentModel& model, int key, ServiceCallback<Accepted> done);
// HY_UnBindSn of the key's member number.
void unbind(const EquipmentModel& model, int key, const std::string& member, ServiceCallback<Accepted> done);

}  // namespace device_key_binding
