#pragma once
// Replies of the operator's services for one demonstration account, as the services send
// them: the runner's demo service answers with these, and the tests of the sign-in and
// start-up use them against their loopback servers.
//
// The account HY20160001 (张伟, mobile 13800138000) with its holder (member 1001), his
// wife (1002, 刘芳) and their son (1003, 张小明).
#include <string>

#include "tests/support/SoapReplies.h"

namespace operator_replies {

inline constexpr const char* kAccount = "HY20160001";
inline constexpr const char* kMobile = "13800138000";
inline constexpr const char* kPassword = "zw123456";
inline constexpr const char* kSoapNamespace = pf::test::kOperatorNamespace;

// The SOAP envelope of a web method's answer and the Status element (the kit's builders).
inline std::string soap(const std::string& method, const std::string& inner) {
    return pf::test::soapReply(method, inner);
}
inline std::string status(int returnSuccess, const std::string& message) {
    return pf::test::statusBlock(returnSuccess, message);
}

// Login of "Authentication.asmx": a new web-service login key.
inline std::string loginKey(const std::string& key = "6F9619FF-8B86-D011-B42D-00C04FC964FF");

// The account's data fields as the sign-in replies carry them (QQHM sent as nil).
inline std::string accountFields(const std::string& hybh = kAccount) {
    return "<HYBH>" + hybh +
           "</HYBH><XM>张伟</XM><NC>阿伟</NC><SJHM>13800138000</SJHM><XB>男</XB><CSRQ>1981-04-12 00:00:00</CSRQ>"
           "<SSDQ>浙江省杭州市西湖区</SSDQ><YZBM>310012</YZBM><ZPURL></ZPURL>"
           "<GUID>0B8E3C51-7D2A-4F6E-9C14-5A3D2E8F7B60</GUID><DZYX>zhangwei@example.cn</DZYX>"
           "<QQHM xsi:nil=\"true\"/>";
}

// ConsultantLogin of "Consultant.asmx".
inline std::string signIn(const std::string& hybh = kAccount) {
    return soap("ConsultantLogin", status(0, "登录成功") + accountFields(hybh));
}
inline std::string signInRefused(const std::string& message = "密码错误，请重新输入") {
    return soap("ConsultantLogin", status(1, message));
}

// One HY_JTCY entry of GetMemberList.
inline std::string member(const std::string& cybh, const std::string& name, const std::string& sex,
                          const std::string& birth, const std::string& relation, const std::string& gxbh,
                          const std::string& reports, const std::string& hybh = kAccount) {
    return "<HY_JTCY><CYBH>" + cybh + "</CYBH><CYMC>" + name + "</CYMC><XB>" + sex + "</XB><CSNY>" + birth +
           "</CSNY><GX>" + relation + "</GX><GXBH>" + gxbh + "</GXBH><HYBH>" + hybh + "</HYBH><BGSL>" + reports +
           "</BGSL><CYXH>" + gxbh + "</CYXH><CYTX>0</CYTX></HY_JTCY>";
}

// GetMemberList of "YHJK_BGLR.asmx": the family of the account.
inline std::string family() {
    return soap("GetMemberList", status(0, "成功") + "<MemberList>" +
                                     member("1001", "张伟", "男", "19810412", "自己", "0", "3") +
                                     member("1002", "刘芳", "女", "19830917", "夫妻", "1", "1") +
                                     member("1003", "张小明", "男", "20100603", "儿子", "2", "0") + "</MemberList>");
}

// GetReportList of "YHJK_BGLR.asmx" for the account holder: two exam reports and a lab sheet.
inline std::string holderReports() {
    return soap(
        "GetReportList",
        status(0, "成功") +
            "<ListRepTJ>"
            "<RepInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><BGBH>TJ2016050301</BGBH>"
            "<YYMC>浙江省人民医院体检中心</YYMC><TJRQ>2016-05-03</TJRQ><JCYS>王医生</JCYS><CXMM>839201</CXMM>"
            "<TJDW>杭州悠衡科技有限公司</TJDW><XM>张伟</XM><XB>男</XB><NL>35</NL><YYDH>0571-85893000</YYDH><FMIF></FMIF>"
            "<YYLOGO>2016-05-05 09:12:33</YYLOGO><YYJKDZ></YYJKDZ><BGZSF>N</BGZSF><DABH>DA000123</DABH>"
            "<CYBH>1001</CYBH></RepInfo>"
            "<RepInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><BGBH>TJ2015051102</BGBH>"
            "<YYMC>浙江省人民医院体检中心</YYMC><TJRQ>2015-05-11</TJRQ><JCYS>李医生</JCYS><CXMM>552781</CXMM>"
            "<TJDW>杭州悠衡科技有限公司</TJDW><XM>张伟</XM><XB>男</XB><NL>34</NL><YYDH>0571-85893000</YYDH><FMIF></FMIF>"
            "<YYLOGO>2015-05-14 16:40:00</YYLOGO><YYJKDZ></YYJKDZ><BGZSF>N</BGZSF><DABH>DA000088</DABH>"
            "<CYBH>1001</CYBH></RepInfo>"
            "</ListRepTJ>"
            "<ListJYD><JYDInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><JYH>JY0001923</JYH>"
            "<YYMC>浙江省人民医院</YYMC><JYSJ>2016-03-18</JYSJ><JYYS>陈检验师</JYYS><SJKS>内分泌科</SJKS>"
            "<XM>张伟</XM><XB>男</XB><NL>35</NL><SCSJ>2016-03-18 15:20:00</SCSJ><BGZSF>N</BGZSF><JYDH>D3389</JYDH>"
            "<CYBH>1001</CYBH></JYDInfo></ListJYD>");
}

// The flat result of the account web methods: ReturnSuccess, ReturnMsg, ReturnValue.
inline std::string flat(const std::string& method, int returnSuccess, const std::string& message,
                        const std::string& value) {
    return pf::test::flatReply(method, returnSuccess, message, value);
}

inline std::string loginKey(const std::string& key) { return flat("Login", 0, "成功", key); }

// IsRegisterByMobile of "Consultant.asmx": ReturnValue "N" for a number not registered.
inline std::string registered(bool yes = true) {
    return yes ? flat("IsRegisterByMobile", 0, "该号码已注册", "Y") : flat("IsRegisterByMobile", 0, "未注册", "N");
}

// GetVerifyCode (the reference of the code sent) and VerifyCode of "Consultant.asmx".
inline std::string verifyCodeSent() { return flat("GetVerifyCode", 0, "验证码已发送", "XT20160615001"); }
inline std::string verifyCodeAccepted() { return flat("VerifyCode", 0, "验证成功", ""); }

// A web method's plain success: the flat result fields and a Status block, so that a
// caller reading either finds ReturnSuccess 0.
inline std::string done(const std::string& method, const std::string& message = "操作成功",
                        const std::string& value = "", const std::string& extra = "") {
    return soap(method, "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>" + message + "</ReturnMsg><ReturnValue>" +
                            value + "</ReturnValue>" + status(0, message) + extra);
}

// A web method's refusal (ReturnSuccess -1) with the service's message, in both places.
inline std::string refused(const std::string& method, const std::string& message) {
    return soap(method, "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>" + message + "</ReturnMsg>" +
                            status(-1, message));
}

// QuickLogin of "Api.aspx" (type 20001): ReturnSuccess 1 is success on this interface.
inline std::string socialSignIn() {
    return R"({"ReturnSuccess":1,"ReturnMsg":"登录成功","HYBH":"HY20160001","HYJBXX":{"HYBH":"HY20160001",)"
           R"("XM":"张伟","SJHM":"13800138000","XB":"男","CSRQ":"1981-04-12 00:00:00","SSDQ":"浙江省杭州市西湖区",)"
           R"("ZPURL":"","DZYX":null,"QQHM":"10086"}})";
}

// The version file "apk/iphoneyhnl.xml" of the update host: the running version.
inline std::string versionFile(int version = 37, const std::string& must = "false") {
    return "<update><version>" + std::to_string(version) + "</version><description>1. 报告解读更清晰\n2. 修复已知问题"
           "</description><must>" + must + "</must><show_consult_doctor>true</show_consult_doctor></update>";
}

// The newest push message of "MobilePush/List" (a report is out) and the newest health tip of
// "apiGene/History/HistoryList", as the API host sends them (JSON, times to the minute).
inline std::string reportMessages() {
    return R"({"List":[{"n_title":"您的体检报告已出","n_content":"浙江省人民医院体检中心 2016-05-03 的体检报告可以查看了",)"
           R"("time":"2016-06-14 09:30","n_extras_YS":"Report","n_extras_WZ":"","readed":"0"}]})";
}
inline std::string healthTips() {
    return R"({"List":[{"n_title":"夏季饮食小贴士","n_content":"天热少吃生冷，多喝温水，晚餐七分饱。",)"
           R"("time":"2016-06-12 08:00","n_extras_YS":"","n_extras_WZ":""}]})";
}

// The doctors of the report home's strip (consultation API type 26).
inline std::string coverDoctors() {
    return R"({"ResultList":[{"YSList":[{"XM":"王建国","ZCMC":"主任医师","YSBH":"D1"},)"
           R"({"XM":"李秀英","ZCMC":"副主任医师","YSBH":"D2"},{"XM":"陈明","ZCMC":"主治医师","YSBH":"D3"}]}]})";
}

}  // namespace operator_replies
