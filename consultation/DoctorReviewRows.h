#pragma once
// The review rows of a doctor: the reviews as they arrived and each one's row height,
// measured once when it arrives (a list reloads every row's height at every page), and the
// review row filled for a table with the texts it measures, measured at the row's first fill.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "consultation/ExpertComentTableViewCell.h"
#include "platform/core/Value.h"
#include "platform/ui/TableView.h"

class DoctorReviewRows {
public:
    explicit DoctorReviewRows(double bottomWidth) : bottomWidth_(bottomWidth) {}

    void append(const std::vector<doctor_page_calls::DoctorReview>& reviews);
    void clear();
    std::size_t size() const { return reviews_.size(); }
    const std::vector<doctor_page_calls::DoctorReview>& reviews() const { return reviews_; }
    double height(std::size_t row) const { return heights_.at(row); }
    // A review row (made once per table, then reused) filled with the review.
    std::shared_ptr<pf::TableViewCell> cell(pf::TableView& table, std::size_t row) const;

private:
    double bottomWidth_;
    std::vector<doctor_page_calls::DoctorReview> reviews_;
    std::vector<double> heights_;
    // What a fill measures of each row, taken at its first fill: a list refills its
    // visible rows at every page.
    mutable std::vector<std::optional<ExpertComentTableViewCell::Measures>> measures_;
};
