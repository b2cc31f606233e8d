#pragma once
// A row of the gene popular-science list: the article's number at the left (`leftLabel`)
// and its title beside it (`rightLabel`).
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class JYBKTableViewCell : public pf::TableViewCell {
public:
    explicit JYBKTableViewCell(std::string reuseIdentifier);
    std::string className() const override { return "JYBKTableViewCell"; }

    pf::Label* leftLabel() const { return leftLabel_.get(); }
    pf::Label* rightLabel() const { return rightLabel_.get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> leftLabel_, rightLabel_;
};
