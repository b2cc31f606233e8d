#pragma once
// A family member of an account. The store keeps the first eight fields; the last four come
// only from the server's member list or the member form.
//   personId    member number (server CYBH; "0" for the account holder until the server
//               gave him one)
//   name, sex (0 male, 1 female), age (nominal years, -1 without a birth date)
//   relation    relation name ("自己" for the account holder)
//   personHYBH  the account the member belongs to
//   personGXBH  relation number ("0" the account holder)
//   personCSNY  birth date text
//   personBGSL, personCYXH, personIconUrl, personPhone: report count, order number, head
//               image (web address or system icon number), mobile number.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class PersonInfo {
public:
    using Text = std::optional<std::string>;

    const Text& personId() const { return personId_; }
    void setPersonId(Text v) { personId_ = std::move(v); }
    const Text& name() const { return name_; }
    void setName(Text v) { name_ = std::move(v); }
    std::int32_t sex() const { return sex_; }
    void setSex(std::int32_t v) { sex_ = v; }
    std::int32_t age() const { return age_; }
    void setAge(std::int32_t v) { age_ = v; }
    const Text& relation() const { return relation_; }
    void setRelation(Text v) { relation_ = std::move(v); }
    const Text& personHYBH() const { return personHYBH_; }
    void setPersonHYBH(Text v) { personHYBH_ = std::move(v); }
    const Text& personGXBH() const { return personGXBH_; }
    void setPersonGXBH(Text v) { personGXBH_ = std::move(v); }
    const Text& personCSNY() const { return personCSNY_; }
    void setPersonCSNY(Text v) { personCSNY_ = std::move(v); }
    const Text& personBGSL() const { return personBGSL_; }
    void setPersonBGSL(Text v) { personBGSL_ = std::move(v); }
    const Text& personCYXH() const { return personCYXH_; }
    void setPersonCYXH(Text v) { personCYXH_ = std::move(v); }
    const Text& personIconUrl() const { return personIconUrl_; }
    void setPersonIconUrl(Text v) { personIconUrl_ = std::move(v); }
    const Text& personPhone() const { return personPhone_; }
    void setPersonPhone(Text v) { personPhone_ = std::move(v); }

    // The console description of the eight kept fields.
    std::string description() const {
        auto t = [](const Text& v) { return v.value_or("(null)"); };
        return "self.personId is" + t(personId_) + ",self.name is" + t(name_) + ",self.sex is" +
               std::to_string(sex_) + ",age is" + std::to_string(age_) + ",self.relation is" + t(relation_) +
               ",self.personHYBH is" + t(personHYBH_) + ",self.personGXBH is" + t(personGXBH_) +
               ",self.personCSNY is" + t(personCSNY_) + ",";
    }

private:
    Text personId_;
    Text name_;
    std::int32_t sex_ = 0;
    std::int32_t age_ = 0;
    Text relation_;
    Text personHYBH_;
    Text personGXBH_;
    Text personCSNY_;
    Text personBGSL_;
    Text personCYXH_;
    Text personIconUrl_;
    Text personPhone_;
};
