#pragma once
// The settings of the deployment: service addresses, the SOAP namespace, application
// keys and the hosts that may receive a member's credentials. Every value has a
// compiled-in default; a deployment (or a test pointing the clients at its loopback
// server) overrides single keys with set(). Feature code reads addresses and keys from
// here and never writes them itself.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Key names of the settings that have compiled-in defaults.
namespace ConfigKey {
// Base address of the operator's SOAP services host (ends in "/"); the services live
// in its "InterFace/WebService/" folder.
inline constexpr const char* kServiceHost = "ServiceHost";
// Namespace URI of the SOAP web methods and their AuthHeader (ends in "/").
inline constexpr const char* kServiceNamespace = "ServiceNamespace";
// Base address of the operator's JSON API host (ends in "/").
inline constexpr const char* kApiHost = "ApiHost";
// Base address of the partner hospital system's record API folder (ends in "/").
inline constexpr const char* kEmrPartnerBase = "EmrPartnerBase";
// Base address of the operator's test server (ends in "/"), where the two test-network
// methods of the medical-record and prescription service go; no screen sends them.
inline constexpr const char* kClinicalTestServer = "ClinicalTestServer";
// The query password of the demo medical record and prescription (sent only as its digest).
inline constexpr const char* kClinicalDemoPassword = "ClinicalDemoPassword";
// The verify code agreed with the gene-report service (two lower-case letters and three
// digits); it travels as a form field and inside the report's password digest, never logged.
inline constexpr const char* kGeneVerifyCode = "GeneVerifyCode";
// Comma-separated host names (optionally host:port) that belong to the operator: the only
// hosts to which a request built from outside data may carry the member's credentials.
inline constexpr const char* kOperatorHosts = "OperatorHosts";
// Base address of the host that publishes the version-check file (ends in "/").
inline constexpr const char* kUpdateHost = "UpdateHost";
// Seconds a SOAP or blocking JSON request waits for its reply (13).
inline constexpr const char* kRequestTimeoutSeconds = "RequestTimeoutSeconds";
// The longest reply body, in bytes, taken for each kind of reply; a longer one is a failed
// request and nothing of it is kept.
// SOAP web-service replies (report, member and reading lists and every other answer) and
// the encyclopedia's lists of changed entries (8 MiB).
inline constexpr const char* kReplyLimitService = "ReplyLimit.Service";
// JSON API replies and other small documents: news, favourites, consultation, messages,
// share links, the version file (2 MiB).
inline constexpr const char* kReplyLimitApi = "ReplyLimit.Api";
// A report's detail: the hospital report service's GetPhysicalInfo and the partner
// hospital system's records (4 MiB).
inline constexpr const char* kReplyLimitReportDetail = "ReplyLimit.ReportDetail";
// An exam item's interpretation (TJXMDetail), whose bodies are laid out as styled text on the
// main thread (64 KiB; a real one is a few KiB).
inline constexpr const char* kReplyLimitInterpretation = "ReplyLimit.Interpretation";
// A picture downloaded for display or sharing (10 MiB).
inline constexpr const char* kReplyLimitPicture = "ReplyLimit.Picture";

// Key names of the parameter cipher, one per enciphered request, agreed with the peer.
// The cipher's key text is derived from the name on every call and never stored.
// Diet service ("YYCF_SWCX.asmx").
inline constexpr const char* kCipherDietFLList = "Cipher.Diet.GetFLList";
inline constexpr const char* kCipherDietSWXXList = "Cipher.Diet.GetSWXXList";
inline constexpr const char* kCipherDietFLListByGJZ = "Cipher.Diet.GetFLListByGJZ";
inline constexpr const char* kCipherDietSWXXListByGJZ = "Cipher.Diet.GetSWXXListByGJZ";
inline constexpr const char* kCipherDietSPXXDetail = "Cipher.Diet.GetSPXXDetail";
inline constexpr const char* kCipherDietSCXXDetail = "Cipher.Diet.GetSCXXDetail";
inline constexpr const char* kCipherDietSCSWXXList = "Cipher.Diet.GetSCSWXXList";
// Share links ("apiGene/News/ShareLink" and "apiGene/News/ImageLink").
inline constexpr const char* kCipherShareLink = "Cipher.Share.ShareLink";
inline constexpr const char* kCipherImageLink = "Cipher.Share.ImageLink";
// Consultation interface (by request type), social sign-in and the consultation picture.
inline constexpr const char* kCipherConsultQuestions = "Cipher.Consult.8";
inline constexpr const char* kCipherConsultAsk = "Cipher.Consult.9";
inline constexpr const char* kCipherConsultReplies = "Cipher.Consult.11";
inline constexpr const char* kCipherConsultEvaluation = "Cipher.Consult.12";  // also type 33
inline constexpr const char* kCipherConsultSend = "Cipher.Consult.13";
inline constexpr const char* kCipherConsultPhoneList = "Cipher.Consult.16";
inline constexpr const char* kCipherConsultDoctorDetail = "Cipher.Consult.17";
inline constexpr const char* kCipherConsultReviews = "Cipher.Consult.18";
inline constexpr const char* kCipherConsultFollow = "Cipher.Consult.19";
inline constexpr const char* kCipherSocialLogin = "Cipher.Social.20001";
inline constexpr const char* kCipherSocialBind = "Cipher.Social.20002";
inline constexpr const char* kCipherConsultPicture = "Cipher.Consult.Picture";
// The opening of an instant-message consultation record (consultation interface type 27).
inline constexpr const char* kCipherConsultIM = "Cipher.Consult.27";
// Base address of the community server (scheme, host and port 8088, ending in "/"); its
// endpoints lie below "yhHomeServer/zero/".
inline constexpr const char* kCommunityHost = "CommunityHost";
// The member number doctor pages send for a visitor who is not signed in.
inline constexpr const char* kGuestMemberNumber = "GuestMemberNumber";
// The member number the consulted doctors and their older detail page send for a visitor
// ("HY" and 18 digits, an account of the operator's server).
inline constexpr const char* kConsultedGuestMember = "GuestMemberNumber.Consulted";
// Keys of the service kits the shell sets up at start-up, and the application's store page.
inline constexpr const char* kAnalyticsAppKey = "Kit.Analytics.AppKey";
inline constexpr const char* kAnalyticsChannel = "Kit.Analytics.Channel";
inline constexpr const char* kShareWebAddress = "Kit.Share.WebAddress";
inline constexpr const char* kWechatAppId = "Kit.Share.WechatAppId";
inline constexpr const char* kWechatAppSecret = "Kit.Share.WechatAppSecret";
inline constexpr const char* kQQAppId = "Kit.Share.QQAppId";
inline constexpr const char* kQQAppKey = "Kit.Share.QQAppKey";
inline constexpr const char* kWeiboRedirect = "Kit.Share.WeiboRedirect";
inline constexpr const char* kShopUserAgentKey = "Kit.Shop.UserAgentKey";
inline constexpr const char* kShopAppId = "Kit.Shop.AppId";
inline constexpr const char* kShopAppSecret = "Kit.Shop.AppSecret";
// The shop platform's mobile site (its home page is "<site>v2/showcase/homepage?alias=..."),
// the operator's shop on it, and the hosts whose pages may ask for the member's sign-in,
// shares and payments (listed as the operator hosts are).
inline constexpr const char* kShopSite = "Shop.Site";
inline constexpr const char* kShopAlias = "Shop.Alias";
inline constexpr const char* kShopHosts = "Shop.Hosts";
inline constexpr const char* kAppStorePage = "AppStorePage";
// The customer-service hotline shown on the help pages and dialled through "tel://".
inline constexpr const char* kServiceHotline = "ServiceHotline";
// Account name and password the report-query registration sends when its own are empty.
inline constexpr const char* kReportQueryFallbackAccount = "ReportQuery.FallbackAccount";
inline constexpr const char* kReportQueryFallbackPassword = "ReportQuery.FallbackPassword";
// App key and token of the instant-messaging service (32 lower-case hexadecimal digits each).
inline constexpr const char* kIMAppKey = "Kit.IM.AppKey";
inline constexpr const char* kIMAppToken = "Kit.IM.AppToken";
// The word whose MD5 digest is the health self-test's key (shared with the self-test pages).
inline constexpr const char* kHealthTestWord = "HealthTest.Word";
// The public host whose reachability tells the self-test page that the network is there.
inline constexpr const char* kReachabilityTestHost = "ReachabilityTestHost";
// The doctor page's share links: the one after the share text and the page the targets open.
inline constexpr const char* kDoctorShareTextLink = "DoctorShare.TextLink";
inline constexpr const char* kDoctorSharePageLink = "DoctorShare.PageLink";
// The recharge orders' hosts: the pay server (products, bank-card and phone-card orders)
// and the web-pay server (the web payment page and its call-back page), and the operator's
// e-mail address an order names as HYYX.
inline constexpr const char* kPayHost = "Pay.Host";
inline constexpr const char* kWebPayHost = "Pay.WebHost";
inline constexpr const char* kPayOperatorEmail = "Pay.OperatorEmail";
// The personal centre's contact details: the application's download short link (shared by
// 应用分享), the help site's host (ends in "/"; its pages are "web/help.aspx?type=KEY"), the
// QQ group number with its join key (64 lower-case hexadecimal digits), the customer-service
// QQ, the e-mail address and the two copyright lines under the about page.
inline constexpr const char* kAppDownloadLink = "Personal.DownloadLink";
inline constexpr const char* kHelpSiteHost = "Personal.HelpSiteHost";
inline constexpr const char* kQQGroupNumber = "Personal.QQGroup";
inline constexpr const char* kQQGroupKey = "Personal.QQGroupKey";
inline constexpr const char* kServiceQQ = "Personal.ServiceQQ";
inline constexpr const char* kServiceEmail = "Personal.ServiceEmail";
inline constexpr const char* kCopyrightYears = "Personal.CopyrightYears";
inline constexpr const char* kCopyrightHolder = "Personal.CopyrightHolder";
}  // namespace ConfigKey

class Configuration {
public:
    static Configuration& shared();

    // The value of a key: the override when one was set, else the compiled-in default,
    // else the empty text.
    std::string string(const std::string& key) const;
    bool has(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    // Drops an override; the default applies again.
    void remove(const std::string& key);

    // A comma-separated value split into its trimmed, non-empty parts.
    std::vector<std::string> list(const std::string& key) const;
    // A duration in seconds: the override when it is a positive number, else the default
    // (a time-out of zero would mean waiting for ever).
    double seconds(const std::string& key) const;
    // A size in bytes: the override when it is a positive whole number, else the default.
    std::size_t bytes(const std::string& key) const;

    // Back to the compiled-in defaults (every test starts here).
    static void resetForTesting();

private:
    Configuration() = default;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> overrides_;
};
