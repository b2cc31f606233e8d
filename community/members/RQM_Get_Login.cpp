/*
 * Decodes the community server's replies and passes a login's user id and nickname on to
 * ShareData, which other member screens read the user id from.
 */
#include "community/members/RQM_Get_Login.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityRecordText.h"
#include "community/circles/ShareData.h"

pf::Value RQM_Get_Login::anylysisWithResponsObj(const pf::Bytes& reply) {
    return CommunityNetWork::readReply(reply, CommunityNetWork::ReplyText::Gb18030);
}

bool RQM_Get_Login::anylysisGetLoginData(const pf::Value& reply, const std::optional<std::string>& member) {
    const pf::Value* data = reply.get("data");
    const pf::Value* userId = data ? data->get("userId") : nullptr;
    // The id may come as a string or a number; any other kind is refused before conversion, and an
    // empty text after it.
    if (!userId || !(userId->isString() || userId->isNumber())) return false;
    const std::string id = community_text::of(userId);
    if (id.empty()) return false;
    // A refusal by storeSignIn is passed on as a failed login.
    return ShareData::sharedData().storeSignIn(member, id, text(*data, "nickName"));
}

std::string RQM_Get_Login::text(const pf::Value& record, std::string_view key) {
    const pf::Value* value = record.get(key);
    if (!value || value->isNull()) return "";
    return community_text::of(value);
}
