/*
 * Checks a report request's number, verify code and digest against the catalogue's password and
 * the configuration, then returns either the stored document or the refusal.
 */
#include "tools/GeneDemoReplies.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/DemoData.h"

namespace gene_demo {

std::string document() { return pf::test::ReplyCatalogue::shared().part("gene-document"); }

std::string answer(const pf::test::RecordedRequest& request) {
    const std::string body = request.bodyText();
    // Missing form fields become empty text, so they go through the same comparisons as wrong
    // ones.
    const auto BGBH = multipartField(body, "user.PublishID").value_or("");
    const auto digest = multipartField(body, "user.EncryptPwd").value_or("");
    const std::string code = Configuration::shared().string(ConfigKey::kGeneVerifyCode);
    const bool codeRight = multipartField(body, "user.VerifyCode").value_or("") == code;
    // The known reports' query passwords, by number, are the reply catalogue's part "gene-passwords".
    const pf::Value* CXMM = demo_data::part("gene-passwords").get(BGBH);
    // The null test comes first because an unknown number has no password to hash.
    if (CXMM && codeRight && digest == MyMD5::md5for32(BGBH + CXMM->description() + code)) return document();
    return pf::test::ReplyCatalogue::shared().part("gene-refused");
}

}  // namespace gene_demo
