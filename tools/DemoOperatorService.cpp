#include "tools/DemoOperatorService.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Configuration.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/DemoData.h"
#include "tools/DeviceDemoReplies.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/CentreDemoReplies.h"
#include "tools/MembersDemoReplies.h"
#include "tools/CircleDemoReplies.h"
#include "tools/TopicDemoReplies.h"
#include "tools/DietDemoReplies.h"
#include "tools/DietDetailDemoReplies.h"
#include "tools/FoodSearchDemoReplies.h"
#include "tools/DoctorPageDemoReplies.h"
#include "tools/ConsultedDoctorsDemoReplies.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/MyConsultDemoReplies.h"
#include "tools/ChatDemoReplies.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/ClinicalDemoReplies.h"
#include "tools/GeneDemoReplies.h"
#include "tools/EntryDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/OwnConsultDemoReplies.h"
#include "tools/PhotoDemoReplies.h"
#include "tools/ExamSportFoodDemoReplies.h"
#include "tools/ReadingDemoReplies.h"
#include "tools/NewsDemoReplies.h"
#include "tools/ShopDemoReplies.h"
#include "tools/WalletDemoReplies.h"
#include "tools/PersonalDemoReplies.h"
#include "tools/FavouritesDemoReplies.h"
#include "tools/FamilyDemoReplies.h"
#include "tools/FeedbackDemoReplies.h"

namespace ops = operator_replies;

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

Answer reply(const char* type, std::string body) { return {200, type, std::move(body), {}, 0}; }
Answer xml(std::string body) { return reply("text/xml; charset=utf-8", std::move(body)); }
Answer json(std::string body) { return reply("application/json", std::move(body)); }

std::string field(const Request& r, const char* name) { return DemoReadings::requestField(r.bodyText(), name); }

// The sample report list of a member, when the catalogue holds one. The member number
// comes from the request, so it is only looked up among the catalogue's parts.
std::optional<std::string> demoReportList(const std::string& member) {
    if (member.empty()) return std::nullopt;
    for (const auto& entry : ops::catalogue().entries())
        if (entry.kind == pf::test::ReplyCatalogue::Kind::Part && entry.name == "report-list-" + member) return entry.body;
    return std::nullopt;
}

// ---- what the demo account's services hold ----

// The demo services' messages, by what they tell.
std::string serviceMessage(const char* which) { return demo_data::text(demo_data::part("service-messages"), which); }

// The holder's 2016 exam report as the report finders return it.
std::string foundReport() { return ops::catalogue().part("found-report"); }

// A list the catalogue's part (an empty list element) stands for.
std::string emptyList(const std::string& method, const char* part) {
    return ops::soap(method, ops::status(0, serviceMessage("found")) + ops::catalogue().part(part));
}

using Maker = std::function<std::string(const Request&)>;

// The web methods the demo service answers, by name (the last part of the SOAP action).
const std::map<std::string, Maker>& soapMethods() {
    auto devices = [](const char* method) {
        return Maker([=](const Request& r) { return device_demo::answer(method, r.bodyText()).value_or(""); });
    };
    // Registration of any number not registered yet, under the name and password sent in
    // nameField and passwordField; the accounts are kept in the home (tools/PersonalDemoReplies.h).
    auto registration = [](const char* method, const char* nameField, const char* passwordField) {
        return Maker([=](const Request& r) { return personal_demo::registerAccount(r, method, nameField, passwordField); });
    };
    // The 衡豆 account's methods that read the request (tools/WalletDemoReplies.h).
    auto wallet = [](const char* method) {
        return Maker([=](const Request& r) { return wallet_demo::soap(method, r).value_or(""); });
    };
    auto feedback = [](const char* method) {
        return Maker([=](const Request& r) { return feedback_demo::soap(method, r).value_or(""); });
    };
    static const std::map<std::string, Maker> all = {
        // Accounts and codes ("Consultant.asmx", "Authentication.asmx").
        {"ConsultantLogin",
         [](const Request& r) {
             const std::string mobile = field(r, "SJHM"), password = field(r, "HYMM");
             std::optional<std::string> fields;
             if (personal_demo::signsIn(mobile, password)) fields = personal_demo::accountFields();
             else fields = personal_demo::registeredSignIn(mobile, password);
             if (!fields) return ops::signInRefused(serviceMessage("signInRefused"));
             return ops::soap("ConsultantLogin", ops::status(0, ops::accountMessage("signedIn")) + *fields);
         }},
        {"IsRegisterByMobile", [](const Request& r) { return ops::registered(personal_demo::isRegistered(field(r, "SJHM"))); }},
        {"ConsultantRegV2", registration("ConsultantRegV2", "XM", "MM")},
        {"ConsultantRegV3", registration("ConsultantRegV3", "HYXM", "HYMM")},
        {"ResetPassword",
         [](const Request& r) {
             const auto fields = personal_demo::resetPassword(field(r, "SJHM"), field(r, "NewPwd"));
             if (!fields) return ops::refused("ResetPassword", serviceMessage("mobileUnknown"));
             return ops::soap("ResetPassword", ops::status(0, serviceMessage("passwordReset")) + *fields);
         }},
        {"UpdateConsultorBaseInfo", personal_demo::updateBaseInfo},
        {"GetAccountRecord", wallet("GetAccountRecord")},
        {"MemberUseRegCode", wallet("MemberUseRegCode")},
        {"GetADList", wallet("GetADList")},
        // The member's feedback and the operator's replies (tools/FeedbackDemoReplies.h).
        {"GetUserfeedback", feedback("GetUserfeedback")},
        {"CommitUserFeedback", feedback("CommitUserFeedback")},
        // Consultations and doctors ("Consultant.asmx", "Doctor.asmx").
        {"MemberConsulte", [](const Request& r) { return doctor_page_demo::memberConsulte(field(r, "YSBH")); }},
        {"DoDudozi", consulted_demo::doDudozi},
        {"MyDoDudozi", [](const Request& r) { return favourites_demo::answer(r).value_or(Answer{}).body; }},
        {"MyConsultedDoctor", consulted_demo::myConsultedDoctor},
        {"GetDoctorDetailInfo", consulted_demo::doctorDetail},
        {"GetDoctorWorkTime", consulted_demo::workTime},
        {"ViewReadReviews", consulted_demo::reviews},
        {"GetPicList", wallet("GetPicList")},
        // Hospitals and hospital reports ("YHJK.ASMX", the gene and lab-sheet services).
        {"QueryRepByMobile",
         [](const Request& r) {
             if (auto gene = clinical_demo::answer(r)) return gene->body;
             // The exam service finds the holder's report by his name (sent URL-encoded); there
             // is no gene report.
             const std::string body = r.bodyText();
             const std::string holderName = DemoReadings::requestField(ops::accountFields(), "XM");
             const bool holder = body.find(holderName) != std::string::npos ||
                                 body.find(pf::Text::percentEscape(holderName)) != std::string::npos;
             const bool found = holder && !r.path.ends_with("YHJK_JYBG.asmx");
             return ops::soap("QueryRepByMobile", ops::status(0, serviceMessage("found")) +
                                                      ops::catalogue().part(found ? "found-report" : "no-reports"));
         }},
        {"QueryRepByPWD",
         [](const Request& r) {
             if (auto gene = clinical_demo::answer(r)) return gene->body;
             const bool right = r.bodyText().find("TJ2016050301") != std::string::npos &&
                                r.bodyText().find("839201") != std::string::npos;
             if (!right) return ops::refused("QueryRepByPWD", serviceMessage("reportRefused"));
             return ops::soap("QueryRepByPWD", ops::status(0, serviceMessage("found")) + foundReport());
         }},
        {"QueryJYDByPWD", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"QueryJYDByMobile", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"QueryJYDDetail", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        // Medical records (tools/ClinicalDemoReplies.h).
        {"QueryDZBLByPWD", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"QueryDZBLItems", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"GetCFDetail", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"QueryBLList", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        {"GetCFListByCXZH", [](const Request& r) { return clinical_demo::answer(r).value_or(Answer{}).body; }},
        // Family members and typed-in reports ("YHJK_BGLR.asmx").
        {"GetMemberList", family_demo::memberList},
        {"GetReportList",
         [](const Request& r) {
             const std::string member = field(r, "CYBH");
             // The holder's archive, the other members' sample replies among the resources,
             // else none; every member's with the reports he typed in and photographed.
             std::string list = member == "1001" ? clinical_demo::withClinicalRows(ops::holderReports())
                                : demoReportList(member).value_or(ops::soap("GetReportList", ops::status(0, serviceMessage("found"))));
             return photo_demo::withPhotoReports(member, entry_demo::withTypedReports(member, std::move(list)));
         }},
        // The family members are kept in the home (tools/FamilyDemoReplies.h).
        {"OperateMember", family_demo::operateMember},
        // Typed-in reports are kept in the home (tools/EntryDemoReplies.h).
        {"OperateReport",
         [](const Request& r) {
             if (auto saved = entry_demo::answer(r)) return saved->body;
             return ops::refused("OperateReport", serviceMessage("badRequest"));
         }},
        // Photographed reports and their pictures are kept in the home (tools/PhotoDemoReplies.h).
        {"OperateImageReport", [](const Request& r) { return photo_demo::answer(r).value_or(Answer{}).body; }},
        {"GetReportImageDetial", [](const Request& r) { return photo_demo::answer(r).value_or(Answer{}).body; }},
        {"GetImageReportResults", [](const Request& r) { return photo_demo::answer(r).value_or(Answer{}).body; }},
        {"SetImageReportResults", [](const Request& r) { return photo_demo::answer(r).value_or(Answer{}).body; }},
        {"GetReportDetial",
         [](const Request& r) {
             // The saved and the typed-in demo reports' items; other reports have none.
             if (auto items = entry_demo::answer(r)) return items->body;
             if (auto items = reading_demo::answer(r)) return items->body;
             return emptyList("GetReportDetial", "no-models");
         }},
        // Measuring devices ("WLWInterface.asmx"; the readings themselves come from DemoReadings).
        {"GetHY_BindList", devices("GetHY_BindList")},
        {"HY_BindSn", devices("HY_BindSn")},
        {"HY_UnBindSn", devices("HY_UnBindSn")},
        {"GetBDAJBySN", devices("GetBDAJBySN")},
    };
    return all;
}

// The readings' web methods, answered by DemoReadings.
const char* const kReadingMethods[] = {"XT_GetList", "XY_GetList", "XT_AddOrUpdate", "XY_AddOrUpdate"};

struct JsonRoute {
    const char* path;  // below the host, without the leading "/"
    std::function<std::string(const Request&)> body;
    bool folder = false;  // answers every path below this one
};

// The JSON resources of the API host the demo service answers.
const std::vector<JsonRoute>& jsonRoutes() {
    auto news = [](const Request& r) { return news_demo::answer(r).value_or(Answer{}).body; };
    static const std::vector<JsonRoute> all = {
        // The news, the latest messages of the report home (asked as ".../List/?query") and the
        // health tips (tools/NewsDemoReplies.h).
        {"MobilePush/List", news},
        {"apiGene/History/HistoryList", news},
        {"api/News/Enjoy", news},
        {"apiGene/News/Category", news},
        {"apiGene/News/View", news},
        {"apiGene/News/ZXDZ", news},
        {"apiGene/News/Favorite/InforCollectList",
         [](const Request& r) { return favourites_demo::answer(r).value_or(Answer{}).body; }},
        // The consultation lists of the enciphered web API; type 26 is the report home's
        // doctor strip.
        {"InterFace/WebService/WebApi.aspx",
         [](const Request& r) {
             if (auto chat = chat_demo::webApi(r)) return *chat;
             if (auto page = doctor_page_demo::webApi(r)) return *page;
             if (auto mine = my_consult_demo::webApi(r)) return own_consult_demo::withOwnQuestions(r, *mine);
             if (r.queryItem("type") == "26") return ops::coverDoctors();
             std::string answer = consultation_demo::webApi(r);
             own_consult_demo::keepAfter(r);  // the member's free consultations stay in the home
             return answer;
         }},
        // The platform sign-in and its binding to a mobile number (tools/PersonalDemoReplies.h).
        {"InterFace/WebService/Api.aspx", personal_demo::socialAccount},
        {"apiGene/News/InforCollect", [](const Request& r) { return encyclopedia_demo::collect(r); }},
        {"apiGene/News/InforCollectList", [](const Request& r) { return encyclopedia_demo::collectList(r); }},
        {"api/Sick/SickChangedList", [](const Request& r) { return exam_sport_food_demo::abnormalityChanges(r); }},
        {"api/Sick/SickDetail", [](const Request& r) { return exam_sport_food_demo::sickDetail(r); }},
        {"Sick/TJXMList", [](const Request& r) { return exam_sport_food_demo::examItemList(r); }},
        {"api/Sick/SickList", [](const Request& r) { return exam_sport_food_demo::abnormalityList(r); }},
        {"api/Sick/TJXMChangedList", [](const Request& r) { return exam_sport_food_demo::examChanges(r); }},
        {"api/Sick/TJXMCategory", [](const Request& r) { return exam_sport_food_demo::examCategories(r); }},
        {"api/Sick/SickCategory", [](const Request& r) { return exam_sport_food_demo::abnormalityCategories(r); }},
        // The partner medical-record system (tools/ClinicalDemoReplies.h).
        {"API/DZBLInfo", [](const Request& r) { return clinical_demo::partner(r, "DZBLInfo"); }},
        {"API/DA_CF_CFXX", [](const Request& r) { return clinical_demo::partner(r, "DA_CF_CFXX"); }},
        {"API//DA_CF_YPXX", [](const Request& r) { return clinical_demo::partner(r, "DA_CF_YPXX"); }},
        // Gene-test reports (tools/GeneDemoReplies.h).
        {gene_demo::kPath, [](const Request& r) { return gene_demo::answer(r); }},
        // A shared picture, posted as "apiGene/News/" followed by the kind of share.
        {"apiGene/News", [](const Request&) { return ops::catalogue().part("shared"); },
         true},
    };
    return all;
}

using pf::test::OperatorStub;
using pf::test::ReplyCatalogue;

// What answers a JSON path: a computed route of its own, else the catalogue's reply, else a
// route answering a whole folder.
struct JsonAnswer {
    const JsonRoute* route = nullptr;
    const ReplyCatalogue::Entry* fixed = nullptr;
    std::string name() const { return route ? route->path : fixed ? fixed->name : std::string(); }
};

JsonAnswer jsonAnswerFor(const std::string& path) {
    const std::string p = OperatorStub::trimmedPath(path);
    for (const JsonRoute& route : jsonRoutes())
        if (!route.folder && (p == route.path || p.ends_with(std::string("/") + route.path))) return {&route, nullptr};
    if (const ReplyCatalogue::Entry* fixed = ReplyCatalogue::shared().jsonForTrimmed(p)) return {nullptr, fixed};
    for (const JsonRoute& route : jsonRoutes())
        if (route.folder && p.find(std::string(route.path) + "/") != std::string::npos) return {&route, nullptr};
    return {};
}

}  // namespace

DemoOperatorService::DemoOperatorService() {
    entry_demo::restore();  // the typed and photographed reports this home keeps
    photo_demo::restore();
    family_demo::restore();  // the family members and collections this home keeps
    encyclopedia_demo::restoreCollections();
    diet_detail_demo::restoreKept();
    news_demo::restoreChoices();
    personal_demo::restoreProfile();
    own_consult_demo::restore();  // the member's free consultations
    doctor_page_demo::restore();  // the doctors the member follows
    topic_demo::reset();
    circle_demo::restore();  // the member's circles, votes and topics
    centre_demo::restore();  // his signature, profile and sign-in points
    members_demo::reset();
    picture_consult_demo::stockAlbum();
    // Every request goes to the catalogue, through the failures asked for.
    stub_.setFallback([this](const Request& r) {
        auto answer = answerWithFailures(r);
        if (answer) answer->delaySeconds += holdBack_;
        return answer;
    });
}

DemoOperatorService::~DemoOperatorService() = default;

void DemoOperatorService::configure() const { configureAt(stub_.server().port()); }

void DemoOperatorService::configureAt(int port) {
    auto& c = Configuration::shared();
    pf::test::pointServicesAt(port, ops::kSoapNamespace);
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    c.set(ConfigKey::kUpdateHost, base);
    c.set(ConfigKey::kEmrPartnerBase, base + "API/");
    c.set(ConfigKey::kPayHost, base);
    c.set(ConfigKey::kWebPayHost, base);
    c.set(ConfigKey::kHelpSiteHost, base);
}

std::string DemoOperatorService::methodOf(const Request& r) {
    if (r.header("SOAPAction")) return pf::test::OperatorStub::methodOf(r);
    // A resource of its own route or of the catalogue goes by that name; one of a folder's
    // paths by its own, so that failing it fails no other path of the folder.
    if (const JsonAnswer found = jsonAnswerFor(r.path); found.fixed || (found.route && !found.route->folder))
        return found.name();
    return OperatorStub::trimmedPath(r.path);
}

bool DemoOperatorService::answersMethod(const std::string& name) {
    if (soapMethods().count(name) || ReplyCatalogue::shared().soap(name) || encyclopedia_demo::answers(name))
        return true;
    // The community server's endpoints, by their path ("yhHomeServer/zero/getWoDeQuanZi_Cricle.do").
    if (community_demo::isCommunityPath("/" + name)) return true;
    for (const char* m : kReadingMethods)
        if (name == m) return true;
    return !jsonAnswerFor(name).name().empty() || wallet_demo::isOrderPath(name);
}

std::optional<std::string> DemoOperatorService::requestNameOf(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A web method goes by its name.
    if (name.find('/') == std::string::npos) return answersMethod(name) ? std::optional<std::string>(name) : std::nullopt;
    // A path by the name its requests go by, when the catalogue or the code that reads the
    // request answers it.
    Request r;
    r.method = "GET";
    r.path = "/" + name;
    r.target = r.path;
    if (answersMethod(name) || answer(r)) return methodOf(r);
    // A path only a sent body reaches (a picture uploaded to its report's place).
    Request sent = r;
    sent.method = "POST";
    if (!answer(sent)) return std::nullopt;
    return methodOf(sent);
}

std::optional<Answer> DemoOperatorService::answer(const Request& r) {
    if (auto photo = photo_demo::answer(r)) return photo;
    if (auto typed = entry_demo::answer(r)) return typed;
    if (auto favourites = favourites_demo::answer(r)) return favourites;
    // The report's own items first, then every item of the encyclopedia.
    if (auto reading = reading_demo::answer(r)) return reading;
    if (auto item = exam_sport_food_demo::examItemDetail(r)) return item;
    if (auto encyclopedia = encyclopedia_demo::answer(r)) return encyclopedia;
    if (auto search = food_search_demo::answer(r)) return search;
    if (auto diet = diet_demo::answer(r)) return diet;
    if (auto news = news_demo::answer(r)) return news;
    if (auto personal = personal_demo::answer(r)) return personal;
    if (r.path.ends_with("/apk/iphoneyhnl.xml")) return reply("text/xml", ops::versionFile());
    if (auto picture = consultation_demo::portrait(r)) return picture;
    if (auto page = my_consult_demo::activity(r)) return page;
    if (auto picture = chat_demo::picture(r)) return picture;
    if (auto centre = centre_demo::answer(r)) return centre;
    if (auto members = members_demo::answer(r)) return members;
    if (auto wallet = wallet_demo::answer(r)) return wallet;
    if (auto circles = circle_demo::answer(r)) return circles;
    if (auto community = community_demo::answer(r)) return community;
    if (auto shop = shop_demo::answer(r)) return shop;
    if (r.header("SOAPAction")) {
        const std::string method = OperatorStub::methodOf(r);
        if (r.path.ends_with("WLWInterface.asmx")) {
            if (auto readings = DemoReadings::answer(method, r.bodyText())) return xml(*readings);
        }
        if (auto found = soapMethods().find(method); found != soapMethods().end()) return xml(found->second(r));
        if (const std::string* fixed = ReplyCatalogue::shared().soap(method)) return xml(*fixed);
        return std::nullopt;
    }
    const JsonAnswer found = jsonAnswerFor(r.path);
    if (found.route) return json(found.route->body(r));
    if (found.fixed) return json(found.fixed->body);
    return std::nullopt;
}

namespace {

// The kinds by their words in the runner's "fail" command.
constexpr std::pair<DemoOperatorService::Failure, const char*> kFailureWords[] = {
    {DemoOperatorService::Failure::NoAnswer, "--no-answer"},
    {DemoOperatorService::Failure::Refusal, "--refused"},
    {DemoOperatorService::Failure::OrdinaryRefusal, "--refused-ordinary"},
    {DemoOperatorService::Failure::SilentRefusal, "--refused-silently"},
    {DemoOperatorService::Failure::SignInLost, "--signed-out"},
    {DemoOperatorService::Failure::EmptyBody, "--empty"},
    {DemoOperatorService::Failure::NullBody, "--null"},
    {DemoOperatorService::Failure::Unparseable, "--garbled"},
};

// A web method's refusal with ReturnSuccess -1 (or `returnSuccess`), the message (if any) in
// both places the services put it.
std::string soapRefusal(const std::string& method, const std::optional<std::string>& message, int returnSuccess) {
    if (!message) return ops::soap(method, ops::catalogue().part("silent-refusal"));
    if (returnSuccess == -1) return ops::refused(method, *message);
    return ops::soap(method, pf::test::returnFields(returnSuccess, *message) + ops::status(returnSuccess, *message));
}

// A text as XML character data.
std::string xmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A web service's refusal where its replies carry no verdict: the SOAP Fault an ASP.NET
// service sends, with the words (if any) as its fault string.
Answer soapFault(const std::optional<std::string>& message) {
    return Answer{500, "text/xml; charset=utf-8",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                  "<faultcode>soap:Server</faultcode><faultstring>" +
                      xmlText(message.value_or("")) + "</faultstring><detail /></soap:Fault></soap:Body></soap:Envelope>",
                  {},
                  0};
}

// The answer of a web method without a verdict with each part of its result emptied
// (`<ZZBKList><BK_ZZBK>…</BK_ZZBK></ZZBKList>` becomes `<ZZBKList />`): what such a service
// sends when it finds nothing. An answer it cannot read leaves an empty result.
std::string emptiedResult(const std::string& method, const std::string& whole) {
    struct Parts : pf::XmlParserDelegate {
        std::string result, parts;
        int depth = 0, resultDepth = -1;
        void didStartElement(pf::XmlParser&, const std::string& name, const std::string&, const std::string&,
                             const pf::Dict&) override {
            ++depth;
            if (resultDepth < 0 && name == result) resultDepth = depth;
            else if (resultDepth > 0 && depth == resultDepth + 1) parts += "<" + name + " />";
        }
        void didEndElement(pf::XmlParser&, const std::string&, const std::string&, const std::string&) override {
            if (depth-- == resultDepth) resultDepth = 0;  // the result's parts are all read
        }
    } reader;
    reader.result = method + "Result";
    pf::XmlParser parser;
    parser.setShouldProcessNamespaces(true);
    parser.setDelegate(&reader);
    if (!parser.parse(whole)) return ops::soap(method, "");
    return ops::soap(method, reader.parts);
}

// The JSON APIs' refusal: "success" false with the words in "error"; the lost sign-in keeps
// its ReturnSuccess -1 with the words.
std::string jsonRefusal(const std::optional<std::string>& message, bool signInLost) {
    pf::Dict fields{{"success", pf::Value(false)}};
    if (signInLost) fields.set("ReturnSuccess", pf::Value(-1));
    if (message) {
        fields.set("error", pf::Value(*message));
        if (signInLost) fields.set("ReturnMsg", pf::Value(*message));
    }
    return pf::Json::write(pf::Value(std::move(fields)));
}

// The community server's refusal: "result" other than "success", its words in "message" and,
// as its own refusals write them ("请先设置用户昵称"), in "result" too; without words "result"
// is empty.
std::string communityRefusal(const std::optional<std::string>& message) {
    pf::Dict fields{{"result", pf::Value(message.value_or(""))}};
    if (message) fields.set("message", pf::Value(*message));
    return pf::Json::write(pf::Value(std::move(fields)));
}

// The pay server's refusal of a phone-card query: "is_success" F, its words in "content".
std::string phoneCardRefusal(const std::optional<std::string>& message) {
    return "<result><is_success>F</is_success><content>" + xmlText(message.value_or("")) + "</content></result>";
}

// The web methods whose replies carry no verdict, by name, as requests came for them: the
// encyclopedia service's (whatever their name) and the diet service's lists, the collected
// foods among them.
std::mutex& noVerdictMutex() {
    static std::mutex m;
    return m;
}
std::set<std::string>& noVerdictMethods() {
    static std::set<std::string> names = {"GetCXLBList",      "GetFLList",       "GetSWXXList",   "GetCXGJZList",
                                          "GetFLListByGJZ",   "GetSWXXListByGJZ", "GetFLDetailList", "GetSCXXDetail",
                                          "GetSYJLList",      "GetSCSWXXList"};
    return names;
}
constexpr const char* kEncyclopediaService = "BK_XXCX.asmx";
constexpr const char* kPhoneCardPath = "InterFace/kq99bill/czk/SendEx.aspx";

// Whether the request's replies carry no verdict; an encyclopedia request's name is kept.
bool carriesNoVerdict(const Request& r, const std::string& method) {
    if (!r.header("SOAPAction")) return false;
    std::lock_guard lock(noVerdictMutex());
    if (r.path.find(kEncyclopediaService) != std::string::npos) noVerdictMethods().insert(method);
    return noVerdictMethods().count(method) > 0;
}

}  // namespace

DemoOperatorService::Form DemoOperatorService::formOf(const std::string& name) {
    if (community_demo::isCommunityPath("/" + name)) return Form::Community;
    if (name == kPhoneCardPath) return Form::PhoneCard;
    {
        std::lock_guard lock(noVerdictMutex());
        if (noVerdictMethods().count(name)) return Form::NoVerdict;
    }
    if (name.find('/') != std::string::npos) return Form::JsonApi;
    return Form::OperatorMethod;
}

const char* DemoOperatorService::failureWord(Failure kind) {
    for (const auto& [k, word] : kFailureWords)
        if (k == kind) return word;
    return "";
}

std::optional<DemoOperatorService::Failure> DemoOperatorService::failureNamed(const std::string& word) {
    for (const auto& [kind, w] : kFailureWords)
        if (word == w) return kind;
    return std::nullopt;
}

void DemoOperatorService::failNext(const std::string& method, std::optional<std::string> message) {
    if (message) failNext(method, Failure::Refusal, *message);
    else failNext(method, Failure::NoAnswer);
}

void DemoOperatorService::failNext(const std::string& method, Failure kind, const std::string& message) {
    plan(method, kind, message, false);
}

void DemoOperatorService::failEvery(const std::string& method, Failure kind, const std::string& message) {
    plan(method, kind, message, true);
}

void DemoOperatorService::plan(const std::string& method, Failure kind, const std::string& message, bool every) {
    std::lock_guard lock(mutex_);
    failures_[method] = {kind, kind == Failure::SignInLost ? serviceMessage("signInLost") : message, every};
}

void DemoOperatorService::clearFailures() {
    std::lock_guard lock(mutex_);
    failures_.clear();
}

std::vector<std::string> DemoOperatorService::takeAnsweredTexts() {
    std::lock_guard lock(mutex_);
    return std::exchange(answeredTexts_, {});
}

void DemoOperatorService::whenFailureMet(std::function<void()> onMainLoop) {
    std::lock_guard lock(mutex_);
    whenMet_ = std::move(onMainLoop);
}

bool DemoOperatorService::failurePending(const std::string& method) {
    std::lock_guard lock(mutex_);
    const auto it = failures_.find(method);
    return it != failures_.end() && !it->second.met;
}

std::vector<std::string> DemoOperatorService::methodsSince(std::size_t count) const {
    std::vector<std::string> names;
    const auto requests = stub_.server().requests();
    for (std::size_t i = count; i < requests.size(); ++i) names.push_back(methodOf(requests[i]));
    return names;
}

std::optional<Answer> DemoOperatorService::answerWithFailures(const Request& r) {
    const std::string method = methodOf(r);
    std::optional<PlannedFailure> failure;
    {
        std::lock_guard lock(mutex_);
        if (auto it = failures_.find(method); it != failures_.end()) {
            failure = it->second;
            if (!it->second.met && whenMet_) pf::RunLoop::main().post(whenMet_);
            if (it->second.every) it->second.met = true;
            else failures_.erase(it);
        }
    }
    if (!failure) {
        carriesNoVerdict(r, method);
        auto given = answer(r);
        if (given && (pf::Text::contains(given->contentType, "xml") || pf::Text::contains(given->contentType, "json"))) {
            std::lock_guard lock(mutex_);
            // Kept for whoever asks (the crawl, after each command); a run nobody asks keeps
            // only the latest.
            if (answeredTexts_.size() >= kAnsweredTextsKept) answeredTexts_.erase(answeredTexts_.begin());
            answeredTexts_.push_back(given->body);
        }
        return given;
    }
    const bool soap = r.header("SOAPAction").has_value();
    const bool noVerdict = carriesNoVerdict(r, method);
    // The answer the request would have had gives the content type the service sends.
    const std::string type = soap ? "text/xml; charset=utf-8" : "application/json";
    switch (failure->kind) {
    case Failure::NoAnswer:
        // A lost connection's: an answer the client cannot read.
        return Answer{503, "text/plain", "service unavailable", {}, 0};
    case Failure::Refusal:
    case Failure::OrdinaryRefusal:
    case Failure::SilentRefusal:
    case Failure::SignInLost: {
        const std::optional<std::string> message =
            failure->kind == Failure::SilentRefusal ? std::nullopt : std::optional<std::string>(failure->message);
        // Each server refuses in its own form.
        if (auto refused = wallet_demo::orderRefusal(method, message.value_or(""))) return refused;
        if (method == kPhoneCardPath) return xml(phoneCardRefusal(message));
        if (noVerdict) return soapFault(message);
        const int returnSuccess = failure->kind == Failure::OrdinaryRefusal ? 1 : -1;
        if (soap) return xml(soapRefusal(method, message, returnSuccess));
        if (auto community = community_demo::writtenAsServer(r, communityRefusal(message))) return community;
        return json(jsonRefusal(message, failure->kind == Failure::SignInLost));
    }
    case Failure::EmptyBody:
        // A service without a verdict that found nothing sends its result's parts empty.
        if (noVerdict) {
            const auto whole = answer(r);
            return xml(emptiedResult(method, whole ? whole->body : ""));
        }
        return reply(type.c_str(), "");
    case Failure::NullBody: return soap ? xml(ops::soap(method, "")) : json("null");
    case Failure::Unparseable:
        if (soap) {
            const std::string whole = ops::soap(method, ops::status(0, serviceMessage("found")));
            return xml(whole.substr(0, whole.size() / 2));
        }
        return json(R"({"success":tr)");
    }
    return answer(r);
}
