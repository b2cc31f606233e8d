#pragma once
// The content of a disease page, in a scroll view on the grey page background: a white
// header block with the disease's name (18-point blue), its departments after "科室 : " and
// its symptoms after "症状 : " (the "|" between names shown as "、"), then eight openable
// sections 概述, 病因, 症状, 治疗, 检查, 预防, 诊断鉴别 and 并发症. A section's text is the entry's
// HTML read into styled text (paragraphs kept, 14-point grey whatever the HTML names); an
// absent, empty, "(null)" or "<null>" field shows 29 spaces. 概述 starts open.
//
// Measures: the department row is as high as countTextHeight of its text, which also
// sizes the symptom row's share of the header (the header is both heights plus 40); the
// first title row 10 points under the header, rows 40 high; an open text 10 under its row
// and the next row 10 under the text; a closed text has no height and the next row follows
// directly. The content reaches the header's height below the last text until the first
// toggle, 40 points after it, and never less than the visible height.
#include <array>
#include <memory>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class JBBKDetailViewCell : public ZZBKDetailCell {
public:
    static constexpr double kHeight = 40;
    JBBKDetailViewCell(const std::string& title, int tag);
    std::string className() const override { return "JBBKDetailViewCell"; }
};

class JBBKDetailView : public pf::View {
public:
    static constexpr int kSections = 8;
    static const std::string kEmptyText;

    JBBKDetailView(pf::Rect frame, const DiseaseDetail& model);
    std::string className() const override { return "JBBKDetailView"; }

    static const std::array<const char*, kSections>& titleArray();
    // The estimated height of a header value: 40 below system 7.0, else the text's height in
    // 16-point type within the view's width less 50 (at most 1000), never under 30.
    double countTextHeight(const std::string& text) const;

    pf::ScrollView* scrollView() const { return scroll_.get(); }
    pf::View* containerView() const { return container_.get(); }
    pf::View* headerView() const { return header_.get(); }
    pf::Label* nameLabel() const { return name_.get(); }
    pf::Label* departmentLabel() const { return departments_.get(); }
    pf::Label* symptomLabel() const { return symptoms_.get(); }
    JBBKDetailViewCell* titleRow(int i) const { return rows_[std::size_t(i)].get(); }
    pf::Label* textLabel(int i) const { return texts_[std::size_t(i)].get(); }

    void toggleSection(int i);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_, header_;
    std::shared_ptr<pf::Label> name_, departmentCaption_, departments_, symptomCaption_, symptoms_;
    std::array<std::shared_ptr<JBBKDetailViewCell>, kSections> rows_;
    std::array<std::shared_ptr<pf::Label>, kSections> texts_;
    bool toggled_ = false;
};
