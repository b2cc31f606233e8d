/*
 * Turns a row description into a filled cell and a height. The class name is hashed once at
 * creation, the hash becomes the reuse identifier, and cell() uses that to ask the table for a
 * cell before making one.
 */
#include "screens/CellModel.h"

std::shared_ptr<CellModel> CellModel::tableCellModelWithClass(std::optional<OBCellClass> cellClass, std::any model) {
    return tableCellModelWithClass(std::move(cellClass), std::move(model), 0);
}

std::shared_ptr<CellModel> CellModel::tableCellModelWithClass(std::optional<OBCellClass> cellClass, std::any model,
                                                              std::int64_t tag) {
    auto row = std::make_shared<CellModel>();
    // The model and tag are dropped as well when there is no class.
    if (!cellClass) return row;
    // Reads the name before the next line moves the class away.
    row->cellType_ = hashOfClassName(cellClass->name);
    row->cellClass_ = std::move(cellClass);
    row->cellModel_ = std::move(model);
    row->cellTag_ = tag;
    return row;
}

std::int64_t CellModel::hashOfClassName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<std::int64_t>(h);
}

std::string CellModel::reuseIdentifier() const {
    if (!cellClass_ || !cellClass_->reusable) return "";
    // Low bits of 0xFFFFFFFF give "cell-1".
    return "cell" + std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(cellType_)));
}

std::shared_ptr<OBTableViewCell> CellModel::cell() const {
    if (!cellTableView_ || !cellClass_ || !cellClass_->isCellFamily()) return nullptr;
    std::shared_ptr<OBTableViewCell> cell;
    if (!cellClass_->reusable) {
        cell = cellClass_->make("");
    } else {
        const std::string id = reuseIdentifier();
        cell = std::dynamic_pointer_cast<OBTableViewCell>(cellTableView_->dequeueReusableCellWithIdentifier(id));
        // Also covers a dequeued cell of another type, which the cast turns into null.
        if (!cell) cell = cellClass_->make(id);
    }
    // Runs for reused cells too, replacing the previous row's model.
    if (cell) cell->setCellModel(cellModel_);
    return cell;
}

double CellModel::cellHeight() const {
    if (!cellClass_ || !cellClass_->isCellFamily() || !cellClass_->heightForModel) return 0;
    return cellClass_->heightForModel(cellModel_);
}
