/*
 * Reduces the list a row is handed to one model, its first element, by trying three list shapes in
 * turn.
 */
#include "news/OBSingleBanImageCell.h"

#include <vector>

#include "platform/core/Value.h"
#include "screens/OBView.h"

void OBSingleBanImageCell::setCellModel(const std::any& list) {
    if (auto* models = OBModel::as<std::vector<std::any>>(list)) {
        setModel(models->empty() ? std::any() : models->front());
    } else if (auto* records = OBModel::as<pf::Array>(list)) {
        setModel(records->empty() ? std::any() : std::any(records->front()));
    } else if (auto* value = OBModel::as<pf::Value>(list); value && value->array() && !value->array()->empty()) {
        setModel(value->array()->front());
    } else {
        // A pf::Value holding an empty array also ends here, so no earlier model stays.
        setModel(std::any());
    }
}
