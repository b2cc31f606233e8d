/*
 * Both answers are worked out from the stored sign-in reply at each call and nothing of it is
 * kept, so a changed region or postcode counts from the next call.
 */
#include "family/CityHospData.h"

#include "foundation/SignedInMember.h"
#include "platform/core/Text.h"

const std::vector<std::string>& CityHospData::provinces() {
    static const std::vector<std::string> names = {
        "北京", "上海", "天津", "重庆", "河北", "山西", "内蒙古", "辽宁", "吉林", "黑龙江", "江苏",
        "浙江", "安徽", "福建", "江西", "山东", "河南", "湖北", "湖南", "广东", "广西", "海南",
        "四川", "贵州", "云南", "西藏", "陕西", "甘肃", "宁夏", "青海", "新疆"};
    return names;
}

std::size_t CityHospData::getUserLocalCityIndexInCityArray() {
    const std::string region = SignedInMember::stored().region.value_or("");
    const auto& names = provinces();
    // List order decides when a region contains several names; "吉林省吉林市" gives index 8.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (region.find(names[i]) != std::string::npos) return i;
    }
    return 0;
}

std::string CityHospData::getUserLocalCityName() { return provinces()[getUserLocalCityIndexInCityArray()]; }

std::optional<std::string> CityHospData::postalAreaPrefix() {
    std::string code = SignedInMember::stored().postcode.value_or("");
    std::string compact;
    for (char c : code) {
        if (c != ' ') compact += c;
    }
    // Counted after the spaces are dropped: "20 0040" becomes "200040" and gives "200", while "2
    // 0" gives nothing.
    if (pf::Text::utf16Length(compact) < 3) return std::nullopt;
    return pf::Text::utf16Substring(compact, 0, 3);
}
