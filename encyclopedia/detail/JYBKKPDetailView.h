#pragma once
// The content of a gene popular-science article: the article's title in a blue line at the
// top ("  " and the title, bold 20 points, 50 high), then one openable section per part of
// the article, each a title row (40 points) over the part's text (its HTML read into 14-point
// grey, paragraphs kept), on the grey page background in a scroll view. Titles and texts
// are paired part by part: a part lacking its title or its text shows an empty one there.
// The first section starts open, the others closed; a tap on a title row opens or closes
// its section alone.
//
// Spacing: the first row directly under the title line; a text 3 points under its row
// (0.1 high while closed), the next row 3 points under the text. The content reaches at
// least 40 points below the last text and never less than the visible height.
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

// A title row of the article page: 18-point title (shrinking to fit), a 15 by 8 arrow, a
// line along the top and the bottom.
class JYBKKPDetailViewCell : public ZZBKDetailCell {
public:
    static constexpr double kHeight = 40;
    JYBKKPDetailViewCell(const std::string& title, int tag);
    std::string className() const override { return "JYBKKPDetailViewCell"; }
};

class JYBKKPDetailView : public pf::View {
public:
    static constexpr double kTitleHeight = 50;

    JYBKKPDetailView(pf::Rect frame, const std::vector<GeneArticlePart>& parts, const std::string& title);
    std::string className() const override { return "JYBKKPDetailView"; }

    pf::ScrollView* scrollView() const { return scroll_.get(); }
    pf::View* containerView() const { return container_.get(); }
    pf::Label* titleLine() const { return titleLine_.get(); }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    int sectionCount() const { return int(rows_.size()); }
    JYBKKPDetailViewCell* row(int i) const { return rows_[std::size_t(i)].get(); }
    pf::Label* text(int i) const { return texts_[std::size_t(i)].get(); }

    void toggleSection(int i);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_;
    std::shared_ptr<pf::Label> titleLine_;
    std::vector<std::string> titleArray_;
    std::vector<std::shared_ptr<JYBKKPDetailViewCell>> rows_;
    std::vector<std::shared_ptr<pf::Label>> texts_;
};
