#pragma once
// The operator's reading service for a demonstration: a month of a member's blood-sugar
// and blood-pressure readings up to the present moment (the same month for every member),
// in the replies of XT_GetList / XY_GetList, newest first, and uploads (XT_AddOrUpdate /
// XY_AddOrUpdate) answered with one id per record sent (a known id kept, a new one for a
// record without). The runner's demo service answers the reading methods with it.
#include <optional>
#include <string>

class DemoReadings {
public:
    // The SOAP reply to a request of the reading service file ("WLWInterface.asmx") with
    // that web method and body; nothing for another method.
    static std::optional<std::string> answer(const std::string& method, const std::string& body);

    // The text of the first <name>...</name> in a request body ("" when there is none).
    static std::string requestField(const std::string& body, const std::string& name);

    // Record elements of the month, newest first.
    static std::string sugarRecords(std::size_t limit);
    static std::string pressureRecords(std::size_t limit);
};
