#pragma once
// The report doctor list as a hospital report's detail and the exam-abnormality
// interpretation open it (see ExpertListVC): rows of 180 points with the doctor row, and a
// tap that opens the doctor page with the list as its collect delegate. When the doctor
// page reports a follow change, the tapped row's follower count (dFavourCountStr) goes one up
// for "0" (followed) and one down otherwise; the row keeps its place.
#include <cstdint>
#include <string>

#include "consultation/ExpertListVC.h"
#include "foundation/QDCollectDelegate.h"

class ExpertAListVC : public ExpertListVC, public QDCollectDelegate {
public:
    static constexpr double kRowHeight = 180;

    ExpertAListVC() = default;
    std::string className() const override { return "ExpertAListVC"; }

    std::int64_t selectRow() const { return selectRow_; }

    void changeCollectStateWithModel(const std::string& operation) override;

protected:
    std::shared_ptr<pf::TableViewCell> doctorCell(pf::TableView& table, const QRBDoctorQuestionModel& doctor) override;
    double doctorRowHeight() const override { return kRowHeight; }
    void doctorTapped(std::size_t row) override;

private:
    std::int64_t selectRow_ = -1;
};
