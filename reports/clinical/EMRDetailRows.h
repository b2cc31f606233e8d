/*
 * Declares a cell that keeps its two texts beside the labels showing them, so a caller can read
 * back what was set without touching the views.
 */
#pragma once
// The cell that draws one row of a medical-record detail (EMRDetailModel): its title over
// its text.
#include <memory>
#include <string>

#include "reports/clinical/EMRDetailRecords.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class EMRDetailTableViewCell : public pf::TableViewCell {
public:
    EMRDetailTableViewCell();
    std::string className() const override { return "EMRDetailTableViewCell"; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& content() const { return content_; }
    // Change the text through here rather than on contentLabel(): layout measures content_, so a
    // text put on the label alone would get the height of the old one.
    void setContent(const std::string& content);

    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }

    void layoutSubviews() override;

private:
    std::string title_, content_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_;
    std::shared_ptr<pf::View> line_, bottomLine_;
};
