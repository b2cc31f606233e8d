#pragma once
// The content of the symptom page: four openable sections, 概述, 病因, 预防 and 诊断, in a
// scroll view on the grey page background. Each section is a header row over its text (the
// entry's HTML read into styled text, paragraphs and line breaks kept, set in 14-point grey
// whatever fonts and colours the HTML names). 概述 starts open, the others closed; a tap on
// a header opens or closes its section alone, so any number can be open at once. A text that
// is absent, empty, "(null)" or "<null>" shows as 29 spaces.
//
// Spacing: the first header 10 points under the top; an open text 15 points under its
// header and the next header 15 under the text (10 under the first text as it opens with
// the page); a closed text has no height and the next header follows directly (10 points
// lower after the first section). The scrollable height reaches 40 points below the last
// text and never less than the visible height.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeDetails.h"
#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ZZBKDetailVIew : public pf::View {
public:
    static constexpr int kSections = 4;
    // The texts of missing entries.
    static const std::string kEmptyText;

    ZZBKDetailVIew(pf::Rect frame, const SymptomDetail& model);
    std::string className() const override { return "ZZBKDetailVIew"; }

    static const std::array<const char*, kSections>& titleArray();
    pf::ScrollView* scrollView() const { return scroll_.get(); }
    pf::View* containerView() const { return container_.get(); }
    ZZBKDetailCell* header(int i) const { return headers_[std::size_t(i)].get(); }
    pf::Label* content(int i) const { return contents_[std::size_t(i)].get(); }

    // A header was tapped: its section opens or closes.
    void toggleSection(int i);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> container_;
    std::array<std::shared_ptr<ZZBKDetailCell>, kSections> headers_;
    std::array<std::shared_ptr<pf::Label>, kSections> contents_;
    // The gap under each section's text, before the next header.
    std::array<double, kSections> gapAfter_{};
};
