/*
 * Turns a choice of member into the fields of one key and sends that key's bind and unbind
 * requests. bind reads the member and relation out of the record, so writeMember has to fill the
 * key first; unbind takes the member number as an argument instead. Both requests read the
 * signed-in account's number at the moment of the call.
 */
#include "devices/DeviceKeyBinding.h"

#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "services/TxtReportNetService.h"

namespace device_key_binding {

std::shared_ptr<PersonInfo> memberForChoice(const std::shared_ptr<PersonInfo>& chosen) {
    if (chosen) return chosen;
    const auto account = SignedInAccount::memberNumber();
    auto& store = PersonManager::sharedManager();
    auto members = store.allPersonWithPersonHYBH(account);
    // An account without stored members gets its holder seeded by the first read.
    if (members.empty()) members = store.allPersonWithPersonHYBH(account);
    if (members.empty()) return nullptr;
    // The holder is copied before the portrait is set, so the record that the list points to keeps
    // its own picture.
    auto holder = std::make_shared<PersonInfo>(*members.front());
    holder->setPersonIconUrl(SignedInMember::stored().portrait);
    return holder;
}

void writeMember(EquipmentModel& model, int key, const PersonInfo& member) {
    // The key holds pointers into `model`, so these assignments change the caller's record.
    // Missing values become empty texts, and the taken flag stays as it was.
    EquipmentModel::Key k = model.key(key);
    *k.person = member.personId().value_or("");
    *k.name = member.name().value_or("");
    *k.imageURL = member.personIconUrl().value_or("");
    *k.relation = member.personGXBH().value_or("");
}

std::string keyCode(const EquipmentModel& model, int key) {
    if (model.maxConnect == 1) return {};
    return std::to_string(key);
}

void bind(const EquipmentModel& model, int key, ServiceCallback<Accepted> done) {
    // key() is not const and returns pointers into its record, so a local copy supplies them; it
    // has to stay in scope until the call has read them.
    EquipmentModel copy = model;
    const EquipmentModel::Key k = copy.key(key);
    TxtReportNetService::shareTxtReportNetworkService().connectEquipmentWithHYBH(
        SignedInAccount::memberNumber(), *k.person, *k.relation, std::string(), model.SNCode, keyCode(model, key),
        model.manufacturerID, model.equipmentStyleID, model.equipmentID, accepting(std::move(done)));
}

void unbind(const EquipmentModel& model, int key, const std::string& member, ServiceCallback<Accepted> done) {
    TxtReportNetService::shareTxtReportNetworkService().relieveEquipmentConnectWithHYBH(
        SignedInAccount::memberNumber(), member, model.SNCode, keyCode(model, key), model.manufacturerID,
        model.equipmentID, accepting(std::move(done)));
}

}  // namespace device_key_binding
