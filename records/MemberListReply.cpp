#include "records/MemberListReply.h"

#include <unordered_set>
#include <utility>

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

// Ages from birth date texts "yyyyMMdd" as VKNCommonUtil::ageWithyyyyMMddString gives them
// (this year on the device's calendar less the year of birth, plus one; -1 for a text that
// is no such date), with this year read once. Eight digits naming a day from 1600 on, whose
// midnight the device's zone keeps, are read by hand; any other text goes to the date
// parser, which alone knows what it takes (it refuses a midnight the zone skipped).
class BirthAges {
public:
    BirthAges()
        : zone_(pf::TimeZone::systemTimeZone()),
          thisYear_(pf::Calendar::gregorian(zone_).components(pf::Date::now()).year) {}

    std::int32_t ageOf(const std::string& text) const {
        if (const int year = plainYear(text)) return thisYear_ - year + 1;
        return static_cast<std::int32_t>(VKNCommonUtil::ageWithyyyyMMddString(text));
    }

private:
    // The year of a plain date text, 0 for any other text.
    int plainYear(const std::string& text) const {
        if (text.size() != 8) return 0;
        int digits[8];
        for (std::size_t i = 0; i < 8; ++i) {
            if (text[i] < '0' || text[i] > '9') return 0;
            digits[i] = text[i] - '0';
        }
        const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
        const int month = digits[4] * 10 + digits[5], day = digits[6] * 10 + digits[7];
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (year < 1600 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap))
            return 0;
        // The zone keeps the day's midnight when its offset is the same two days either side.
        const std::int64_t y = month <= 2 ? year - 1 : year;
        const std::int64_t era = y / 400, yearOfEra = y - era * 400;
        const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
        const std::int64_t days = era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
        const double noonUtc = double(days) * 86400 + 43200;
        if (zone_.secondsFromGMT(pf::Date(noonUtc - 2 * 86400)) != zone_.secondsFromGMT(pf::Date(noonUtc + 2 * 86400)))
            return 0;
        return year;
    }

    pf::TimeZone zone_;
    int thisYear_;
};

std::shared_ptr<PersonInfo> personWithAges(const pf::Value& entry, const BirthAges& ages) {
    auto person = std::make_shared<PersonInfo>();
    person->setPersonId(MemberListReply::fieldText(entry, "CYBH"));
    person->setName(MemberListReply::fieldText(entry, "CYMC"));
    person->setPersonHYBH(MemberListReply::fieldText(entry, "HYBH"));
    person->setRelation(MemberListReply::fieldText(entry, "GX"));
    person->setPersonGXBH(MemberListReply::fieldText(entry, "GXBH"));
    const pf::Value* xb = entry.get("XB");
    person->setSex(!xb || xb->isNull() ? 0 : (MemberListReply::fieldText(entry, "XB") == "男" ? 0 : 1));
    std::string born = MemberListReply::fieldText(entry, "CSNY");
    person->setAge(ages.ageOf(born));
    person->setPersonCSNY(std::move(born));
    person->setPersonBGSL(MemberListReply::fieldText(entry, "BGSL"));
    person->setPersonCYXH(MemberListReply::fieldText(entry, "CYXH"));
    const pf::Value* cytx = entry.get("CYTX");
    std::optional<std::string> icon;
    if (cytx && !cytx->isNull()) icon = MemberListReply::fieldText(entry, "CYTX");
    person->setPersonIconUrl(MemberListReply::isBlank(icon) ? std::nullopt : icon);
    return person;
}

}  // namespace

std::string MemberListReply::fieldText(const pf::Value& entry, const char* key) {
    const pf::Value* v = entry.get(key);
    if (!v || v->isNull()) return "(null)";
    if (v->isString()) return *v->string();
    return v->description();
}

bool MemberListReply::isBlank(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

std::shared_ptr<PersonInfo> MemberListReply::personFromEntry(const pf::Value& entry) {
    return personWithAges(entry, BirthAges());
}

pf::Array MemberListReply::entriesOf(const pf::Value& result) {
    const pf::Value* list = result.get("MemberList");
    const pf::Value* entries = list ? list->get("HY_JTCY") : nullptr;
    pf::Array rows;
    if (entries && entries->array()) rows = *entries->array();
    else if (entries && entries->isDict()) rows.push_back(*entries);
    pf::Array out;
    out.reserve(rows.size());
    std::unordered_set<std::string> numbers;
    numbers.reserve(rows.size());
    bool numberless = false;  // an entry without a member number was listed
    for (pf::Value& entry : rows) {
        if (!entry.isDict()) continue;
        std::optional<std::string> number = entry.text("CYBH");
        if (number ? !numbers.insert(*number).second : std::exchange(numberless, true)) {
            pf::Log::write("GetMemberList: member " + number.value_or("(null)") + " listed again, the first entry kept");
            continue;
        }
        if (const pf::Value* name = entry.get("CYMC"); name && name->isString()) {
            const std::string shown = pf::Text::removingBidiControls(*name->string());
            if (shown.size() != name->string()->size()) entry.dict()->set("CYMC", pf::Value(shown));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

MemberListReply MemberListReply::read(const ServiceResult<pf::Value>& result) {
    MemberListReply out;
    if (const ServiceRefusal* refusal = result.refusal()) {
        out.message = refusal->message;
        if (refusal->kind == ServiceRefusal::Kind::SignInLost) out.kind = Kind::SignInLost;
        if (refusal->kind == ServiceRefusal::Kind::Refused) out.kind = Kind::Refused;
        return out;
    }
    const pf::Value* v = result.value();
    if (!v) return out;
    out.kind = Kind::Success;
    const pf::Array entries = entriesOf(*v);
    const BirthAges ages;
    out.members.reserve(entries.size());
    for (const auto& entry : entries) {
        if (fieldText(entry, "GXBH") == "0") {
            out.holder = *entry.dict();
        } else {
            out.members.push_back(personWithAges(entry, ages));
        }
    }
    return out;
}
