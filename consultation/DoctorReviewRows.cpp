/*
 * Keeps a doctor's reviews for a table, with each row's height worked out on arrival and its text
 * measures on first display. The three vectors share the row number as index, so append and clear
 * have to change them together.
 */
#include "consultation/DoctorReviewRows.h"

#include "consultation/ExpertComentTableViewCell.h"
#include "foundation/ui/QRBTools.h"

void DoctorReviewRows::append(const std::vector<doctor_page_calls::DoctorReview>& reviews) {
    for (const auto& review : reviews) {
        reviews_.push_back(review);
        heights_.push_back(ExpertComentTableViewCell::rowHeight(review));
    }
    // Only the new rows get an empty slot; measures already taken for earlier rows are kept.
    measures_.resize(reviews_.size());
}

void DoctorReviewRows::clear() {
    reviews_.clear();
    heights_.clear();
    measures_.clear();
}

std::shared_ptr<pf::TableViewCell> DoctorReviewRows::cell(pf::TableView& table, std::size_t row) const {
    auto cell = table.dequeueReusableCellWithIdentifier(ExpertComentTableViewCell::kIdentifier);
    if (!cell) {
        cell = std::make_shared<ExpertComentTableViewCell>(pf::TableViewCellStyle::Default,
                                                           ExpertComentTableViewCell::kIdentifier, bottomWidth_);
        // Style and separator are set once, at creation, because reused cells keep them.
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
        QRBTools::setSeparatorWithTableViewCell(*cell);
    }
    const auto& review = reviews_.at(row);
    auto& measured = measures_.at(row);
    // Measures depend on the text width, so they are taken again when it has changed since the
    // last fill.
    if (!measured || measured->width != ExpertComentTableViewCell::textWidth())
        measured = ExpertComentTableViewCell::measures(review);
    static_cast<ExpertComentTableViewCell&>(*cell).loadDataToView(review, *measured);
    return cell;
}
