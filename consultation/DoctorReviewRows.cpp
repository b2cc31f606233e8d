#include "consultation/DoctorReviewRows.h"

#include "consultation/ExpertComentTableViewCell.h"
#include "foundation/ui/QRBTools.h"

void DoctorReviewRows::append(const pf::Array& reviews) {
    reviews_.reserve(reviews_.size() + reviews.size());
    heights_.reserve(heights_.size() + reviews.size());
    for (const pf::Value& review : reviews) {
        reviews_.push_back(review);
        heights_.push_back(ExpertComentTableViewCell::rowHeight(review));
    }
}

void DoctorReviewRows::clear() {
    reviews_.clear();
    heights_.clear();
}

std::shared_ptr<pf::TableViewCell> DoctorReviewRows::cell(pf::TableView& table, std::size_t row) const {
    auto cell = table.dequeueReusableCellWithIdentifier(ExpertComentTableViewCell::kIdentifier);
    if (!cell) {
        cell = std::make_shared<ExpertComentTableViewCell>(pf::TableViewCellStyle::Default,
                                                           ExpertComentTableViewCell::kIdentifier, bottomWidth_);
        cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
        QRBTools::setSeparatorWithTableViewCell(*cell);
    }
    static_cast<ExpertComentTableViewCell&>(*cell).loadDataToView(reviews_.at(row));
    return cell;
}
