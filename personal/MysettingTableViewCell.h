#pragma once
// A row of the settings list: the title at the left and, at the right, either the arrow or
// (on the cache row, section 0 row 1) the size text of the caches folder.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MysettingTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cellMark";
    MysettingTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MysettingTableViewCell"; }

    void loadDataToView(const std::string& title, const std::string& sizeText, const pf::IndexPath& path);
    void layoutSubviews() override;

    const std::shared_ptr<pf::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<pf::Label>& cachLabel() const { return cach_; }
    const std::shared_ptr<pf::ImageView>& clickImageView() const { return arrow_; }

private:
    std::shared_ptr<pf::Label> title_, cach_;
    std::shared_ptr<pf::ImageView> arrow_;
};
