#pragma once
// The medicines of one prescription: a numbered row per medicine (name, batch number,
// strength and pack (规格), usage and dose, unit price, and the quantity at the right) and
// under them a footer with the next number and the total amount, "总       额：%.1f元" (the sum of the
// amounts JE). Each rebuild replaces every row; an empty list leaves the view empty.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "reports/clinical/RecipelModel.h"

class RecipelView : public pf::View {
public:
    RecipelView();
    std::string className() const override { return "RecipelView"; }

    // Rebuilds the rows for the list at the view's width; the view takes their height.
    void setSubViewsWithArray(const std::vector<MedicineModel>& medicines);
    // One row for a medicine, numbered from 1, as wide as width.
    static std::shared_ptr<pf::View> createWesternMedicine(const MedicineModel& medicine, int index, double width);

    // The quantity: SL's decimal value without trailing zeros ("1.5", "2"; no number "0"),
    // then the unit.
    static std::string quantityText(const MedicineModel& medicine);
    // The total line of a list.
    static std::string totalText(const std::vector<MedicineModel>& medicines);
};
