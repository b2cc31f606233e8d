// Row descriptions of the list screens make, reuse and size the cells of their class.
#include <gtest/gtest.h>

#include "screens/CellModel.h"
#include "screens/OBBannersCell.h"
#include "tests/support/UiDriver.h"

namespace {

// A cell that declares only a fixed height.
class FixedHeightCell : public OBTableViewCell {
public:
    using OBTableViewCell::OBTableViewCell;
    // The reuse and cell tests read this name back, so it has to match the string they compare
    // with.
    std::string className() const override { return "FixedHeightCell"; }
    static double viewHeight() { return 52; }
    void setCellModel(const std::any& model) override {
        // Only a string model changes the label. For any other type the cast yields null and the
        // text stays as it was.
        if (auto* text = OBModel::as<std::string>(model)) textLabel()->setText(*text);
    }
};

// A cell whose height follows its model (a number of lines).
class LinesCell : public OBTableViewCell {
public:
    using OBTableViewCell::OBTableViewCell;
    std::string className() const override { return "LinesCell"; }
    static double viewHeightModel(const std::any& model) {
        auto* lines = OBModel::as<int>(model);
        // A model that is not an int counts as one line, 20 points. The model 3 in the height
        // table gives 20 * 3 = 60.
        return lines ? 20.0 * *lines : 20.0;
    }
};

// A plain platform cell: not of the family.
class ForeignCell : public pf::TableViewCell {
public:
    using pf::TableViewCell::TableViewCell;
};

class CellModelTest : public pf::test::AppTest {
protected:
    std::shared_ptr<pf::TableView> table = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 480));
    // The table is attached here because a model without one gives no cell. A nullopt class is
    // passed on as it is, which the empty-row cases depend on.
    std::shared_ptr<CellModel> row(std::optional<OBCellClass> cls, std::any model) {
        auto r = CellModel::tableCellModelWithClass(std::move(cls), std::move(model));
        r->setCellTableView(table);
        return r;
    }
};

TEST_F(CellModelTest, HeightsComeFromTheCellClass) {
    const struct {
        const char* what;
        std::optional<OBCellClass> cls;
        std::any model;
        double height;
    } cases[] = {
        {"fixed height only", OBCellClass::of<FixedHeightCell>(), std::string("x"), 52},
        {"height by model", OBCellClass::of<LinesCell>(), 3, 60},
        {"banner, no model", OBCellClass::of<OBBannersCell>(), std::any(), 170},
        {"banner, any model", OBCellClass::of<OBBannersCell>(), 7, 170},
        {"base cell", OBCellClass::of<OBTableViewCell>(), std::any(), 0},
        {"no class", std::nullopt, std::any(), 0},
        {"outside the family", OBCellClass::of<ForeignCell>("ForeignCell"), std::any(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(row(c.cls, c.model)->cellHeight(), c.height) << c.what;
}

TEST_F(CellModelTest, CellsOfOneClassShareAReuseIdentifierAndBannersAreNeverReused) {
    auto a = row(OBCellClass::of<FixedHeightCell>(), std::string("first"));
    auto b = row(OBCellClass::of<FixedHeightCell>(), std::string("second"));
    EXPECT_EQ(a->reuseIdentifier(), b->reuseIdentifier());
    // rfind with start 0 can match only at the front, so 0u means the identifier begins with
    // "cell".
    EXPECT_EQ(a->reuseIdentifier().rfind("cell", 0), 0u);
    EXPECT_NE(a->reuseIdentifier(), row(OBCellClass::of<LinesCell>(), 1)->reuseIdentifier());

    auto banner = row(OBCellClass::of<OBBannersCell>(), std::string("b"));
    // Both calls go to the same model, so two different pointers prove that a new cell was made
    // each time.
    auto c1 = banner->cell(), c2 = banner->cell();
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c1->reuseIdentifier(), "");
    EXPECT_EQ(OBModel::as<std::string>(c1->model())->c_str(), std::string("b"));

    auto cell = a->cell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->className(), "FixedHeightCell");
    // The text can only have come through setCellModel, so cell() must hand the model over before
    // it returns.
    EXPECT_EQ(cell->textLabel()->text(), "first");
}

TEST_F(CellModelTest, NoCellWithoutTableClassOrFamily) {
    // This goes round row(), which would attach a table. The class itself is valid, so the missing
    // table alone explains the null.
    auto noTable = CellModel::tableCellModelWithClass(OBCellClass::of<FixedHeightCell>(), std::any());
    EXPECT_EQ(noTable->cell(), nullptr);
    auto empty = row(std::nullopt, std::string("x"));
    EXPECT_EQ(empty->cell(), nullptr);
    // Without a class the model is dropped too: "x" was passed in, yet cellModel() holds nothing.
    EXPECT_FALSE(empty->cellModel().has_value());
    EXPECT_EQ(row(OBCellClass::of<ForeignCell>("ForeignCell"), std::any())->cell(), nullptr);
}

}  // namespace
