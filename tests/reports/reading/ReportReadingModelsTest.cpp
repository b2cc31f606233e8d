/*
 * Checks how report data is turned into the records that the reading screens show, feeding literal
 * replies to the readers without a screen or a server. The first tests judge single results
 * against marks and ranges; the later ones read whole JSON and SOAP replies, where those
 * judgements decide the order of the items. In both kinds of report the abnormal items move to the
 * front of their group. Replies that carry no usable data have to give an empty result.
 */
#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "records/ExamItemRange.h"
#include "records/HospitalReportDetail.h"
#include "reports/reading/ItemInterpretation.h"
#include "reports/reading/TxtReportDetail.h"
#include "services/TxtReportNetService.h"

namespace {

// A literal that does not parse is recorded as a failure here, and the caller goes on with a null
// value. A typing mistake in a reply therefore cannot pass unnoticed in a test that expects the
// reader to refuse it.
pf::Value json(const std::string& text) {
    auto v = pf::Json::parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(pf::Value());
}

pf::Bytes bytes(const std::string& s) { return pf::Bytes(s.begin(), s.end()); }

TEST(ExamItemFlagTest, TheHospitalsMarkWinsAndUnmarkedNumbersAreReadAgainstTheRange) {
    // Ranges may be written with a hyphen, a tilde or a full-width tilde, and a one-sided range
    // has only one bound to break: 5.3 is high against <5.2, and 0.9 is low against ≥1.04.
    const struct { const char* mark; const char* result; const char* range; ExamItemFlag flag; } cases[] = {
        {"↑", "5.0", "3.9-6.1", ExamItemFlag::High},        // marked, whatever the range says
        {"L", "", "", ExamItemFlag::Low},
        {"阳性", "阳性(+)", "阴性", ExamItemFlag::Abnormal},
        {"", "6.2", "3.9-6.1", ExamItemFlag::High},
        {"", "6.1", "3.9~6.1", ExamItemFlag::Normal},       // on the bound
        {"", "3.8", "3.9～6.1", ExamItemFlag::Low},
        {"", "5.3", "<5.2", ExamItemFlag::High},
        {"", "0.9", "≥1.04", ExamItemFlag::Low},
        {"", "-3.1", "-2.5-2.5", ExamItemFlag::Low},        // a negative lower bound keeps its sign
        {"", "阴性", "阴性", ExamItemFlag::Normal},          // texts are never judged
        {"", "12.5mmol", "3-10", ExamItemFlag::High},       // the leading number counts
        {"", "5", "正常范围", ExamItemFlag::Normal},
    };
    // The message prints mark, result and range, since the flags alone would not tell which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(ExamItem::flagOf(c.mark, c.result, c.range), c.flag) << c.mark << "|" << c.result << "|" << c.range;
}

TEST(ExamItemRangeTest, TypedInBoundsFollowTheEntryRowsRule) {
    // An empty bound means no bound, not zero: with only an upper bound of 5, the value -1 stays
    // normal. When the bounds are swapped, as in 10 and 5, the value 7 breaks both, and the
    // expected Low shows that the lower bound decides first.
    const struct { const char* lower; const char* upper; const char* value; ExamItemFlag flag; } cases[] = {
        {"3.9", "6.1", "6.1", ExamItemFlag::Normal}, {"3.9", "6.1", "6.2", ExamItemFlag::High},
        {"3.9", "6.1", "3.8", ExamItemFlag::Low},    {"", "5", "7", ExamItemFlag::High},
        {"", "5", "-1", ExamItemFlag::Normal},       {"10", "5", "7", ExamItemFlag::Low},
        {"3.9", "6.1", "abc", ExamItemFlag::Normal},  // a text result is not marked low
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamItemRange::fromBounds(std::string(c.lower), std::string(c.upper)).judge(c.value), c.flag)
            << c.lower << "~" << c.upper << " " << c.value;
    // A missing lower bound leaves its side of the tilde blank, and with neither bound the whole
    // caption is empty instead of a label with a lone tilde.
    EXPECT_EQ(ExamItemRange::rangeCaption(std::nullopt, std::string("5")), "参考范围:~5");
    EXPECT_EQ(ExamItemRange::rangeCaption(std::string(""), std::nullopt), "");
}

TEST(HospitalReportDetailTest, AbnormalItemsComeFirstInEachDepartmentAndInTheSummary) {
    // Of the first department's items, 148 is above 139 and 95 is above 89, while height and
    // weight carry no range and so count as normal. NL is a number here and XMList is once an
    // array, once a single object and once empty.
    auto d = HospitalReportDetail::fromReply(json(R"J({"success":true,"data":{
        "XM":"张伟","XB":"男","NL":46,"TJRQ":"2026-11-20T08:30:00","YYMC":"悠衡健康体检中心",
        "KSList":[
          {"KSMC":"一般检查","XMList":[
            {"XMBH":"1","XMMC":"身高","JCJG":"172","JLDW":"cm"},
            {"XMBH":"2","XMMC":"收缩压","JCJG":"148","JLDW":"mmHg","CKFW":"90-139"},
            {"XMBH":"3","XMMC":"体重","JCJG":"80","JLDW":"kg"},
            {"XMBH":"4","XMMC":"舒张压","JCJG":"95","JLDW":"mmHg","CKFW":"60-89"}]},
          {"KSMC":"检验科","XMList":{"XMBH":"9","XMMC":"尿蛋白","JCJG":"阳性(+)","YCBZ":"阳性"}},
          {"KSMC":"外科","XMList":[]}]}})J"));
    ASSERT_TRUE(d.has_value());
    // The JSON number 46 is kept as text, and the next check shows that the time of day is cut
    // from the date.
    EXPECT_EQ(d->NL, "46");
    EXPECT_EQ(d->TJRQ, "2026-11-20");
    ASSERT_EQ(d->departments.size(), 3u);
    std::vector<std::string> names;
    for (const auto& i : d->departments[0].items) names.push_back(i.XMMC);
    // Only the split into abnormal and normal changes the order; inside each half the items stay
    // as sent, so 1, 2, 3, 4 becomes 2, 4, 1, 3.
    EXPECT_EQ(names, (std::vector<std::string>{"收缩压", "舒张压", "身高", "体重"}));
    EXPECT_EQ(d->departments[1].items.at(0).flagText(), "异常");  // a single item object
    // A department without items still takes its place in the list, which is why three departments
    // are expected above.
    EXPECT_TRUE(d->departments[2].items.empty());
    const auto abnormal = d->abnormalItems();
    // The summary walks the departments in order: two items from the first, then the marked one
    // from 检验科 at index 2.
    ASSERT_EQ(abnormal.size(), 3u);
    EXPECT_EQ(abnormal[2].department, "检验科");
    EXPECT_EQ(abnormal[0].resultText(), "148 mmHg");
    EXPECT_EQ(d->itemCount(), 5u);
}

TEST(HospitalReportDetailTest, OnlyAnExplicitSuccessWithDataIsAReport) {
    // The refused replies are, in turn, one without a success field, one with false, one with the
    // text "false", one without data, and one that is no object at all.
    for (const char* reply : {R"J({"data":{"XM":"张伟"}})J", R"J({"success":false,"error":"报告密码错误"})J",
                              R"J({"success":"false","data":{}})J", R"J({"success":true})J", R"J([1,2])J"}) {
        EXPECT_FALSE(HospitalReportDetail::fromReply(json(reply)).has_value()) << reply;
    }
    // The text "true" counts like the boolean, and an empty data object is enough to make a
    // report.
    EXPECT_TRUE(HospitalReportDetail::fromReply(json(R"J({"success":"true","data":{}})J")).has_value());
    EXPECT_EQ(HospitalReportDetail::errorOf(json(R"J({"success":false,"error":"报告密码错误"})J")), "报告密码错误");
}

TEST(TxtReportDetailTest, ItemsAreGroupedByCategoryWithOutOfRangeItemsFirst) {
    // Item 12 is out of range (6.3 against an upper bound of 5.2) and item 11 is within it. Item
    // 20 names no category, and item 21 has an empty result.
    const std::string reply = R"X(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><GetReportDetialResponse xmlns="http://ws.example-operator.cn/"><GetReportDetialResult><Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><modelList>
<TJ_TJBG_LR_XM><XMBH>11</XMBH><XMMC>空腹血糖</XMMC><JGZ>5.2</JGZ><JLDW>mmol/L</JLDW><CKXX>3.9</CKXX><CKSX>6.1</CKSX><SJLX>N</SJLX><FLMC>血生化</FLMC></TJ_TJBG_LR_XM>
<TJ_TJBG_LR_XM><XMBH>12</XMBH><XMMC>总胆固醇</XMMC><JGZ>6.3</JGZ><JLDW>mmol/L</JLDW><CKXX>2.8</CKXX><CKSX>5.2</CKSX><SJLX>N</SJLX><FLMC>血生化</FLMC></TJ_TJBG_LR_XM>
<TJ_TJBG_LR_XM><XMBH>20</XMBH><XMMC>心电图</XMMC><JGZ>窦性心律</JGZ><SJLX>C</SJLX></TJ_TJBG_LR_XM>
<TJ_TJBG_LR_XM><XMBH>21</XMBH><XMMC>尿蛋白</XMMC><JGZ></JGZ><SJLX>S</SJLX><FLMC>尿常规</FLMC></TJ_TJBG_LR_XM>
</modelList></GetReportDetialResult></GetReportDetialResponse></soap:Body></soap:Envelope>)X";
    auto result = TxtReportNetService::readReportDetail(bytes(reply));
    ASSERT_TRUE(result.value());
    // The cached copy is the result record as JSON; it reads back the same.
    auto cached = pf::Json::parse(pf::Json::write(*result.value()));
    ASSERT_TRUE(cached.has_value());
    const TxtReportDetail d = TxtReportDetail::fromResult(*cached);
    // Three groups come from four items: 血生化 with two, the group 其他项目 for the item without a
    // category, and 尿常规.
    ASSERT_EQ(d.categories.size(), 3u);
    EXPECT_EQ(d.categories[0].FLMC, "血生化");
    EXPECT_EQ(d.categories[0].items[0].XMMC, "总胆固醇");
    EXPECT_EQ(d.categories[0].items[0].range, "参考范围:2.8~5.2");
    EXPECT_EQ(d.categories[1].FLMC, "其他项目");
    EXPECT_EQ(d.abnormalCount(), 1u);
    const pf::Dict saved = d.savedItemsWithResult();
    // The keys follow the sorted order, so 12 stands before 11.
    EXPECT_EQ(saved.keys(), (std::vector<std::string>{"12", "11", "20"}));  // 21 has no result
    EXPECT_EQ(saved.find("12")->text("FLMC"), "血生化");
}

TEST(TxtReportDetailTest, AFailedOrUnreadableReplyHasNoResult) {
    const std::string failed = R"X(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><GetReportDetialResponse><GetReportDetialResult><Status><ReturnSuccess>-1</ReturnSuccess><ReturnMsg>登录已失效</ReturnMsg></Status></GetReportDetialResult></GetReportDetialResponse></soap:Body></soap:Envelope>)X";
    // A ReturnSuccess of -1 leaves the result empty, where the 0 of the earlier reply gave one,
    // and the words in ReturnMsg become the refusal message.
    EXPECT_FALSE(TxtReportNetService::readReportDetail(bytes(failed)).value());
    EXPECT_EQ(TxtReportNetService::readReportDetail(bytes(failed)).refusalMessage(), "登录已失效");
    EXPECT_FALSE(TxtReportNetService::readReportDetail(bytes("<not xml")).value());
    // A null value reads as a detail with no items, so a caller can ask for counts without
    // checking first.
    EXPECT_EQ(TxtReportDetail::fromResult(pf::Value()).itemCount(), 0u);
}

TEST(ItemInterpretationTest, RepliesAreReadAndEmptySectionsDropped) {
    auto i = ItemInterpretation::fromReply(json(R"J({"XMMC":"总胆固醇","XMBH":"2031","DZS":"35","data":[
        {"name":"项目简介","description":"<p>血液中各种脂蛋白所含胆固醇的总和。</p>"},{"name":"临床意义","description":""}]})J"));
    ASSERT_TRUE(i.has_value());
    EXPECT_EQ(i->praiseCount, 35);
    ASSERT_EQ(i->sections.size(), 1u);
    EXPECT_FALSE(ItemInterpretation::fromReply(json(R"J({"error":"没有找到"})J")).has_value());
    auto code = PrintCode::fromReply(json(R"J({"success":true,"data":{"CXM":"583920","YXSC":300}})J"));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->validSeconds, 300);
    // Success alone is not enough for a print code: an empty CXM gives none.
    EXPECT_FALSE(PrintCode::fromReply(json(R"J({"success":true,"data":{"CXM":""}})J")).has_value());
    // The second entry has an empty title and is left out of the list.
    EXPECT_EQ(RelatedNews::listOf(json(R"J({"data":[{"Title":"血脂高怎么办","Time":"2026-11-01T10:00:00"},{"Title":""}]})J")).size(), 1u);
}

}  // namespace
