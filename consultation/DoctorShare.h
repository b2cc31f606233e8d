#pragma once
// Sharing a doctor from his pages: the share kit's link message "分享专家" to the
// configured doctor page for WeChat, QQ, Qzone and Renren, and the sheet with the text
// "<first> <name> 医生在这个软件中提供电话咨询，…" and the configured short link, offering the
// ten targets of the application.
#include <string>

namespace pf {
class ViewController;
}

namespace doctor_share {

// Every link target shares a link message with this title and address.
void shareWithTitleDoctor(const std::string& title, const std::string& webUrl);
// The sheet over `from`; first is what stands before the doctor's name (his title or department).
void shareDoctor(pf::ViewController& from, const std::string& first, const std::string& name);

}  // namespace doctor_share
