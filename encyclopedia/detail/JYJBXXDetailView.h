#pragma once
// The content of the gene disease page: three openable sections, "检测说明" (the entry's
// introduction), "基因与疾病的关系" (a column of relation cards: the gene, its site and what
// the gene does) and "健康建议", on the grey page background in a scroll view. The texts are
// plain (no markup); one that is absent, empty, "(null)" or "<null>" shows as 29 spaces.
// 检测说明 starts open, the others closed; a tap on a title row opens or closes its section
// alone.
//
// Spacing: title rows 40 points high, the first 10 under the top; an open body 10 under its
// row and the next row 10 under the body; a closed body 0.1 high directly under its row, the
// next row directly under it (10 lower after the first section). The relation section opens
// to the height of its cards (`secondCoentHeight`). The content reaches 40 points below the
// last body.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

// One relation card: "基因: " with the gene at the left, "   位点: " with the site right of a
// thin line, "基因功能描述: " with the description under a line across; the captions in
// (179, 165, 87). A field the record lacks shows as nothing.
class JYBKSecondSubCell : public pf::View {
public:
    explicit JYBKSecondSubCell(const GeneRelation& record);
    std::string className() const override { return "JYBKSecondSubCell"; }

    // The description's height estimate: the text in the 17-point system font within the
    // width (up to 1000 points high), never less than 40.
    static double countTextHeight(const std::string& text, double width);

    // The description's height estimate plus 50.
    double totalHeight() const { return totalHeight_; }
    pf::Label* geneLabel() const { return gene_.get(); }
    pf::Label* siteLabel() const { return site_.get(); }
    pf::Label* descriptionLabel() const { return description_.get(); }
    void layoutSubviews() override;

private:
    double descriptionHeight_ = 40, totalHeight_ = 90;
    std::shared_ptr<pf::Label> gene_, site_, description_;
    std::shared_ptr<pf::View> upright_, across_;
};

// The column of relation cards: the first 10 points under the top, each next 10 under the
// one before, 5 in from both sides.
class JYBKSecondCell : public pf::View {
public:
    explicit JYBKSecondCell(const std::vector<GeneRelation>& records);
    std::string className() const override { return "JYBKSecondCell"; }

    // The cards' heights + 10 per card + 10; 0 without cards.
    double totalHeight() const { return totalHeight_; }
    const std::vector<std::shared_ptr<JYBKSecondSubCell>>& cards() const { return cards_; }
    void layoutSubviews() override;

private:
    double totalHeight_ = 0;
    std::vector<std::shared_ptr<JYBKSecondSubCell>> cards_;
};

// A title row of the gene disease page: 17-point title, an 8 by 15 arrow, a line along the
// bottom.
class JYJBXXDetailViewCell : public ZZBKDetailCell {
public:
    static constexpr double kHeight = 40;
    JYJBXXDetailViewCell(const std::string& title, int tag);
    std::string className() const override { return "JYJBXXDetailViewCell"; }
};

class JYJBXXDetailView : public pf::View {
public:
    static constexpr int kSections = 3;
    static const std::string kEmptyText;

    JYJBXXDetailView(pf::Rect frame, const GeneDiseaseDetail& model);
    std::string className() const override { return "JYJBXXDetailView"; }

    static const std::array<const char*, kSections>& titleArray();
    pf::ScrollView* scrollView() const { return scroll_.get(); }
    pf::View* containerView() const { return container_.get(); }
    JYJBXXDetailViewCell* row(int i) const { return rows_[std::size_t(i)].get(); }
    // The body of a section: a text label (sections 0 and 2) or the card column (section 1).
    pf::View* body(int i) const;
    JYBKSecondCell* relations() const { return relations_.get(); }
    double secondCoentHeight() const { return secondCoentHeight_; }

    void toggleSection(int i);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_;
    std::array<std::shared_ptr<JYJBXXDetailViewCell>, kSections> rows_;
    std::shared_ptr<pf::Label> introduction_, advice_;
    std::shared_ptr<JYBKSecondCell> relations_;
    double secondCoentHeight_ = 0;
};
