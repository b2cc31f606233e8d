#include "tools/FeedbackDemoReplies.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "monitoring/DemoReadings.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace feedback_demo {

namespace {

struct Feedback {
    std::string number, text, time, reply, replyTime;
};

// The demo account's feedback, oldest first.
const std::vector<Feedback>& accountFeedback() {
    static const std::vector<Feedback> all = {
        {"FK20160001", "注册时一直收不到验证码，换了个时间才收到。", "2016-01-08 09:12:40",
         "您好，短信偶尔会被运营商延迟，我们已更换了短信通道，给您带来不便非常抱歉。", "2016-01-08 10:03:15"},
        {"FK20160002", "希望体检报告可以按年份分开看。", "2016-01-21 20:31:05",
         "感谢建议！报告首页已按体检日期排列，按年份筛选会在后续版本加入。", "2016-01-22 09:15:42"},
        {"FK20160003", "血压记录能不能导出给医生看？", "2016-02-03 08:47:19",
         "您好，目前可以在血压历史中截图分享给医生，导出表格的功能正在开发中。", "2016-02-03 11:20:07"},
        {"FK20160004", "电话咨询的医生很专业，解答得很耐心，点赞！", "2016-02-19 21:05:33",
         "谢谢您的认可，我们会把您的鼓励转达给医生！", "2016-02-20 09:02:11"},
        {"FK20160005", "添加家庭成员后看不到妈妈的报告。", "2016-03-02 19:44:58",
         "您好，家人的报告需要用她体检时登记的手机号查询后才会显示，如仍有问题请拨打客服电话。",
         "2016-03-03 09:30:26"},
        {"FK20160006", "资讯里的文章能不能加个字体大小调节？", "2016-03-15 22:10:12",
         "感谢您的建议，已记录，会在后续版本中考虑。", "2016-03-16 10:12:45"},
        {"FK20160007", "衡豆充值后多久到账？", "2016-03-28 12:03:37",
         "您好，支付成功后衡豆会即时到账，如未到账请提供交易时间，我们为您查询。", "2016-03-28 13:41:09"},
        {"FK20160008", "希望饮食记录里能自动算出一天的总热量。", "2016-04-09 18:22:50",
         "好建议！饮食记录页面顶部已显示当天摄入的总热量，您可以更新到最新版本查看。", "2016-04-10 09:05:18"},
        {"FK20160009", "打开应用时偶尔会卡在启动页。", "2016-04-23 07:58:14",
         "您好，我们在新版本中优化了启动速度，请更新后再试，如仍出现请告诉我们手机型号。", "2016-04-23 10:26:33"},
        {"FK20160010", "血糖仪绑定后没有数据同步过来。", "2016-05-06 16:35:27",
         "您好，请确认血糖仪已开启数据上传，并在设备管理中重新绑定一次序列号。", "2016-05-06 17:10:55"},
        {"FK20160011", "图文咨询能不能发多张图片？", "2016-05-18 20:49:03",
         "您好，图文咨询一次最多可以上传4张图片，医生都能看到。", "2016-05-19 09:21:40"},
        {"FK20160012", "体检报告里的异常项目希望有更详细的解读。", "2016-06-01 21:16:48", "", ""},
        {"FK20160013", "希望增加用药提醒的功能。", "2016-06-12 08:30:22", "", ""},
    };
    return all;
}

std::mutex gSentMutex;
// Feedback sent during the run, by the key it was sent under.
std::map<std::string, std::vector<Feedback>> gSent;
int gNextNumber = 1;

std::string record(const Feedback& f) {
    std::string xml = "<XT_WTFK><FKBH>" + f.number + "</FKBH><FKNR>" + f.text + "</FKNR><FKR>会员</FKR><FKSJ>" + f.time +
                      "</FKSJ><HFBZ>" + (f.reply.empty() ? "0" : "1") + "</HFBZ>";
    if (!f.reply.empty())
        xml += "<HFNR>" + f.reply + "</HFNR><HFR>客服小悠</HFR><HFSJ>" + f.replyTime + "</HFSJ>";
    return xml + "<PTAPKBH>YHNL</PTAPKBH></XT_WTFK>";
}

std::string field(const pf::test::RecordedRequest& r, const char* name) {
    return DemoReadings::requestField(r.bodyText(), name);
}

std::string list(const pf::test::RecordedRequest& r) {
    const std::string member = field(r, "HYBH");
    const std::string key = member.empty() ? field(r, "KeyId") : member;
    std::vector<Feedback> all;
    if (key == ops::kAccount) all = accountFeedback();
    {
        std::lock_guard lock(gSentMutex);
        auto sent = gSent.find(key);
        if (sent != gSent.end()) all.insert(all.end(), sent->second.begin(), sent->second.end());
    }
    // Newest page first, each page in time order.
    const auto page = std::max<std::int64_t>(1, pf::Text::integerValue(field(r, "PageIndex")));
    const auto size = std::clamp<std::int64_t>(pf::Text::integerValue(field(r, "PageSize")), 1, 50);
    const auto total = static_cast<std::int64_t>(all.size());
    const std::int64_t end = std::max<std::int64_t>(0, total - (page - 1) * size);
    const std::int64_t begin = std::max<std::int64_t>(0, end - size);
    std::string records;
    for (std::int64_t i = begin; i < end; ++i) records += record(all[static_cast<std::size_t>(i)]);
    return ops::soap("GetUserfeedback", ops::status(0, "成功") + "<List>" + records + "</List>");
}

std::string commit(const pf::test::RecordedRequest& r) {
    // The text arrives escaped for XML and goes back into the replies as it came.
    const std::string text = field(r, "FKNR");
    const std::string key = field(r, "KeyId");
    if (pf::Text::trimmedView(text).empty()) return ops::refused("CommitUserFeedback", "反馈内容不能为空");
    if (key.empty() || text.find('<') != std::string::npos)
        return ops::refused("CommitUserFeedback", "反馈内容格式有误");
    std::lock_guard lock(gSentMutex);
    gSent[key].push_back({"FK2016" + std::to_string(9000 + gNextNumber++), text, pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss"), "", ""});
    return ops::done("CommitUserFeedback", "感谢您的反馈");
}

}  // namespace

std::optional<std::string> soap(const std::string& method, const pf::test::RecordedRequest& r) {
    if (method == "GetUserfeedback") return list(r);
    if (method == "CommitUserFeedback") return commit(r);
    return std::nullopt;
}

}  // namespace feedback_demo
