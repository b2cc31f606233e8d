#pragma once
// A row description of a list screen: which cell class shows the row, the row's data and
// a free tag. Given the table it serves it makes (or reuses) the right cell and fills it,
// and it answers the row's height from the cell class.
//
// Cells of one class share the reuse identifier "cell<n>", n being the low 32 bits of a
// stable hash of the class name as a signed number; classes that are not reusable
// (banners) get a fresh cell without identifier for every row. A description without a
// table, without a class or with a class outside the OBTableViewCell family makes no cell
// and has height 0.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "screens/OBTableViewCell.h"
#include "platform/ui/TableView.h"

// A cell class as a value: its name, how to make one, its height for a model.
struct OBCellClass {
    using Maker = std::function<std::shared_ptr<OBTableViewCell>(const std::string& reuseIdentifier)>;
    std::string name;
    // Empty for a class outside the OBTableViewCell family.
    Maker make;
    std::function<double(const std::any& model)> heightForModel;
    bool reusable = true;

    bool isCellFamily() const { return bool(make); }

    template <class Cell>
    static OBCellClass of(std::string name) {
        OBCellClass c;
        c.name = std::move(name);
        if constexpr (std::is_base_of_v<OBTableViewCell, Cell>) {
            c.make = [](const std::string& id) {
                return std::make_shared<Cell>(pf::TableViewCellStyle::Default, id);
            };
            // A class that declares only viewHeight answers it for every model.
            double (*const byModel)(const std::any&) = &Cell::viewHeightModel;
            if (byModel == &OBTableViewCell::viewHeightModel) {
                c.heightForModel = [](const std::any&) { return Cell::viewHeight(); };
            } else {
                c.heightForModel = [](const std::any& model) { return Cell::viewHeightModel(model); };
            }
            c.reusable = Cell::kReusable;
        }
        return c;
    }
    // The class named by what its cells call themselves (className()).
    template <class Cell>
    static OBCellClass of() {
        static const std::string name = Cell(pf::TableViewCellStyle::Default, "").className();
        return of<Cell>(name);
    }
};

class CellModel {
public:
    // As the next, with tag 0.
    static std::shared_ptr<CellModel> tableCellModelWithClass(std::optional<OBCellClass> cellClass, std::any model);
    // A new description; without a class it is returned empty.
    static std::shared_ptr<CellModel> tableCellModelWithClass(std::optional<OBCellClass> cellClass, std::any model,
                                                              std::int64_t tag);
    // Stable over runs and builds: 64-bit FNV-1a of the name.
    static std::int64_t hashOfClassName(const std::string& name);

    // The cell for this row, filled with cellModel(); null as said above.
    std::shared_ptr<OBTableViewCell> cell() const;
    // The class's height for cellModel(); 0 as said above.
    double cellHeight() const;
    // "cell<n>" for reusable classes, "" otherwise.
    std::string reuseIdentifier() const;

    const std::shared_ptr<pf::TableView>& cellTableView() const { return cellTableView_; }
    void setCellTableView(std::shared_ptr<pf::TableView> t) { cellTableView_ = std::move(t); }
    const std::optional<OBCellClass>& cellClass() const { return cellClass_; }
    void setCellClass(std::optional<OBCellClass> c) { cellClass_ = std::move(c); }
    std::int64_t cellType() const { return cellType_; }
    void setCellType(std::int64_t t) { cellType_ = t; }
    const std::any& cellModel() const { return cellModel_; }
    void setCellModel(std::any m) { cellModel_ = std::move(m); }
    std::int64_t cellTag() const { return cellTag_; }
    void setCellTag(std::int64_t t) { cellTag_ = t; }

private:
    std::shared_ptr<pf::TableView> cellTableView_;
    std::optional<OBCellClass> cellClass_;
    std::int64_t cellType_ = 0;
    std::any cellModel_;
    std::int64_t cellTag_ = 0;
};
