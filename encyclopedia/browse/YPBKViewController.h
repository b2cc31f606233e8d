#pragma once
// 药品百科, the medicine encyclopedia: 分类找药 lists the medicine categories asked of the
// service at each opening (every top category, folded, its sub-categories as rows; one
// without sub-categories unfolds to nothing), 索引找药 the cached medicine names A-Z. The two
// answers come in either order and each fills its own page; the categories' answer takes
// the indicator away. A sub-category opens its medicines (number and name); a name in the
// index or the search opens the medicines of that name (name only). The search key opens
// the medicine search.
#include <vector>

#include "encyclopedia/EncyFailure.h"
#include "encyclopedia/browse/BaiKeTwoTabBrowser.h"
#include "encyclopedia/data/BaiKeItemModels.h"

class YPBKViewController : public BaiKeTwoTabBrowser {
public:
    YPBKViewController();
    std::string className() const override { return "YPBKViewController"; }

private:
    void supportData() override;
    int categoryCount() const override { return int(dataFl_.size()); }
    std::string categoryName(int section) const override;
    int categoryRowCount(int section) const override;
    std::string categoryRowName(int section, int row) const override;
    void openCategoryRow(int section, int row) override;
    const PinyinSections& entrySections() const override { return dataSections_; }
    std::vector<PinyinSections::Index> searchEntries(const std::string& text) const override;
    std::string entryName(PinyinSections::Index entry) const override;
    void openEntry(PinyinSections::Index entry) override;
    void openServerSearch(const std::string& gjz) override;
    void openList(const std::optional<std::string>& YPXXFLBH, const std::optional<std::string>& YPXXFLMC);

    std::vector<YPBKFLModel> dataFl_;
    std::vector<YPBKItemModel> medicines_;
    PinyinSections dataSections_;
    ency_failure::LoadFailures loadFailures_;
    pf::WeakHandles handles_{this};
};
