#pragma once
// Replies of the operator's services for one demonstration account, as the services send
// them: the runner's demo service answers with these, and the tests of the sign-in and
// start-up use them against their loopback servers.
//
// The account HY20160001 (张伟, mobile 13800138000) with its holder (member 1001), his
// wife (1002, 刘芳) and their son (1003, 张小明).
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/ReplyCatalogue.h"
#include "tests/support/SoapReplies.h"

namespace operator_replies {

inline constexpr const char* kAccount = "HY20160001";
inline constexpr const char* kMobile = "13800138000";
inline constexpr const char* kPassword = "zw123456";
inline constexpr const char* kSoapNamespace = pf::test::kOperatorNamespace;
// The holder's birthday, which every reply giving his birthday or age agrees with.
inline constexpr const char* kHolderBirthday = "1981-04-12";

// The holder's age in whole years on a day ("yyyy-MM-dd", anything after it aside).
inline std::string holderAgeOn(const std::string& day) {
    const std::string birthday = kHolderBirthday;
    if (day.size() < 10) return "";
    const int years = std::stoi(day.substr(0, 4)) - std::stoi(birthday.substr(0, 4));
    return std::to_string(day.substr(5, 5) < birthday.substr(5, 5) ? years - 1 : years);
}

// The SOAP envelope of a web method's answer and the Status element (the kit's builders).
inline std::string soap(const std::string& method, const std::string& inner) {
    return pf::test::soapReply(method, inner);
}
inline std::string status(int returnSuccess, const std::string& message) {
    return pf::test::statusBlock(returnSuccess, message);
}

// The fixed replies below are files of the reply catalogue (resources/replies).
inline const pf::test::ReplyCatalogue& catalogue() { return pf::test::ReplyCatalogue::shared(); }

// Login of "Authentication.asmx": a new web-service login key.
inline std::string loginKey(const std::string& key = "6F9619FF-8B86-D011-B42D-00C04FC964FF");

// A part of the catalogue with the text of each element named replaced (the first of each name).
inline std::string withTexts(std::string part, std::initializer_list<std::pair<const char*, std::string>> texts) {
    for (const auto& [name, text] : texts) part = pf::test::ReplyCatalogue::withText(std::move(part), name, text);
    return part;
}

// The words of the account's web methods, by what they tell.
inline std::string accountMessage(const char* which) {
    return catalogue().partJson("account-messages").text(which).value_or("");
}

// The account's data fields as the sign-in replies carry them (QQHM sent as nil).
inline std::string accountFields(const std::string& hybh = kAccount) {
    return withTexts(catalogue().part("account-fields"), {{"HYBH", hybh}, {"CSRQ", std::string(kHolderBirthday) + " 00:00:00"}});
}

// ConsultantLogin of "Consultant.asmx".
inline std::string signIn(const std::string& hybh = kAccount) {
    return soap("ConsultantLogin", status(0, accountMessage("signedIn")) + accountFields(hybh));
}
inline std::string signInRefused(const std::string& message = accountMessage("passwordWrong")) {
    return soap("ConsultantLogin", status(1, message));
}

// One HY_JTCY entry of GetMemberList.
inline std::string member(const std::string& cybh, const std::string& name, const std::string& sex,
                          const std::string& birth, const std::string& relation, const std::string& gxbh,
                          const std::string& reports, const std::string& hybh = kAccount) {
    return withTexts(catalogue().part("family-member"), {{"CYBH", cybh},
                                                         {"CYMC", name},
                                                         {"XB", sex},
                                                         {"CSNY", birth},
                                                         {"GX", relation},
                                                         {"GXBH", gxbh},
                                                         {"HYBH", hybh},
                                                         {"BGSL", reports},
                                                         {"CYXH", gxbh}});
}

// GetMemberList of "YHJK_BGLR.asmx": the family of the account.
inline std::string family() { return catalogue().part("family"); }

// GetReportList of "YHJK_BGLR.asmx" for the account holder: two exam reports and a lab sheet.
inline std::string holderReports() { return catalogue().part("holder-reports"); }

// The flat result of the account web methods: ReturnSuccess, ReturnMsg, ReturnValue.
inline std::string flat(const std::string& method, int returnSuccess, const std::string& message,
                        const std::string& value) {
    return pf::test::flatReply(method, returnSuccess, message, value);
}

inline std::string loginKey(const std::string& key) { return flat("Login", 0, accountMessage("loginKey"), key); }

// IsRegisterByMobile of "Consultant.asmx": ReturnValue "N" for a number not registered.
inline std::string registered(bool yes = true) {
    return yes ? flat("IsRegisterByMobile", 0, accountMessage("registered"), "Y")
               : flat("IsRegisterByMobile", 0, accountMessage("notRegistered"), "N");
}

// GetVerifyCode (the reference of the code sent) and VerifyCode of "Consultant.asmx".
inline std::string verifyCodeSent() { return *catalogue().soap("GetVerifyCode"); }
inline std::string verifyCodeAccepted() { return *catalogue().soap("VerifyCode"); }

// A web method's plain success: the flat result fields and a Status block, so that a
// caller reading either finds ReturnSuccess 0.
inline std::string done(const std::string& method, const std::string& message = accountMessage("done"),
                        const std::string& value = "", const std::string& extra = "") {
    return soap(method, pf::test::returnFields(0, message, value) + status(0, message) + extra);
}

// A web method's refusal (ReturnSuccess -1) with the service's message, in both places.
inline std::string refused(const std::string& method, const std::string& message) {
    return soap(method, pf::test::returnFields(-1, message) + status(-1, message));
}

// QuickLogin of "Api.aspx" (type 20001): ReturnSuccess 1 is success on this interface.
inline std::string socialSignIn() { return catalogue().jsonFor("InterFace/WebService/Api.aspx")->body; }

// The version file "apk/iphoneyhnl.xml" of the update host: the running version.
inline std::string versionFile(int version = 37, const std::string& must = "false") {
    return withTexts(catalogue().part("version-file"), {{"version", std::to_string(version)}, {"must", must}});
}

// The doctors of the report home's strip (consultation API type 26).
inline std::string coverDoctors() { return catalogue().part("cover-doctors"); }

}  // namespace operator_replies
