#include "account/LoginAccount.h"

#include "account/AccountFlow.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/SecureStore.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/Analytics.h"
#include "platform/core/NotificationCenter.h"
#include "records/HRUpdateTimeManager.h"
#include "records/MemberListAwaited.h"
#include "records/MoreMembersManager.h"
#include "records/PersonManager.h"
#include "doors/AccountDoors.h"
#include "screens/BasesViewController.h"
#include "services/ClientXMLObject.h"
#include "services/GetGUID.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace {

pf::UserDefaults& accountDefaults() { return pf::UserDefaults::standard(); }

// A value the server sent as null: a JSON null, or an element marked xsi:nil.
bool isNull(const pf::Value* v) {
    if (!v) return false;
    if (v->isNull()) return true;
    if (const pf::Dict* d = v->dict()) {
        const pf::Value* nil = d->find("_xsi:nil");
        return nil && nil->description() == "true";
    }
    return false;
}

// Every null inside the value becomes the empty text, so the reply can be kept as given.
pf::Value withoutNulls(const pf::Value& v) {
    if (isNull(&v)) return pf::Value("");
    if (const pf::Dict* d = v.dict()) {
        pf::Dict out;
        for (const auto& [k, member] : *d) out.set(k, withoutNulls(member));
        return pf::Value(std::move(out));
    }
    if (const pf::Array* a = v.array()) {
        pf::Array out;
        out.reserve(a->size());
        for (const auto& e : *a) out.push_back(withoutNulls(e));
        return pf::Value(std::move(out));
    }
    return v;
}

// The members a sign-in could not bring up to date: what is stored stays as it was, and the
// member is told over the screen in front, so that an empty list is not taken for having
// nothing (the report archive tells the same of the reports).
void tellNotUpToDate(const std::string& text) { BaseScreen::toastOverRoot(text); }

// The member's reports are the report archive's to bring up to date (blocking).
void reportsDue(const std::optional<std::string>& HYBH, const std::optional<std::string>& CYBH) {
    pf::Dict member;
    if (HYBH) member.set("HYBH", pf::Value(*HYBH));
    if (CYBH) member.set("CYBH", pf::Value(*CYBH));
    pf::NotificationCenter::defaultCenter().post(AccountDoors::kMemberReportsDueNotification, nullptr,
                                                 pf::Value(std::move(member)));
}

void setOrRemove(const std::optional<std::string>& text, const std::string& key) {
    if (text) accountDefaults().setObject(pf::Value(*text), key);
    else accountDefaults().removeObjectForKey(key);
}

}  // namespace

bool LoginAccount::isValidText(const Text& text) {
    return text && !text->empty() && *text != "(null)" && *text != "<null>";
}

pf::Dict LoginAccount::storableReply(const pf::Value& reply) {
    pf::Dict copy = reply.dict() ? *reply.dict() : pf::Dict{};
    if (isNull(copy.find("DZYX")) || isNull(copy.find("QQHM"))) {
        copy.erase("DZYX");
        copy.erase("QQHM");
    }
    pf::Dict out = *withoutNulls(pf::Value(std::move(copy))).dict();
    out.erase("GUID");  // the login key is kept by GetGUID, in the secure store
    return out;
}

void LoginAccount::store(const pf::Value& reply, const Text& SJHM, const Text* HYMM) {
    const pf::Dict copy = storableReply(reply);
    const pf::Value stored(copy);
    accountDefaults().setObject(stored, SignedInAccount::kSignInReplyKey);
    accountDefaults().setInteger(0, "HealthReport_SelectedTag");
    accountDefaults().synchronize();

    const pf::Value* guid = reply.get("GUID");
    const Text key = guid && !isNull(guid) ? Text(guid->description()) : Text();
    if (key && !key->empty() && *key != "(null)") GetGUID::RefreshGUIDWithString(key);

    const Text hybh = stored.text("HYBH");
    upateMembersListWithLocalHYBH(SignedInAccount::memberNumber(), hybh, stored);

    setOrRemove(hybh, SignedInAccount::kMemberNumberKey);
    accountDefaults().setObject(pf::Value("1"), "isload");
    setOrRemove(SJHM, SignedInAccount::kMobileKey);
    if (HYMM) {
        if (*HYMM) pf::SecureStore::shared().set(SignInKey::kPassword, **HYMM);
        else pf::SecureStore::shared().remove(SignInKey::kPassword);
    }
    accountDefaults().synchronize();
}

void LoginAccount::loginAccountUserInformationDictionary(const pf::Value& reply, const Text& SJHM, const Text& HYMM,
                                                         pf::ViewController*) {
    store(reply, SJHM, &HYMM);
}

void LoginAccount::thirdLoginAccountUserInformationDictionary(const pf::Value& reply, const Text& SJHM,
                                                              pf::ViewController*) {
    store(reply, SJHM, nullptr);
}

bool LoginAccount::loginAccountWithUserMobile(const Text& mobile, const Text& UseName, const Text& UsePassWord,
                                              pf::ViewController* Target) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("ConsultantLogin");
    const pf::Array result = ClientXMLObject::clientxmlObject().ConsultantLoginWithGUID(
        auth[0], auth[1], auth[2], auth[3], UseName, UsePassWord, mobile, std::string(), std::string());
    if (!SoapReply::blocking(result)) return false;
    if (auto analytics = pf::Analytics::shared()) analytics->event("Regist4");
    loginAccountUserInformationDictionary(result[0], mobile, UsePassWord, Target);
    return true;
}

void LoginAccount::upateMembersListWithLocalHYBH(const Text& localHYBH, const Text& currentHYBH,
                                                 const pf::Value& loginDict) {
    // The same account signed in again: its members are known; refresh the first one's reports.
    if (isLoadNOAndAutoLoadYesOrIsloadYes() && localHYBH == currentHYBH) {
        initMemberUpdateTimeWithHYBH(currentHYBH);
        if (HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(0)) {
            const auto members = MoreMembersManager::sharedManager().allMembersCYBHArray();
            if (!members.empty()) reportsDue(currentHYBH, members.front());
        }
        return;
    }
    askForMemberList(currentHYBH, loginDict);
}

void LoginAccount::askForMemberList(const Text& HYBH, const pf::Value& loginDict) {
    // Until it answers, the report home leaves the holder's download to the synchronisation.
    member_list_awaited::asked(HYBH);
    TxtReportNetService::shareTxtReportNetworkService().getMemberListOfUserWithHYBH(
        HYBH, [HYBH, loginDict](ServiceResult<MemberList> result) {
            // A list that could not be had is asked again at the report home's next visit.
            if (result.value()) member_list_awaited::answered(HYBH);
            else member_list_awaited::failed(HYBH);
            // A late answer for an account that is no longer the signed-in one is dropped.
            if (!isLoadNOAndAutoLoadYesOrIsloadYes() || SignedInAccount::memberNumber() != HYBH) return;
            if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
                // The sign-in is lost (ReturnSuccess -1): told once, then one full sign-out:
                // the login key goes and the account signs out on the session's end, adding
                // nothing over what names 登录 already.
                tellNotUpToDate(result.failureTextSigningOut());
                return ServiceStore::signOutAndDropLoginKey();
            }
            if (!result.value()) return tellNotUpToDate(result.failureText());
            synchroniseMemberListWithReply(result, HYBH, loginDict);
        });
}

bool LoginAccount::synchroniseMemberListWithReply(const ServiceResult<MemberList>& reply, const Text& HYBH,
                                                  const pf::Value& loginDict) {
    const MemberList* list = reply.value();
    if (!list) return false;

    pf::Array counts;
    Text holder;
    for (const MemberEntry& member : list->members) {
        addSinglePersonInfoWithMembersDict(member);
        counts.push_back(pf::Value(pf::Dict{{"BGSL", pf::Value(member.BGSL.value_or(""))},
                                            {"CYBH", pf::Value(member.CYBH.value_or(""))}}));
        if (member.GXBH == "0") holder = member.CYBH;
    }
    accountDefaults().setObject(pf::Value(counts), "Return_Report_Number");
    accountDefaults().synchronize();

    auto& people = PersonManager::sharedManager();
    // A list with members left out does not say who is gone.
    if (!list->rowsLeftOut) people.deleteTheTrashyMemberWithHYBH(HYBH, counts);
    if (holder) {
        // The list names the holder and he is stored under his number now: an entry made for
        // him under "0" while the members were not known yet (a screen read the members
        // before this answer came) is the same person twice.
        // At most one round per stored member, so a store that cannot delete does not hold
        // the main thread.
        if (*holder != "0" && people.personInfoWithPersonId(holder, HYBH))
            for (auto rounds = people.allPersonWithPersonHYBH(HYBH).size();
                 rounds > 0 && people.deletePersonWithPersonId(std::string("0"), HYBH); --rounds) {
            }
        people.updatePersonWithPersonGXBH(std::string("0"), holder, HYBH);
    } else {
        addSelfMemberWithLoginInfo(loginDict);
        holder = std::string("0");
    }
    initMemberUpdateTimeWithHYBH(HYBH);
    reportsDue(HYBH, holder);
    return true;
}

void LoginAccount::initMemberUpdateTimeWithHYBH(const Text& HYBH) {
    HRUpdateTimeManager::sharedManager().Clearn__AllMembers_UpdateTime();
    const std::size_t count = PersonManager::sharedManager().allPersonWithPersonHYBH(HYBH).size();
    accountDefaults().setObject(pf::Value(pf::Array(count, pf::Value(""))), "AllMember_UpdateTime_List");
    accountDefaults().synchronize();
}

void LoginAccount::addSinglePersonInfoWithMembersDict(const MemberEntry& member) {
    auto person = std::make_shared<PersonInfo>();
    person->setName(member.CYMC);
    person->setSex(member.XB == "女" ? 1 : 0);
    person->setPersonId(member.CYBH);
    person->setAge(static_cast<std::int32_t>(VKNCommonUtil::ageWithyyyyMMddString(member.CSNY)));
    person->setRelation(member.GX);
    person->setPersonHYBH(member.HYBH);
    person->setPersonCSNY(member.CSNY);
    person->setPersonGXBH(member.GXBH);
    PersonManager::sharedManager().addPerson(person);
}

void LoginAccount::addSelfMemberWithLoginInfo(const pf::Value& loginInfo) {
    PersonManager::sharedManager().addSelfMemberWithLoginInfo(SignedInMember::of(loginInfo));
}

bool LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes() { return SignedInAccount::isSignedIn(); }

bool LoginAccount::judgePhone() {
    const auto first = accountDefaults().objectForKey(account_flow::kSaveFirstMobile);
    const std::string firstText = first && !first->isNull() ? first->description() : "(null)";
    if (SignedInAccount::mobile() == firstText) return true;
    return SignedInMember::stored().mobile == firstText;
}

std::string LoginAccount::getTSBQContentUseString(const Text& text) {
    std::string out;
    bool first = true;
    for (const auto& piece : pf::Text::split(text.value_or(""), ",")) {
        const auto eq = piece.find('=');
        if (eq == std::string::npos) continue;
        if (!first) out += ",";
        out += piece.substr(eq + 1);
        first = false;
    }
    return out;
}
