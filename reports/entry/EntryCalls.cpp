/*
 * Turns service answers into the small records the entry screens use, filling each record's fields
 * by key through KeyValueFiller. The asynchronous calls hand the service a callback made by
 * readingInto from the caller's own and, for the template, saves and values, a reader. The
 * readSaved functions do the same work for replies fetched by blocking, which SoapReply::blocking
 * judges before map reads the fields. Server answers and bundled samples share one path,
 * typedItems and then readTypedValues, so both must have the same modelList shape.
 */
#include "reports/entry/EntryCalls.h"

#include <utility>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/ImageShareNetworkService.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace entry_calls {


namespace {

// A typed-in report's item: its number (1-13) and value.
struct TypedItem {
    std::optional<std::string> XMBH, JGZ, TJPH;
    template <class Fill>
    void fields(const Fill& fill) { fill("XMBH", XMBH); fill("JGZ", JGZ); fill("TJPH", TJPH); }
};

std::vector<TypedItem> typedItems(const pf::Value& result) {
    std::vector<TypedItem> items;
    for (const pf::Value& item : ReportTemplate::recordsOf(result.get("modelList"), "TJ_TJBG_LR_XM"))
        items.push_back(KeyValueFiller::fill<TypedItem>(item));
    return items;
}

TxtReportNetService& reports() { return TxtReportNetService::shareTxtReportNetworkService(); }

}  // namespace

std::shared_ptr<PhysicalTxtInfo> readTypedValues(const pf::Value& result) {
    auto txt = std::make_shared<PhysicalTxtInfo>();
    for (const TypedItem& item : typedItems(result)) {
        const auto number = pf::Text::integerValue(item.XMBH.value_or(""));
        // XMBH counts from 1 and setItem from 0, so item "13" goes to index 12. The range check
        // must come before the subtraction: number 0 would otherwise wrap to a huge size_t. Items
        // outside 1 to 13 are skipped, and of two items with the same number the later one is set
        // last.
        if (number >= 1 && number <= 13) txt->setItem(std::size_t(number - 1), item.JGZ.value_or(""));
    }
    return txt;
}

std::shared_ptr<PhysicalTxtInfo> sampleTypedValues(const std::string& TJPH) {
    for (const pf::Value& sample : ClientXMLObject::clientxmlObject().Local_Test_Report()) {
        const auto items = typedItems(sample);
        // The report number is taken from the first item alone, so a sample's items are expected
        // to share one TJPH. The empty check has to stand before front(), and the first matching
        // sample wins.
        if (!items.empty() && items.front().TJPH == TJPH) return readTypedValues(sample);
    }
    return nullptr;
}

std::vector<PictureRow> pictureRowsOf(const pf::Array& rows) {
    std::vector<PictureRow> out;
    out.reserve(rows.size());
    for (const pf::Value& row : rows) out.push_back(KeyValueFiller::fill<PictureRow>(row));
    return out;
}

ServiceResult<SavedReport> readSavedReport(const pf::Array& reply) {
    return SoapReply::blocking(reply, "OperateReportResult").map([](const pf::Value& result) {
        const pf::Value* fields = result.get("OperateReportResult");
        // A reply that was accepted but has no OperateReportResult still counts as a success, with
        // both numbers unset, so callers must check TJPH and CYBH before using them.
        return fields ? KeyValueFiller::fill<SavedReport>(*fields) : SavedReport{};
    });
}

ServiceResult<SavedImageReport> readSavedImageReport(const pf::Array& reply) {
    return SoapReply::blocking(reply, "Status").map([](const pf::Value& result) {
        SavedImageReport saved;
        const pf::Value* list = result.get("modelList");
        // rows is null when modelList is absent or is no list. Both uses below test it, so such a
        // reply leaves last and toUpload empty while the Status number is still read.
        const pf::Array* rows = list ? list->array() : nullptr;
        if (rows && !rows->empty()) saved.last = KeyValueFiller::fill<SavedReport>(rows->back());
        if (const pf::Value* status = result.get("Status")) saved.statusTJPH = KeyValueFiller::fill<SavedReport>(*status).TJPH;
        if (rows)
            for (PictureRow& row : pictureRowsOf(*rows))
                if (row.Upload == "Y") saved.toUpload.push_back(std::move(row));
        return saved;
    });
}

void reportTemplate(const Text& HYBH, const Text& version, ServiceCallback<ReportTemplate> done) {
    reports().GetReportRecdTempleteWithHYBH(HYBH, version, readingInto(std::move(done), ReportTemplate::fromResult));
}

void saveTypedReport(const Text& HYBH, const XmlFragment& model, const XmlFragment& items, const Text& kind,
                     ServiceCallback<SavedReport> done) {
    // The fields are read directly from the value handed to the callback, whereas readSavedReport
    // first has to step into OperateReportResult.
    reports().OperateReportWithHYBH(HYBH, model, items, kind, readingInto(std::move(done), [](const pf::Value& result) {
        return KeyValueFiller::fill<SavedReport>(result);
    }));
}

void typedValues(const Text& HYBH, const Text& TJPH, ServiceCallback<std::shared_ptr<PhysicalTxtInfo>> done) {
    reports().getTxtReportDeatailWithHYBH(HYBH, TJPH, readingInto(std::move(done), readTypedValues));
}

void shareLink(const pf::Value& params, ServiceCallback<std::string> done) {
    ImageShareNetworkService::shareNetworkService().shareLink(params, "ImageLink", std::move(done));
}

}  // namespace entry_calls
