#pragma once
// The rows and small views of the diet lists:
//   - SearchResultTableViewCell: a food of the search results (picture at the left, 70
//     wide; the name in dark grey at the top; the efficacy text in light grey, 12 points,
//     at the bottom, its "<br>" markers turned into blanks);
//   - ConcreteLabel: one class of the results' class bar, carrying the class number and
//     its count of results;
//   - SPClassTableViewCell: a category row of the catalogue, its centred title (45, 118,
//     184) while selected and black otherwise;
//   - SWTableViewCell: a food row of the catalogue (picture, name, efficacy text in a
//     50-point row), its picture showing "sdf" until it arrives.
#include <cstdint>
#include <memory>
#include <string>

#include "diet/DietRecords.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SearchResultTableViewCell : public pf::TableViewCell {
public:
    SearchResultTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "SearchResultTableViewCell"; }
    // Picture from TBLJ (no placeholder), name MC, efficacy GX with its markers as blanks.
    void loadDataToCellWithDict(const diet::Food& record);
    static std::optional<std::string> changeBrStringWithString(const std::optional<std::string>& text);

    pf::ImageView* titleImageView() const { return titleImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* contentLabel() const { return contentLabel_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> titleImageView_;
    std::shared_ptr<pf::Label> nameLabel_, contentLabel_;
};

class ConcreteLabel : public pf::Label {
public:
    using pf::Label::Label;
    std::string className() const override { return "ConcreteLabel"; }
    const std::string& FLBH() const { return FLBH_; }
    void setFLBH(std::string v) { FLBH_ = std::move(v); }
    std::int64_t count() const { return count_; }
    void setCount(std::int64_t v) { count_ = v; }
    // A label for one class entry (YYCF_FLXX): text FLMC, FLBH, count JLS.
    static std::shared_ptr<ConcreteLabel> forClass(const diet::FoodCategory& entry);

private:
    std::string FLBH_;
    std::int64_t count_ = 0;
};

class SPClassTableViewCell : public pf::TableViewCell {
public:
    static const pf::Color kSelectedTitle;
    SPClassTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "SPClassTableViewCell"; }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> titleLabel_;
};

class SWTableViewCell : public pf::TableViewCell {
public:
    SWTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "SWTableViewCell"; }
    pf::ImageView* titleImageView() const { return titleImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* detailLabel() const { return detailLabel_.get(); }
    // Loads the picture at the address, "sdf" showing until it arrives.
    void setImageWithURL(const std::string& url);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> titleImageView_;
    std::shared_ptr<pf::Label> nameLabel_, detailLabel_;
};
