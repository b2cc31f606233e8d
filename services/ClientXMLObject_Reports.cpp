// The requests of "YHJK_BGLR.asmx" (family members, typed-in and photographed reports),
// the bundled demo archive and the version check.
#include "foundation/SignedInAccount.h"
#include "services/ClientXMLObject.h"

#include <fstream>
#include <iterator>

#include "foundation/Configuration.h"
#include "platform/core/AppHome.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/net/Http.h"
#include "services/LoginParameter.h"
#include "services/ServiceReply.h"
#include "services/ServiceStore.h"
#include "services/SoapParams.h"
#include "services/SoapReply.h"
#include "services/SoapRequest.h"

namespace {

using Text = ClientXMLObject::Text;

using namespace soap_params;

// The 13 fixed items of a typed-in report; reference values by sex (0 male, 1 female),
// written exactly as the server lists them.
struct FixedItem {
    const char* name;
    const char* unit;
    const char* maleLow;
    const char* maleHigh;
    const char* femaleLow;
    const char* femaleHigh;
};
constexpr FixedItem kFixedItems[13] = {
    {"身高", "cm", "", "", "", ""},
    {"体重", "kg", "", "", "", ""},
    {"血压收缩压", "mmHg", "90", "140", "90", "140"},
    {"血压舒张压", "mmHg", "60", "90", "60", "90"},
    {"心率", "次/分钟", "60", "100", "60", "100"},
    {"甘油三酯", "mmol/L", "0.22", "1.21", "0.22", "1.21"},
    {"总胆固醇", "mmol/L", "2.86", "5.98", "2.86", "5.98"},
    {"红细胞计数", "10^12/L", "4", "5.5", "3.5", "5.5"},
    {"血红蛋白浓度", "g/L", "120", "160", "110", "150"},
    {"尿酸", "mg/dL", "4.5", "8.2", "3.0", "6.5"},
    {"总胆红素", "umol/L", "0", "6.48", "0", "6.48"},
    {"丙氨酸氨基转移酶", "U/L", "2", "40", "2", "40"},
    {"空腹血糖", "mmol/L", "3.6", "6.1", "3.6", "6.1"},
};

std::optional<pf::Bytes> readResource(const std::string& name) {
    std::ifstream in(pf::AppHome::resources() / (name + ".xml"), std::ios::binary);
    if (!in) return std::nullopt;
    return pf::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// ---- family members and report lists ----

pf::Array& ClientXMLObject::Personal_AddMember_WithCYBH(const Text& CYBH, const Text& CYMC, const Text& HYBH,
                                                        std::int64_t CYXH, const Text& GX, const Text& GXBH,
                                                        std::int64_t CSNY, const Text& XB, const Text& OptionType) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("OperateMember");
    const XmlFragment model = el("model", el("CYBH", CYBH) + el("CYMC", CYMC) + el("HYBH", HYBH) + num("CYXH", CYXH) +
                                              el("GX", GX) + el("GXBH", GXBH) + num("CSNY", CSNY) + el("XB", XB));
    return reportRequest(54, "OperateMember", el("param", model + el("type", OptionType)), "Status", auth);
}

pf::Array& ClientXMLObject::Personal_Get_MemberList_WithHYBH(const Text& HYBH) {
    return reportRequest(57, "GetMemberList", el("param", el("HYBH", HYBH)), "Status");
}

pf::Array& ClientXMLObject::Personal_Get_Single_ReportDetialWithHYBH(const Text& HYBH, const Text& TJPH) {
    return reportRequest(58, "GetReportDetial", el("param", el("HYBH", HYBH) + el("TJPH", TJPH)), "Status");
}

std::optional<pf::Value> ClientXMLObject::Personal_Get_ReportList_WithHYBH(const Text& HYBH, const Text& CYBH,
                                                                           const Text& C_HYBH) {
    const auto data = reportListReplyWithHYBH(HYBH, CYBH, C_HYBH);
    if (!data) return std::nullopt;
    return reportListResult(*data);
}

std::optional<pf::Bytes> ClientXMLObject::reportListReplyWithHYBH(const Text& HYBH, const Text& CYBH,
                                                                  const Text& C_HYBH) {
    setRequestType(59);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetReportList");
    const auto envelope = SoapRequest::envelope(
        "GetReportList", el("param", el("HYBH", HYBH) + el("CYBH", CYBH) + el("c_HYBH", C_HYBH)), auth, true);
    if (!envelope) {
        ServiceStore::postNotification("removeNetView");
        return std::nullopt;
    }
    return soapGetDataUseSoapMessage(*envelope, "YHJK_BGLR.asmx", soapActionFor("GetReportList"),
                                     serviceBaseAddress());
}

namespace {

// The report records, any of which is left out alone when it holds characters XML cannot carry.
const std::initializer_list<std::string_view> kReportRecords = {"RepInfo", "JYDInfo", "DZBLInfo", "DA_CF_CFXX",
                                                                 "TJ_TJBG_LR"};
constexpr std::string_view kReportListPath[] = {"soap:Envelope", "soap:Body", "GetReportListResponse",
                                                "GetReportListResult"};

// GetReportListResult of a read reply, marked when records were left out.
std::optional<pf::Value> reportListResultOf(const std::optional<pf::Value>& doc, std::size_t skipped) {
    if (!doc) return std::nullopt;
    const pf::Value* body = doc->get(kReportListPath[0]);
    for (std::size_t i = 1; body && i < std::size(kReportListPath); ++i) body = body->get(kReportListPath[i]);
    if (!body) return std::nullopt;
    pf::Value out = *body;
    if (skipped > 0) ServiceReply::markRowsLeftOut(out);
    return out;
}

}  // namespace

std::optional<pf::Value> ClientXMLObject::reportListResult(const pf::Bytes& data) {
    std::size_t skipped = 0;
    const SoapReply::Names names;
    const auto doc = pf::XmlDictionary::dictionaryFromXml(data, kReportRecords, &skipped, names.get());
    return reportListResultOf(doc, skipped);
}

std::optional<pf::Value> ClientXMLObject::reportListResult(
    const pf::Bytes& data, std::span<const std::pair<std::string_view, std::string_view>> lists,
    pf::XmlRecordSink& records) {
    std::size_t skipped = 0;
    const pf::XmlRecordPlace place{kReportListPath, lists};
    const SoapReply::Names names;
    const auto doc = pf::XmlDictionary::dictionaryFromXml(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), kReportRecords, place, records,
        &skipped, names.get());
    return reportListResultOf(doc, skipped);
}

// ---- typed-in and photographed reports ----

pf::Array& ClientXMLObject::Personal_AddReport_WithHYBH(const Text& HYBH, const XmlFragment& PersonModel,
                                                        const std::optional<std::vector<Text>>& ResultArray,
                                                        int PersonSex, const Text& OperateReportType,
                                                        const Text& TJPH) {
    XmlFragment items;
    if (ResultArray) {
        const bool female = PersonSex == 1;
        for (std::size_t i = 0; i < std::size(kFixedItems); ++i) {
            const FixedItem& item = kFixedItems[i];
            const Text value = i < ResultArray->size() ? (*ResultArray)[i] : std::nullopt;
            items += el("TJ_TJBG_LR_XM", el("TJPH", TJPH) + num("XMBH", static_cast<std::int64_t>(i + 1)) +
                                             el("XMMC", item.name) + el("JGZ", value) + el("JLDW", item.unit) +
                                             el("CKXX", female ? item.femaleLow : item.maleLow) +
                                             el("CKSX", female ? item.femaleHigh : item.maleHigh) + el("TJPH", TJPH));
        }
    }
    return reportRequest(55, "OperateReport",
                         el("param", el("HYBH", HYBH) + PersonModel + el("modelList", items) +
                                         el("type", OperateReportType)),
                         "OperateReportResult");
}

pf::Array& ClientXMLObject::Personal_Add_Image_ReportWithTJPH(
    const Text& TJPH, const std::optional<std::vector<ThumbInfo>>& ImageThumbsArray, const XmlFragment& PersonModel,
    const Text& OprationImageType) {
    XmlFragment pictures;
    if (ImageThumbsArray) {
        std::int64_t position = 0;
        for (const ThumbInfo& thumb : *ImageThumbsArray) {
            pictures += el("TJ_TJBG_LR_PZ", el("TJPH", TJPH) + el("TPLJ", "") + num("XSSX", position++) +
                                                el("TPMD5", thumb.imageMD5()) + el("SC", "") + el("Upload", "") +
                                                el("Code", ""));
        }
    }
    const Text member = SignedInAccount::memberNumber();
    return reportRequest(60, "OperateImageReport",
                         el("param", el("HYBH", member) + PersonModel + el("modelList", pictures) +
                                         el("type", OprationImageType)),
                         "Status");
}

pf::Array& ClientXMLObject::Personal_Get_Single_ReportImageDetialWithHYBH(const Text& HYBH, const Text& TJPH,
                                                                        const Text& CYBH) {
    return reportRequest(61, "GetReportImageDetial",
                         el("param", el("HYBH", HYBH) + el("TJPH", TJPH) + el("CYBH", CYBH)), "Status",
                         std::nullopt, true);
}

std::optional<pf::Array> ClientXMLObject::Local_Test_Last_Image_Report() {
    const auto bytes = readResource("SampleReport3");
    if (!bytes) return std::nullopt;
    setRequestType(63);
    handleXMLParamerAndWebServiceStausUseReturnData(bytes, "Status");
    const pf::Value* rows = resultArray().empty() ? nullptr : resultArray()[0].get("modelList");
    if (const pf::Array* list = rows ? rows->array() : nullptr) return *list;
    return pf::Array{};
}

pf::Array& ClientXMLObject::Photo_Indentifation_ImageWithHYBH(const Text& HYBH, const Text& TJPH, const Text& TPMD5,
                                                              const Text& XDOrSM) {
    return reportRequest(65, "GetImageReportResults",
                         el("param", el("HYBH", HYBH) + el("TJPH", TJPH) + el("TPMD5", TPMD5) + el("XDSM", XDOrSM)),
                         "Status", std::nullopt, true);
}

pf::Array& ClientXMLObject::Photo_Set_Indentifation_Content_ImageWithHYBH(const Text& HYBH, const Text& TJPH,
                                                                          const Text& TPMD5, const Text& TPNR) {
    return reportRequest(66, "SetImageReportResults",
                         el("param", el("HYBH", HYBH) + el("TJPH", TJPH) + el("TPMD5", TPMD5) + el("TPNR", TPNR)),
                         "Status", std::nullopt, true);
}

pf::Array* ClientXMLObject::Personal_Delete_ReportWithModel(const XmlFragment& model, const Text& ReportType,
                                                            const Text& TJPH) {
    if (ReportType == "体检报告" || ReportType == "化验单") {
        const Text member = SignedInAccount::memberNumber();
        return &Personal_AddReport_WithHYBH(member, model, std::nullopt, 0, "Delete", TJPH);
    }
    if (ReportType == "图片报告") return &Personal_Add_Image_ReportWithTJPH(TJPH, std::nullopt, model, "Delete");
    return nullptr;
}

pf::Array ClientXMLObject::Local_Test_Report() {
    pf::Array out;
    setRequestType(62);
    handleXMLParamerAndWebServiceStausUseReturnData(readResource("SampleReport1"), "Status");
    if (const pf::Value* list = resultArray().empty() ? nullptr : resultArray()[0].get("ListRepTJ")) {
        if (const pf::Array* records = list->array()) {
            for (const auto& record : *records) out.push_back(record);
        }
    }
    for (const char* name : {"SampleReport2", "SampleReport3"}) {
        setRequestType(63);
        handleXMLParamerAndWebServiceStausUseReturnData(readResource(name), "Status");
        if (!resultArray().empty()) out.push_back(resultArray()[0]);
    }
    const std::pair<const char*, const char*> nodes[] = {
        {"SampleReport5", "DZBLInfo"}, {"SampleReport6", "DA_CF_CFXX"}, {"SampleReport4", "JYDInfo"}};
    for (const auto& [name, node] : nodes) {
        auto bytes = readResource(name);
        auto doc = bytes ? pf::XmlDictionary::dictionaryFromXml(*bytes) : std::nullopt;
        if (const pf::Value* value = doc ? doc->get(node) : nullptr) out.push_back(*value);
    }
    return out;
}

// ---- version check ----

pf::Array ClientXMLObject::haveNewVersion() {
    ServiceStore::postNotification("removeNetView");
    setRequestType(27);

    pf::HttpRequest req(Configuration::shared().string(ConfigKey::kUpdateHost) + "apk/iphoneyhnl.xml", "GET");
    req.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    req.timeoutSeconds = Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds);
    req.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitApi);
    auto data = pf::Http::sendSynchronousBody(req);

    // The file is a fragment without declaration or root element.
    std::optional<pf::Value> doc;
    if (data) {
        const std::string text(data->begin(), data->end());
        if (pf::Text::isValidUtf8(text)) {
            doc = pf::XmlDictionary::dictionaryFromXml("<?xml version=\"1.0\" encoding=\"utf-8\"?><rootElement>" +
                                                       text + "</rootElement>");
        }
    }
    const pf::Value* update = doc ? doc->get("rootElement") : nullptr;
    update = update ? update->get("update") : nullptr;
    // Several "update" elements: the first one is the published version.
    if (update && update->array()) update = update->at(0);

    pf::Dict reply;
    const pf::Dict* fields = update ? update->dict() : nullptr;
    reply.set("Web_Service_Status", fields && !fields->empty() ? "4" : "1");
    if (fields) {
        for (const auto& [key, value] : *fields) reply.set(key, value);
    }
    return pf::Array{pf::Value(std::move(reply))};
}
