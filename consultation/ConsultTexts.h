#pragma once
// The fixed texts of the picture-text consultation: the doctors' desk's tip rows (on and
// off duty) and the evaluation row.
#include <string>

namespace consult_texts {

inline constexpr const char* kOnDutyGreeting = "您好!把您的问题描述清楚或者直接上传图片,会有专业的医生为您解答!";
inline constexpr const char* kOnDutyNote = "友情提示:因远程咨询，医生的建议仅供参考!如需与其他用户交流，请前往社区发帖互动";
inline constexpr const char* kOffDutyApology = "很抱歉!医生忙了一天休息了!如有问题请留言!医生会在上班后第一时间为您解答!";
inline constexpr const char* kOffDutyHours = "上班时间:8:30-12:00 13:30-18:00";
inline constexpr const char* kEvaluationAsk = "亲,这次咨询服务是否满意?如满意请给个好评!";
// The name and picture of the desk on its own rows.
inline constexpr const char* kDeskName = "悠衡医师";
inline constexpr const char* kDeskIcon = "women.jpg";

inline std::string onDutyTip() { return std::string(kOnDutyGreeting) + "\n" + kOnDutyNote; }
inline std::string offDutyTip() { return std::string(kOffDutyApology) + "\n" + kOffDutyHours; }

}  // namespace consult_texts
