#include "tools/ExamSportFoodDemoReplies.h"

#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace exam_sport_food_demo {
namespace {

pf::Value section(const std::string& name, const std::string& html) {
    return pf::Value(pf::Dict{{"name", pf::Value(name)}, {"description", pf::Value(html)}});
}

pf::Array highBloodPressure() {
    return {
        section("概述", "<p>血压偏高指在安静状态下测得的收缩压不低于140mmHg和（或）舒张压不低于90mmHg。"
                        "一次测量偏高不能确诊高血压，需要在不同日子里多次复测。</p>"),
        section("病因", "<p>常见的原因有遗传、长期高盐饮食、超重或肥胖、饮酒过量、缺少运动、精神紧张和睡眠不足。"
                        "少数人由肾脏、内分泌等疾病引起，称为继发性高血压。</p>"),
        section("临床表现", "<p>多数人没有明显不适，部分人会有头晕、头胀、颈部发紧、心慌或乏力。"
                            "长期血压偏高会损伤心、脑、肾和眼底的血管。</p>"),
        section("饮食建议", "<p>每天食盐不超过5克，少吃腌制食品和加工肉类；多吃新鲜蔬菜、水果和全谷物；"
                            "限制饮酒，控制总热量，保持健康体重。</p><p>可选择低脂奶、豆制品和鱼类补充优质蛋白。</p>"),
        section("就医建议", "<p>家庭自测血压连续一周平均值高于135/85mmHg，或出现剧烈头痛、胸闷、视物模糊时，"
                            "请及时到心血管内科就诊，遵医嘱规律服药，不要自行停药。</p>"),
    };
}

pf::Array bloodLipids(const std::string& host) {
    const std::string link = "http://" + host + "/api/Sick/SickDetail?YYBH=85&JBBH=7055";
    return {section("血脂异常",
                    "<p>血脂异常是体检中很常见的结果。</p>"
                    "【—概述—】<p>血脂异常指血液中总胆固醇、甘油三酯或低密度脂蛋白胆固醇偏高，"
                    "或高密度脂蛋白胆固醇偏低。</p>"
                    "【—病因—】<p>与遗传、高脂高糖饮食、肥胖、缺少运动、吸烟饮酒以及糖尿病、甲状腺功能减退等有关。</p>"
                    "【—临床表现—】<p>早期一般没有症状，少数人眼睑周围可见黄色瘤。血脂长期偏高会加速动脉粥样硬化，"
                    "常与<a href=\"" + link + "\">血压偏高</a>同时出现。</p>"
                    "【—饮食建议—】<p>少吃动物内脏、肥肉和油炸食品，烹调多用植物油；增加燕麦、豆类和蔬菜等富含膳食纤维的食物。</p>"
                    "【—就医建议—】<p>建议3至6个月后空腹复查血脂；合并高血压、糖尿病或心血管病时，请到心内科或内分泌科就诊。</p>")};
}

struct Entry {
    const char* id;
    const char* name;
    const char* jp;
    const char* qp;
};

std::string listReply(const std::vector<Entry>& entries) {
    pf::Array data;
    for (const Entry& e : entries) {
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value(e.id)}, {"Name", pf::Value(e.name)}, {"JP", pf::Value(e.jp)},
                                          {"QP", pf::Value(e.qp)}, {"Time", pf::Value("2016-05-01 09:00:00")}}));
    }
    return pf::Json::write(pf::Value(pf::Dict{{"recordcount", pf::Value(std::int64_t(entries.size()))},
                                              {"data", pf::Value(std::move(data))}}));
}

}  // namespace

std::string examItemList(const pf::test::RecordedRequest&) {
    return listReply({{"3215", "γ-谷氨酰转移酶", "GGAXZYM", ""},
                      {"101", "白细胞计数", "BXBJS", "baixibaojishu"},
                      {"102", "红细胞计数", "HXBJS", "hongxibaojishu"},
                      {"103", "血红蛋白", "XHDB", "xuehongdanbai"},
                      {"104", "血小板计数", "XXBJS", "xuexiaobanjishu"},
                      {"105", "丙氨酸氨基转移酶", "BASAJZYM", "bingansuananjizhuanyimei"},
                      {"106", "总胆固醇", "ZDGC", "zongdanguchun"},
                      {"107", "甘油三酯", "GYSZ", "ganyousanzhi"},
                      {"108", "空腹血糖", "KFXT", "kongfuxuetang"},
                      {"109", "尿酸", "NS", "niaosuan"},
                      {"110", "肌酐", "JG", "jigan"},
                      {"111", "心电图", "XDT", "xindiantu"}});
}

std::string abnormalityList(const pf::test::RecordedRequest&) {
    return listReply({{"7055", "血压偏高", "XYPG", "xueyapiangao"},
                      {"3012", "血脂异常", "XZYC", "xuezhiyichang"},
                      {"3013", "脂肪肝", "ZFG", "zhifanggan"},
                      {"3014", "尿酸偏高", "NSPG", "niaosuanpiangao"},
                      {"3015", "空腹血糖偏高", "KFXTPG", "kongfuxuetangpiangao"},
                      {"3016", "窦性心动过缓", "DXXDGH", "douxingxindongguohuan"},
                      {"3017", "甲状腺结节", "JZXJJ", "jiazhuangxianjiejie"},
                      {"3018", "贫血", "PX", "pinxue"},
                      {"3019", "体重指数偏高", "TZZSPG", "tizhongzhishupiangao"},
                      {"3020", "幽门螺杆菌阳性", "YMLGJYX", "youmenluoganjunyangxing"}});
}

std::string sickDetail(const pf::test::RecordedRequest& request) {
    const std::string number = request.queryItem("JBBH").value_or("");
    pf::Dict reply;
    if (number == "7055") {
        reply.set("XMMC", pf::Value("血压偏高"));
        reply.set("JBJD", pf::Value(highBloodPressure()));
    } else if (number == "3012") {
        reply.set("XMMC", pf::Value("血脂异常"));
        reply.set("JBJD", pf::Value(bloodLipids(request.header("Host").value_or("127.0.0.1"))));
    } else {
        reply.set("XMMC", pf::Value("体检异常项"));
        reply.set("JBJD", pf::Value(pf::Array{}));
    }
    return pf::Json::write(pf::Value(std::move(reply)));
}

}  // namespace exam_sport_food_demo
