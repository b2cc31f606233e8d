#pragma once
// GetReportList replies as the report service sends them, for one account (HY20160001)
// with its holder (CYBH 1001) and two family members (1002 妻子, 1003 儿子).
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/core/XmlDictionary.h"
#include "tests/support/SoapReplies.h"

namespace report_fixture {

inline constexpr const char* kAccount = "HY20160001";

inline std::string envelope(const std::string& result) { return pf::test::soapReply("GetReportList", result); }

inline const std::string kOk = "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>";

// The account holder: two hospital exam reports (one held by an outside service, one with a
// hospital name full of SQL punctuation), a gene report, a lab sheet, a medical record, a
// prescription, a typed-in report and a photographed report.
inline const std::string kHolder = kOk + R"(
<ListRepTJ>
  <RepInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><BGBH>TJ2016050301</BGBH><YYMC>浙江省人民医院体检中心</YYMC><TJRQ>2016-05-03</TJRQ><JCYS>王医生</JCYS><CXMM>839201</CXMM><TJDW>杭州悠衡科技有限公司</TJDW><XM>张伟</XM><XB>男</XB><NL>35</NL><YYDH>0571-85893000</YYDH><FMIF>http://img.example.cn/cover/TJ2016050301.jpg</FMIF><YYLOGO>2016-05-05 09:12:33</YYLOGO><YYJKDZ></YYJKDZ><BGZSF>N</BGZSF><DABH>DA000123</DABH><CYBH>1001</CYBH></RepInfo>
  <RepInfo><HYBH>HY20160001</HYBH><YYBH>H0210</YYBH><BGBH>TJ2015110902</BGBH><YYMC>仁爱医院';DROP TABLE HRSql3;--</YYMC><TJRQ>2015-11-09</TJRQ><JCYS>李医生</JCYS><CXMM>552781</CXMM><TJDW>上海分公司</TJDW><XM>张伟</XM><XB>男</XB><NL>34</NL><YYDH>021-62483000</YYDH><FMIF></FMIF><YYLOGO>2015-11-12 16:40:00</YYLOGO><YYJKDZ>http://report.renai.example.cn</YYJKDZ><BGZSF>Y</BGZSF><DABH>DA000088</DABH><CYBH>1001</CYBH></RepInfo>
</ListRepTJ>
<ListRepJYBG><RepInfo><HYBH>HY20160001</HYBH><YYBH>G001</YYBH><BGBH>JY20160412</BGBH><YYMC>华因基因检测实验室</YYMC><TJRQ>2016-04-12</TJRQ><XM>张伟</XM><XB>男</XB><NL>35</NL><YYLOGO>2016-04-20 10:00:00</YYLOGO><BGZSF>N</BGZSF><CYBH>1001</CYBH></RepInfo></ListRepJYBG>
<ListJYD><JYDInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><JYH>JY0001923</JYH><YYMC>浙江省人民医院</YYMC><JYSJ>2016-03-18</JYSJ><JYYS>陈检验师</JYYS><SJKS>内分泌科</SJKS><XM>张伟</XM><XB>男</XB><NL>35</NL><SCSJ>2016-03-18 15:20:00</SCSJ><BGZSF>N</BGZSF><JYDH>D3389</JYDH><CYBH>1001</CYBH></JYDInfo></ListJYD>
<ListDZBL><DZBLInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><MZBH>MZ778812</MZBH><YYMC>浙江省人民医院</YYMC><BLRQ>2016-02-01</BLRQ><YS>赵医生</YS><KSMC>呼吸内科</KSMC><XM>张伟</XM><XB>男</XB><NL>35</NL><SCSJ>2016-02-01 11:00:00</SCSJ><BGZSF>N</BGZSF><JZBH>JZ55120</JZBH><CYBH>1001</CYBH></DZBLInfo></ListDZBL>
<ListCF><DA_CF_CFXX><YYBH>H0571</YYBH><CFBH>CF2016020101</CFBH><YYMC>浙江省人民医院</YYMC><CFRQ>2016-02-01</CFRQ><YS>赵医生</YS><KB>呼吸内科门诊</KB><XM>张伟</XM><XB>男</XB><NL>35</NL><ZD>急性支气管炎</ZD><SCSJ>2016-02-01 11:30:00</SCSJ><BGZSF>N</BGZSF><JZBH>JZ55120</JZBH><CYBH>1001</CYBH></DA_CF_CFXX></ListCF>
<modelList>
  <TJ_TJBG_LR><TJPH>NL201605200001</TJPH><TJRQ>2016-05-20</TJRQ><TJYY>社区卫生服务中心</TJYY><TJNL>35</TJNL><CYBH>1001</CYBH><LB>录入</LB><SM></SM><BGLX></BGLX></TJ_TJBG_LR>
  <TJ_TJBG_LR><TJPH>VM201605210002</TJPH><TJRQ>2016-05-21</TJRQ><TJYY>私立美年体检</TJYY><TJNL>35</TJNL><CYBH>1001</CYBH><LB>图片</LB><SM></SM><BGLX>体检报告</BGLX></TJ_TJBG_LR>
</modelList>)";

// The wife (1002): one exam report, a typed-in lab sheet; no other lists.
inline const std::string kWife = kOk + R"(
<ListRepTJ><RepInfo><HYBH>HY20160001</HYBH><YYBH>H0571</YYBH><BGBH>TJ2016050302</BGBH><YYMC>浙江省人民医院体检中心</YYMC><TJRQ>2016-05-03</TJRQ><XM>刘芳</XM><XB>女</XB><NL>33</NL><YYLOGO>2016-05-05 09:15:00</YYLOGO><BGZSF>N</BGZSF><CYBH>1002</CYBH></RepInfo></ListRepTJ>
<modelList><TJ_TJBG_LR><TJPH>NL201604010003</TJPH><TJRQ>2016-04-01</TJRQ><TJYY>社区卫生服务中心</TJYY><TJNL>33</TJNL><CYBH>1002</CYBH><LB>录入</LB><SM></SM><BGLX>化验单</BGLX></TJ_TJBG_LR></modelList>)";

// The son (1003): a medical record only, and an empty exam list.
inline const std::string kSon = kOk + R"(
<ListRepTJ></ListRepTJ>
<ListDZBL><DZBLInfo><YYBH>H0573</YYBH><MZBH>MZ900001</MZBH><YYMC>嘉兴市第一医院</YYMC><BLRQ>2016-01-15</BLRQ><YS>孙医生</YS><KSMC>儿科</KSMC><XM>张小明</XM><XB>男</XB><NL>6</NL><SCSJ>2016-01-15 09:00:00</SCSJ><BGZSF>N</BGZSF><JZBH>JZ60001</JZBH><CYBH>1003</CYBH></DZBLInfo></ListDZBL>)";

// The reply's GetReportListResult, read the way the blocking client reads it.
inline pf::Value result(const std::string& body) {
    auto doc = pf::XmlDictionary::dictionaryFromXml(envelope(body));
    const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
    for (const char* key : {"soap:Body", "GetReportListResponse", "GetReportListResult"}) v = v ? v->get(key) : nullptr;
    return v ? *v : pf::Value();
}

}  // namespace report_fixture
