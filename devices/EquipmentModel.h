#pragma once
// One measuring device, or one entry of the device catalogue: the product's fixed facts
// (always from the built-in catalogue), and what the server adds: whether the account has
// bound the product (`connect`), the device's serial number, its last use and, for each of
// its one or two user keys, the family member bound to it. Screens hand records to each
// other only as copies (creatNewEquipmentModel), so that a later screen's changes never
// reach an earlier screen's list.
//
// Every field but maxConnect is a text; an unset text is empty.
#include <cstdint>
#include <string>
#include <vector>

class EquipmentModel {
public:
    std::string measureItem;           // "血糖" or "血压"
    std::string name;
    std::string connect;               // "1" when the account has a binding of this product
    std::string equipmentDescription;
    std::int64_t maxConnect = 0;       // user keys on the device: 1 or 2
    std::string SNCode;
    std::string image;                 // the picture on the bind entry (where the SN is)
    std::string detailImage;           // the picture in lists and headers
    std::string manufacturerName;
    std::string manufacturerID;        // sent as GYSBH
    std::string equipmentStyleID;      // sent as SBLX
    std::string Version;
    std::string VersionID;
    std::string equipmentID;           // the product id, sent as CPID
    std::string connectStyle;
    std::string time;                  // last use, "yyyy-MM-ddTHH:mm:ss" (server time)
    std::string unit;
    // Key 1 and key 2: member number, name, picture text, relation number and the taken
    // flag ("1": bound to another account's member).
    std::string firstPerson, firstPersonName, firstPersonImageURL, firstPersonRelation, firstPersonUsed;
    std::string secondPerson, secondPersonName, secondPersonImageURL, secondPersonRelation, secondPersonUsed;

    // The key's fields by key number (1, any other number: key 2).
    struct Key {
        std::string *person, *name, *imageURL, *relation, *used;
    };
    Key key(int number);
    // Clears the member, name, picture, relation and taken flag of a key.
    void clearKey(int number);
    // The record with a clean serial number and keys: no SN, no taken flags, no members.
    void clearDevice();

    // A copy of the record (the screens hand records on only as copies).
    static EquipmentModel creatNewEquipmentModel(const EquipmentModel& model);

    // The built-in catalogue, in display order: the two-user blood-pressure monitor and the
    // two glucose meters, every value fixed.
    static std::vector<EquipmentModel> catalogue();
};
