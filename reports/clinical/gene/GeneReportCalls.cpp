/*
 * Obtains one gene report, first by parsing the cached text and, failing that, by posting the
 * row's fields to the service. Both paths go through readGeneReport, so the same shape check
 * applies to each.
 */
#include "reports/clinical/gene/GeneReportCalls.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/core/Json.h"
#include "services/HttpService.h"

namespace gene_report_calls {
namespace {

pf::Dict geneRequestFields(const GeneReportRow& row) {
    const std::string code = Configuration::shared().string(ConfigKey::kGeneVerifyCode);
    pf::Dict fields;
    fields.set("user.OrganID", pf::Value(row.YYBH));
    fields.set("user.PublishID", pf::Value(row.BGBH));
    fields.set("user.EncryptPwd", pf::Value(MyMD5::md5for32(row.BGBH + row.CXMM + code)));
    fields.set("user.VerifyCode", pf::Value(code));
    return fields;
}

}  // namespace

Loaded load(const std::optional<std::string>& cached, const GeneReportRow& row) {
    Loaded loaded;
    if (cached) {
        // Cached text that is not JSON, or is JSON without a report, falls through to the request.
        if (const auto document = pf::Json::parse(*cached)) {
            loaded.report = readGeneReport(*document);
            if (loaded.report) return loaded;
        }
    }
    if (!HttpService::connectedToNetwork()) return loaded;
    const auto reply = HttpService::requestWithURL(Configuration::shared().string(ConfigKey::kApiHost) + kPath,
                                                   geneRequestFields(row));
    if (!reply) return loaded;
    loaded.report = readGeneReport(*reply);
    // Set only on this path, so a report read from the cache is not written back to the store.
    if (loaded.report) loaded.keep = pf::Json::write(*reply);
    return loaded;
}

}  // namespace gene_report_calls
