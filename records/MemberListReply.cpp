#include "records/MemberListReply.h"

#include <utility>

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/DateFormatter.h"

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

// A text field as the screens have always shown it: "(null)" when absent.
std::string shownText(const std::optional<std::string>& text) { return text.value_or("(null)"); }

std::shared_ptr<PersonInfo> personWithAges(const MemberEntry& entry, const BirthAges& ages) {
    auto person = std::make_shared<PersonInfo>();
    person->setPersonId(shownText(entry.CYBH));
    person->setName(shownText(entry.CYMC));
    person->setPersonHYBH(shownText(entry.HYBH));
    person->setRelation(shownText(entry.GX));
    person->setPersonGXBH(shownText(entry.GXBH));
    person->setSex(!entry.XB || *entry.XB == "男" ? 0 : 1);
    std::string born = shownText(entry.CSNY);
    person->setAge(ages.ageOf(born));
    person->setPersonCSNY(std::move(born));
    person->setPersonBGSL(shownText(entry.BGSL));
    person->setPersonCYXH(shownText(entry.CYXH));
    person->setPersonIconUrl(MemberListReply::isBlank(entry.CYTX) ? std::nullopt : entry.CYTX);
    return person;
}

}  // namespace

bool MemberListReply::isBlank(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

std::shared_ptr<PersonInfo> MemberListReply::personFromEntry(const MemberEntry& entry) {
    return personWithAges(entry, BirthAges());
}

MemberListReply MemberListReply::read(const ServiceResult<MemberList>& result) {
    MemberListReply out;
    if (const ServiceRefusal* refusal = result.refusal()) {
        out.message = refusal->message;
        if (refusal->kind == ServiceRefusal::Kind::SignInLost) out.kind = Kind::SignInLost;
        if (refusal->kind == ServiceRefusal::Kind::Refused) out.kind = Kind::Refused;
        return out;
    }
    const MemberList* list = result.value();
    if (!list) return out;
    out.kind = Kind::Success;
    const BirthAges ages;
    out.members.reserve(list->members.size());
    for (const MemberEntry& entry : list->members) {
        if (entry.GXBH == "0") {
            out.holder = entry;
        } else {
            out.members.push_back(personWithAges(entry, ages));
        }
    }
    return out;
}
