/*
 * Holds the server replies that the reading tests compare against, as ready JSON texts and as one
 * SOAP reply built from parts. The tests rely on exact values in them, such as counts, item
 * numbers and the order of items, so an edit here usually needs one there. Item 2031, 总胆固醇,
 * appears in both the hospital report and the interpretation.
 */
#pragma once
// Reply fixtures of the reading tests: a hospital exam report of a 46-year-old man with
// normal and abnormal items, a typed-in report, an item interpretation and its news.
#include <string>

#include "tests/support/SoapReplies.h"

namespace readingtest {

// HTML nested `depth` elements deep (never closed: the reader closes them).
inline std::string nestedHtml(int depth) {
    // Each level adds five characters, so 300 levels give 1500; a depth of 0 or less gives an
    // empty string.
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<div>";
    return out;
}

// The three names become the card titles in this order, and DZS is the number on the praise
// button, which reads 36 after one praise.
inline const std::string kInterpretationReply = R"J({"XMMC":"总胆固醇","XMBH":"2031","DZS":35,"data":[
 {"name":"项目简介","description":"<p>总胆固醇(TC)是指血液中各种脂蛋白所含胆固醇的总和，是评估血脂水平、预测动脉粥样硬化风险的常用指标。</p>"},
 {"name":"临床意义","description":"<p><b>偏高：</b>见于高脂血症、动脉粥样硬化、糖尿病、肾病综合征、甲状腺功能减退等。</p><p><b>偏低：</b>见于严重肝病、营养不良、甲状腺功能亢进等。</p>"},
 {"name":"健康建议","description":"<p>少吃动物内脏、肥肉和油炸食品，多吃蔬菜、全谷物；每周进行150分钟中等强度运动；戒烟限酒，3～6个月后复查血脂。</p>"}]})J";

inline const std::string kNewsReply = R"J({"data":[
 {"ID":"501","Title":"血脂异常，这五种食物要少吃","Time":"2026-11-02T09:00:00","Url":"http://news.example/501"},
 {"ID":"502","Title":"胆固醇高一定要吃药吗？医生这样说","Time":"2026-10-18T15:20:00","Url":"http://news.example/502"}]})J";

// The J in the delimiter matters: the result 弱阳性(±) puts a bracket right before a quote, which
// would end a plain raw string. Four departments hold 14 items, seven of them abnormal; 体重指数 has
// no YCBZ and is out of range by its value only. The advice must keep its opening words, which a
// test searches for and replaces.
inline const std::string kHospitalReport = R"J({"success":true,"data":{
 "XM":"张伟","XB":"男","NL":"46","TJRQ":"2026-11-20","YYMC":"悠衡健康体检中心","ZJYS":"李明","YYWZ":"http://hospital.example/home",
 "ZJJL":"<p>1. <a href=\"http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=7055\">血压偏高</a>：收缩压148mmHg，舒张压95mmHg。</p><p>2. <a href=\"http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=3012\">血脂异常</a>：总胆固醇6.32mmol/L，甘油三酯2.45mmol/L。</p><p>3. 尿蛋白弱阳性。</p>",
 "JKJY":"<p>低盐低脂饮食，每日食盐不超过5克；规律运动，控制体重；1个月后复测血压，3个月后复查血脂、尿常规。</p>",
 "KSList":[
  {"KSMC":"一般检查","JCYS":"王芳","KSXJ":"血压偏高，体重指数偏高。","XMList":[
   {"XMBH":"1001","XMMC":"身高","JCJG":"172","JLDW":"cm"},
   {"XMBH":"1002","XMMC":"体重","JCJG":"80.5","JLDW":"kg"},
   {"XMBH":"1003","XMMC":"体重指数","JCJG":"27.2","JLDW":"kg/m²","CKFW":"18.5-23.9"},
   {"XMBH":"1004","XMMC":"收缩压","JCJG":"148","JLDW":"mmHg","CKFW":"90-139","YCBZ":"↑"},
   {"XMBH":"1005","XMMC":"舒张压","JCJG":"95","JLDW":"mmHg","CKFW":"60-89","YCBZ":"↑"},
   {"XMBH":"1006","XMMC":"脉搏","JCJG":"76","JLDW":"次/分","CKFW":"60-100"}]},
  {"KSMC":"血生化","JCYS":"赵强","KSXJ":"血脂异常。","XMList":[
   {"XMBH":"2031","XMMC":"总胆固醇","JCJG":"6.32","JLDW":"mmol/L","CKFW":"2.80-5.20","YCBZ":"↑"},
   {"XMBH":"2032","XMMC":"甘油三酯","JCJG":"2.45","JLDW":"mmol/L","CKFW":"0.56-1.70","YCBZ":"↑"},
   {"XMBH":"2033","XMMC":"高密度脂蛋白","JCJG":"0.92","JLDW":"mmol/L","CKFW":"1.04-1.55","YCBZ":"↓"},
   {"XMBH":"2034","XMMC":"空腹血糖","JCJG":"5.4","JLDW":"mmol/L","CKFW":"3.9-6.1"},
   {"XMBH":"2035","XMMC":"谷丙转氨酶","JCJG":"32","JLDW":"U/L","CKFW":"0-40"}]},
  {"KSMC":"尿常规","JCYS":"赵强","KSXJ":"尿蛋白弱阳性。","XMList":[
   {"XMBH":"3001","XMMC":"尿蛋白","JCJG":"弱阳性(±)","CKFW":"阴性","YCBZ":"阳性"},
   {"XMBH":"3002","XMMC":"尿糖","JCJG":"阴性","CKFW":"阴性"}]},
  {"KSMC":"心电图","JCYS":"孙丽","KSXJ":"窦性心律，正常心电图。","XMList":[
   {"XMBH":"4001","XMMC":"心电图","JCJG":"窦性心律"}]}]}})J";

inline std::string txtReportReply() {
    auto item = [](const char* no, const char* name, const char* value, const char* unit, const char* lo,
                   const char* hi, const char* kind, const char* category) {
        // Starting with a std::string makes the following + join text, as two plain char pointers
        // cannot be added. Values go in unescaped, so they must hold no XML special characters. TS
        // is empty in every item, which leaves the value and its bounds to decide what is out of
        // range.
        return std::string("<TJ_TJBG_LR_XM><TJPH>NL20261120001</TJPH><XMBH>") + no + "</XMBH><XMMC>" + name +
               "</XMMC><JGZ>" + value + "</JGZ><JLDW>" + unit + "</JLDW><CKXX>" + lo + "</CKXX><CKSX>" + hi +
               "</CKSX><TS></TS><SJLX>" + kind + "</SJLX><FLMC>" + category + "</FLMC></TJ_TJBG_LR_XM>";
    };
    // Out of range are 空腹血糖, 6.8 above 6.1, and 血红蛋白, 105 below 115. 身高 and 体重 have no bounds and
    // get no flag, and 尿蛋白 has a word as its result.
    return pf::test::soapReply("GetReportDetial", pf::test::statusBlock(0, "成功") + "<modelList>" +
           item("11", "身高", "165", "cm", "", "", "N", "一般检查") +
           item("12", "体重", "58", "kg", "", "", "N", "一般检查") +
           item("13", "收缩压", "132", "mmHg", "90", "139", "N", "一般检查") +
           item("21", "空腹血糖", "6.8", "mmol/L", "3.9", "6.1", "N", "血生化") +
           item("22", "甘油三酯", "1.2", "mmol/L", "0.56", "1.70", "N", "血生化") +
           item("23", "血红蛋白", "105", "g/L", "115", "150", "N", "血常规") +
           item("31", "尿蛋白", "阴性", "", "", "", "S", "尿常规") + "</modelList>");
}

}  // namespace readingtest
