#include "tools/DoctorPageDemoReplies.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "tools/ConsultationDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/PictureConsultDemoReplies.h"

namespace doctor_page_demo {

namespace {

constexpr int kManyReviews = 45;

struct Follows {
    std::mutex mutex;
    std::set<std::string> doctors;  // member + "/" + doctor
    std::set<std::string> dropped;  // the demo account's own follows ended in this run
};
Follows& follows() {
    static Follows f;
    return f;
}

std::string ok(pf::Value result) {
    return pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(0)},
                                              {"ReturnMsg", pf::Value("成功")},
                                              {"ResultList", pf::Value(pf::Array{std::move(result)})}}));
}

std::string text(const pf::Value& params, const char* key) {
    const pf::Value* v = params.get(key);
    return v && v->string() ? *v->string() : std::string();
}

// The n-th review (from 0) of a doctor: varied reviewers, scores, tags and comments.
pf::Value review(int n) {
    static const char* const names[] = {"张先生", "李女士", "王女士", "陈先生", "刘女士", "赵先生", "孙女士"};
    static const char* const mobiles[] = {"13812345678", "13957124680", "15088886666", "18657101234",
                                          "13705719876", "15967112345", "13616543210"};
    static const int scores[] = {100, 90, 80, 100, 70, 95, 60, 85};
    static const char* const tags[] = {"态度很好#回复及时#专业权威", "态度很好", "讲解清楚#很有耐心",
                                       "专业权威#回复及时#讲解清楚#非常感谢", "", "很有耐心#态度很好",
                                       "回复及时#专业权威#态度很好#讲解清楚#很有耐心"};
    static const char* const comments[] = {
        "医生非常耐心，把体检报告里的每一项异常都解释得很清楚，还给了饮食和运动上的建议。",
        "回复很快，建议很实用。",
        "按医生的建议调整了用药，血压稳定多了，谢谢！",
        "第一次在网上咨询，医生讲得很专业，也很亲切，下次还找这位医生。",
        "电话里讲得很细，解决了我的疑问。",
        "帮家里老人咨询了复查的事，医生很负责，提醒了很多注意事项。",
        "整体不错，就是等了一会儿才接通。",
    };
    const std::size_t i = std::size_t(n);
    const int day = 28 - n % 28;
    return pf::Value(pf::Dict{{"XM", pf::Value(names[i % 7])},
                              {"SJHM", pf::Value(mobiles[i % 7])},
                              {"PJSJ", pf::Value("2016-06-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:2" +
                                                 std::to_string(n % 10))},
                              {"PJNR", pf::Value(comments[i % 7])},
                              {"PJFS", pf::Value(scores[i % 8])},
                              {"BQPL", pf::Value(tags[i % 7])}});
}

int reviewCount(const std::string& YSBH) { return YSBH == kManyReviewsDoctor ? kManyReviews : 3; }

std::string detail(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultDoctorDetail);
    const std::string YSBH = text(p, "YSBH"), member = text(p, "HYBH");
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    auto item = consultation_demo::doctorItem(YSBH, host);
    if (!item) return R"({"ReturnSuccess":1,"ReturnMsg":"未找到该医生"})";
    pf::Dict d = *item->dict();
    const std::string name = text(*item, "XM"), department = text(*item, "KSMC"), title = text(*item, "ZCMC");
    d.set("YSTC", pf::Value(text(*item, "YSTC") + "。擅长结合体检报告进行健康风险评估，制订个体化的随访和用药方案；"
                                                   "对慢病患者的长期管理有丰富经验。"));
    d.set("JJ", pf::Value(name + "，浙江省人民医院" + department + title + "，医学硕士，从事临床工作二十余年。"
                                 "曾在上海进修一年，发表专业论文十余篇。门诊时间为每周二、周四上午，"
                                 "线上咨询时段内尽量当天回复。"));
    d.set("SFBZ", pf::Value("5衡豆/分钟"));
    d.set("TWZXSFBZ", pf::Value("20衡豆/次"));
    d.set("DHZXFWSJ", pf::Value("周一至周五 08:30-17:30"));
    d.set("TWZXFWSJ", pf::Value("周一至周五 08:30-17:30"));
    d.set("YSSP", pf::Value(48));
    d.set("FWTD", pf::Value(47));
    d.set("TJZS", pf::Value(46));
    d.set("PJCS", pf::Value(reviewCount(YSBH)));
    d.set("YSLX", pf::Value("1"));
    d.set("IsGZ", pf::Value(followed(member, YSBH) ? "1" : "0"));
    d.set("PJXXList", pf::Value(pf::Array{review(0), review(1), review(2)}));
    return ok(pf::Value(pf::Dict{{"YSDetial", pf::Value(std::move(d))}}));
}

std::string reviews(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultReviews);
    const std::string YSBH = text(p, "YSBH");
    const int total = reviewCount(YSBH);
    int page = 1, size = 20;
    try {
        page = std::max(1, std::stoi(text(p, "PageIndex")));
        size = std::max(1, std::stoi(text(p, "PageSize")));
    } catch (...) {
    }
    pf::Array items;
    for (int n = (page - 1) * size; n < total && n < page * size; ++n) items.push_back(review(n));
    return ok(pf::Value(pf::Dict{{"Recordcount", pf::Value(total)}, {"YSDetial", pf::Value(std::move(items))}}));
}

std::string follow(const pf::test::RecordedRequest& r) {
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultFollow);
    setFollowed(text(p, "HYBH"), text(p, "YSBH"), text(p, "IsGZ") == "0");
    return R"({"ReturnSuccess":0,"ReturnMsg":"操作成功"})";
}

}  // namespace

std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    const std::string type = r.queryItem("type").value_or("");
    if (type == "17") return detail(r);
    if (type == "18") return reviews(r);
    if (type == "19") return follow(r);
    return std::nullopt;
}

std::string memberConsulte(const std::string& YSBH) {
    if (YSBH == kLowBalanceDoctor) return operator_replies::refused("MemberConsulte", "余额不足，请先充值");
    return operator_replies::done("MemberConsulte", "咨询已提交", kDialNumber);
}

bool followed(const std::string& member, const std::string& YSBH) {
    const std::string key = member + "/" + YSBH;
    std::lock_guard lock(follows().mutex);
    if (follows().doctors.count(key)) return true;
    // The demo account's own follows, unless ended in this run.
    if (member != operator_replies::kAccount || follows().dropped.count(key)) return false;
    return std::find(kFollowedDoctors.begin(), kFollowedDoctors.end(), YSBH) != kFollowedDoctors.end();
}

void setFollowed(const std::string& member, const std::string& YSBH, bool follow) {
    const std::string key = member + "/" + YSBH;
    std::lock_guard lock(follows().mutex);
    if (follow) {
        follows().doctors.insert(key);
        follows().dropped.erase(key);
    } else {
        follows().doctors.erase(key);
        follows().dropped.insert(key);
    }
}

void reset() {
    std::lock_guard lock(follows().mutex);
    follows().doctors.clear();
    follows().dropped.clear();
}

}  // namespace doctor_page_demo
