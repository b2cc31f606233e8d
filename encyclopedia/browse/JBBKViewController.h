#pragma once
// 疾病百科, the disease encyclopedia: 疾病分类 lists the categories that hold diseases (in the
// categories' order, each with its diseases in list order; a category without diseases is
// left out, and a disease of no known category is found only in the index and the
// search), 疾病索引 every disease A-Z. Both come from one answer of the list cache. Any
// disease opens its page; the search key opens the disease search.
#include <vector>

#include "encyclopedia/browse/BaiKeTwoTabBrowser.h"
#include "encyclopedia/data/BaiKeItemModels.h"

class JBBKViewController : public BaiKeTwoTabBrowser {
public:
    JBBKViewController();
    std::string className() const override { return "JBBKViewController"; }

    // The shown categories and their diseases (positions in the disease list, in its
    // order), one group per shown category.
    struct Groups {
        std::vector<JBBKFLItemModel> titles;
        std::vector<std::vector<PinyinSections::Index>> groups;
    };
    static Groups compositorFL(const std::vector<JBBKItemModel>& diseases,
                               const std::vector<JBBKFLItemModel>& categories);

private:
    void supportData() override;
    int categoryCount() const override { return int(titleFL_.size()); }
    std::string categoryName(int section) const override;
    int categoryRowCount(int section) const override;
    std::string categoryRowName(int section, int row) const override;
    void openCategoryRow(int section, int row) override;
    const PinyinSections& entrySections() const override { return dataSY_; }
    std::vector<PinyinSections::Index> searchEntries(const std::string& text) const override;
    std::string entryName(PinyinSections::Index entry) const override;
    void openEntry(PinyinSections::Index entry) override;
    void openServerSearch(const std::string& gjz) override;
    void openDisease(const JBBKItemModel& disease);

    std::vector<JBBKItemModel> diseases_;
    PinyinSections dataSY_;
    std::vector<JBBKFLItemModel> titleFL_;
    std::vector<std::vector<PinyinSections::Index>> dataFL_;
    pf::WeakHandles handles_{this};
};
