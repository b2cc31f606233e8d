#pragma once
// A row of the collected encyclopedia entries, 60 points high without a selection
// highlight: the entry's name (15-point grey), the kind of collection (13-point grey) and
// the collect time (11-point light grey) one under another, the collect count beside a
// collect icon at the right of the last line. A field the record lacks shows as nothing.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class EncyTableViewCell : public pf::TableViewCell {
public:
    static constexpr double kHeight = 60;
    static constexpr const char* kIdentifier = "CollectEncyclopediaCellID";

    EncyTableViewCell();
    std::string className() const override { return "EncyTableViewCell"; }

    // The entry's name, the collection's kind, time and count (each absent shown empty).
    void loadDataWithDictionary(const std::optional<std::string>& title, const std::optional<std::string>& kind,
                                const std::optional<std::string>& time, const std::optional<std::string>& count);
    pf::Label* titleLabel() const { return title_.get(); }
    pf::Label* kindLabel() const { return kind_.get(); }
    pf::Label* timeLabel() const { return time_.get(); }
    pf::Label* countLabel() const { return count_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> title_, kind_, time_, count_;
    std::shared_ptr<pf::ImageView> icon_;
};
