/*
 * Declares two table-backed views and the cell class each one fills. Both views take their rows at
 * construction and answer the table from that array, so after a setter changes the rows or the
 * selected index the table needs a reload to match. Taps leave through public std::function
 * members, which may stay empty.
 */
#pragma once
// The province column and the hospital list of the province picker, and their rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/OBView.h"
#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// A province row: the name, the column's right edge, and (when selected) a red underline
// and a marker.
class CityTableViewCell : public pf::TableViewCell {
public:
    CityTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CityTableViewCell"; }
    // Needed for each cell handed to the table, since the constructor does not hide the underline
    // or the marker.
    void showCity(const std::string& name, bool selected);
    // The accessors lend plain pointers; the cell shares ownership of the views, so callers must
    // not delete them.
    pf::Label* cityNameLabel() const { return cityNameLabel_.get(); }
    pf::ImageView* selectedImageView() const { return selectedImageView_.get(); }
    pf::View* boldLineView() const { return boldLineView_.get(); }

private:
    std::shared_ptr<pf::Label> cityNameLabel_;
    std::shared_ptr<pf::ImageView> selectedImageView_;
    std::shared_ptr<pf::View> boldLineView_, edge_;
};

// A hospital row: its name over at most two lines.
class HospTableViewCell : public pf::TableViewCell {
public:
    HospTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "HospTableViewCell"; }
    pf::Label* hospNameLabel() const { return hospNameLabel_.get(); }

private:
    std::shared_ptr<pf::Label> hospNameLabel_;
};

// The province column: exactly one province is marked; a tap marks it and reports it.
class OBCityTableView : public OBView, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    // model: ignored.
    OBCityTableView(pf::Rect frame, const std::string& model, std::vector<std::string> citySourceArray,
                    long selectedIndex);
    std::string className() const override { return "OBCityTableView"; }
    const std::shared_ptr<pf::TableView>& cityTableView() const { return cityTableView_; }
    const std::vector<std::string>& citySourceArray() const { return citySourceArray_; }
    long selectedCount() const { return selectedCount_; }
    // Changes the number only: the mark moves at the next reload and no callback runs. An index
    // outside the list marks no row.
    void setSelectedCount(long row) { selectedCount_ = row; }
    // Gets the province name on each tap, also when the row was already marked.
    std::function<void(const std::string&)> selectedCityTableViewCell;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    // The cell layout counts on 60: the right edge is drawn 60 high and the underline ends at 53.
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;

private:
    std::shared_ptr<pf::TableView> cityTableView_;
    std::vector<std::string> citySourceArray_;
    // Holds a row index, not a count.
    long selectedCount_ = 0;
};

// The hospitals of the selected province.
class OBHospTableView : public OBView, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    OBHospTableView(pf::Rect frame, const std::string& model, pf::Array hospSourceArray);
    std::string className() const override { return "OBHospTableView"; }
    const std::shared_ptr<pf::TableView>& hospTableView() const { return hospTableView_; }
    const pf::Array& hospSourceArray() const { return hospSourceArray_; }
    // Replaces the rows without touching the table; reload hospTableView() afterwards so that its
    // row count and cells match the new array.
    void setHospSourceArray(pf::Array hospitals) { hospSourceArray_ = std::move(hospitals); }
    // Passes the province on to selectedCityChangeHospTableView.
    void cityTableViewSelectedChangeHostableViewWithModel(const std::string& province);
    // Runs when a province is passed on, not on a tap in this list.
    std::function<void(const std::string&)> selectedCityChangeHospTableView;
    // Gets the tapped hospital's full entry, from which the row shows just the name.
    std::function<void(const pf::Value&)> selectedHospTableView;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    // Leaves the name label, 40 high from y 10, a margin of 10 above and below.
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;

private:
    std::shared_ptr<pf::TableView> hospTableView_;
    pf::Array hospSourceArray_;
};
