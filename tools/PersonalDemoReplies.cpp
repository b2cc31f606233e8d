#include "tools/PersonalDemoReplies.h"

#include <map>
#include <string>

namespace personal_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

struct Topic {
    const char* title;
    const char* body;
};

// The help site's pages by key.
const std::map<std::string, Topic>& topics() {
    static const std::map<std::string, Topic> all = {
        {"zmcbg", {"怎么查报告？", "登录后在首页点击“查询体检报告”，输入体检时登记的姓名，即可看到您在合作体检中心的全部报告。"}},
        {"cbdbg", {"查不到报告？", "报告一般在体检后3至7个工作日生成。请确认手机号码与体检时登记的一致；仍查不到时可拨打客服电话。"}},
        {"sbdyzm", {"收不到验证码", "请检查手机号码是否正确，信号是否良好，短信是否被安全软件拦截；60秒后可重新获取。"}},
        {"zmbzlrbg", {"怎么拍照录入报告", "在首页点击加号，选择“拍照录入”，把报告每一页放平拍清楚，上传后由健康管理师为您整理。"}},
        {"yhnl_tjbg", {"体检报告帮助", "报告按体检日期排列，点击一份报告可查看各项结果；异常项目以红色标出，并附有解读与建议。"}},
        {"yhnl_yhxz", {"用户须知", "请妥善保管账号与密码。您的体检与健康资料只用于为您提供健康服务，未经您同意不会交给他人。"}},
        {"yhnl_zcbz", {"注册帮助", "输入手机号码获取验证码，设置6至16位密码即可完成注册；注册后可添加家人共同管理健康。"}},
        {"yhnl_czbz", {"充值帮助", "衡豆可用于电话咨询与图文咨询。在“我的财务”中选择充值金额和支付方式，支付成功后即时到账。"}},
        {"yhnl_zxbz", {"咨询帮助", "选择医生后可图文提问或预约电话咨询；医生一般在24小时内回复，咨询费用以衡豆结算。"}},
    };
    return all;
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body style=\"font-size:16px;color:#333;padding:12px\"><h3>" + title + "</h3><p>" + body +
           "</p></body></html>";
}

Answer html(std::string body) { return {200, "text/html; charset=utf-8", std::move(body), {}, 0}; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<Answer> answer(const Request& request) {
    if (endsWith(request.path, "/web/help.aspx")) {
        auto found = topics().find(request.queryItem("type").value_or(""));
        if (found == topics().end()) return html(page("应用帮助", "没有找到这个帮助主题。"));
        return html(page(found->second.title, found->second.body));
    }
    if (endsWith(request.path, "/apk/yhnl_agreement.html"))
        return html(page("悠衡家园注册协议",
                         "欢迎使用悠衡家园。注册即表示您同意：您提供的资料真实有效；账号仅限本人使用；"
                         "我们按照隐私政策保护您的个人与健康信息，只在为您提供服务时使用；"
                         "健康建议仅供参考，不能代替医生的诊断与治疗。"));
    return std::nullopt;
}

}  // namespace personal_demo
