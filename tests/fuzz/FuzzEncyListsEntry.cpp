#include "tests/fuzz/FuzzEntries.h"

#include <set>

#include "encyclopedia/browse/JBBKViewController.h"
#include "encyclopedia/browse/PinyinSections.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"
#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/core/Json.h"
#include "services/SoapReply.h"

// The encyclopedias' lists as their screens read them, each fed the input as the reply.
namespace fuzz {

namespace {

// Every position of a grouping is one of the records, each record at most once.
void checkPositions(const std::vector<std::vector<PinyinSections::Index>>& groups, std::size_t records, bool once) {
    std::set<PinyinSections::Index> seen;
    for (const auto& group : groups) {
        check(!group.empty());
        for (PinyinSections::Index at : group) {
            check(at < records);
            check(seen.insert(at).second || !once);
        }
    }
}

}  // namespace

// 疾病百科: the disease list reply (GetJBBKList) into its diseases and categories, the
// categories with their diseases (疾病分类) and the A-Z index (疾病索引); a disease's page
// (GetJBXXModel).
void diseaseLists(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const auto lists = BaiKeNetworkService::judgeResult(SoapReply::resultOf(bytes, "GetJBBKList", {"BK_JBXX", "BK_JBFL"}));
    check(lists.transportError() == nullptr);
    if (const pf::Value* result = lists.value()) {
        const auto diseases = BaiKeCacheTool::recordsOf<JBBKItemModel>(result, "JBXXList", "BK_JBXX");
        const auto categories = BaiKeCacheTool::recordsOf<JBBKFLItemModel>(result, "JBFLList", "BK_JBFL");
        const auto groups = JBBKViewController::compositorFL(diseases, categories);
        check(groups.titles.size() == groups.groups.size() && groups.titles.size() <= categories.size());
        checkPositions(groups.groups, diseases.size(), false);
        for (std::size_t i = 0; i < groups.groups.size(); ++i)
            for (PinyinSections::Index at : groups.groups[i]) check(diseases[at].JBFLBH == groups.titles[i].JBFLBH);
        const auto index = PinyinSections::group(diseases, [](const JBBKItemModel& m) -> const auto& { return m.JP; });
        check(index.titles().size() == index.sections().size());
        checkPositions(index.sections(), diseases.size(), true);
        std::size_t listed = 0;
        for (const auto& section : index.sections()) listed += section.size();
        check(listed == diseases.size());
    }
    const auto page = BaiKeNetworkService::judgeResult(SoapReply::resultOf(bytes, "GetJBXXModel"));
    check(page.transportError() == nullptr);
    if (const pf::Value* result = page.value())
        if (const pf::Value* record = result->get("JBXXModel")) KeyValueFiller::fill<DiseaseDetail>(*record);
}

// 体检百科 (the exam items and abnormalities): the reply's status, its categories and a
// category's entries, the A-Z index of the full list; 运动百科: a sport's page
// (GetYDXXModel); 营养百科: the food table searched for a typed name and category.
void examLists(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const pf::Dict status = HealthBKData::handSleWebServiceStausUseReturnData(bytes);
    const pf::Value* said = status.find("Web_Service_Status");
    check(said && said->string() && (*said->string() == "1" || *said->string() == "2" || *said->string() == "3"));
    const auto reply = pf::Json::parse(textOf(data, size));
    const auto categories = HealthBKData::readCategories(reply);
    const auto entries = HealthBKData::readEntries(reply);
    check(categories.transportError() == nullptr && entries.transportError() == nullptr);
    check(categories.ok() == entries.ok());
    if (reply) {
        for (int kind : {1, 2}) {
            std::int64_t total = 0;
            const HealthBKIndex index = HealthBKData::groupFetched(kind, *reply, total);
            std::size_t listed = 0;
            for (const std::string& key : index.keys) {
                listed += index.count(key);
                for (std::size_t row = 0; row < index.count(key); ++row) check(index.entry(key, row) != nullptr);
                check(index.entry(key, index.count(key)) == nullptr);
            }
            check(listed == index.dataArray.size());
        }
    }

    const auto sport = BaiKeNetworkService::judgeResult(SoapReply::resultOf(bytes, "GetYDXXModel"));
    check(sport.transportError() == nullptr);
    if (const pf::Value* result = sport.value())
        if (const pf::Value* record = result->get("YDXXModel"); record && record->isDict())
            KeyValueFiller::fill<SportDetail>(*record);

    // The food table searched for what a member types into its search bar: one line of a few
    // characters (a reply is never typed). The table is opened and read for each search, so
    // only such inputs are searched. A name is bound, never made part of the query.
    const std::string_view typed = textOf(data, size);
    if (typed.size() > 48 || typed.find_first_of("\n<{") != std::string_view::npos) return;
    YYBKSql3& foods = YYBKSql3::YYBKSql3SaveSql3();
    const std::string name(typed);
    if (const auto food = foods.onlySelectModelsWithYYMCName(name)) check(food->swmc == name);
    const auto named = foods.onlySelectModelsWithYYFLName(name);
    check(foods.onlySelectOneYYFLName(name, 3).empty() == named.empty());
}

}  // namespace fuzz
