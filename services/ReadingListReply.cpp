#include "services/ReadingListReply.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/core/XmlParser.h"
#include "services/ServiceReply.h"
#include "services/SoapReply.h"

namespace {

using Text = std::optional<std::string>;

// Follows the open elements down the reply's path and fills the readings as their elements
// end. Every element is given a role by its parent's role and its own name; an element off
// the path is Other, and so is everything below it.
template <class Model>
class ListReader final : public pf::XmlParserDelegate {
public:
    ListReader(std::string_view method, std::string_view record, const Text& HYBH, const Text& CYBH)
        : response_(std::string(method) + "Response"),
          result_(std::string(method) + "Result"),
          record_(record),
          fields_(Model::serverFields()),
          HYBH_(HYBH),
          CYBH_(CYBH) {}

    ReadingListReply<Model> read(std::string_view xml) {
        // Room for the records up front: moving the readings each time the list outgrows
        // its storage, onto freshly mapped pages, costs as much as reading many of them.
        records_.reserve(openingTagsIn(xml, kReserveAtMost));
        pf::XmlParser parser;
        parser.setDelegate(this);
        const SoapReply::Names names;
        parser.setNames(names.get());
        ReadingListReply<Model> reply;
        if (!parser.parse(xml)) return reply;
        // A second element of a name on the path makes a list of them, where the path ends.
        if (!rootIsEnvelope_ || count(Role::Body) != 1 || count(Role::Response) != 1 || count(Role::Result) != 1) {
            return reply;
        }
        if (count(Role::Status) == 1) {
            pf::Dict status;
            if (count(Role::ReturnSuccess) == 1 && returnSuccess_) {
                status.set("ReturnSuccess", pf::Value(*returnSuccess_));
            }
            if (count(Role::ReturnMsg) == 1 && returnMsg_) status.set("ReturnMsg", pf::Value(*returnMsg_));
            const pf::Value value(std::move(status));
            reply.success = ServiceReply::isSuccess(&value);
            reply.message = ServiceReply::message(&value);
            reply.status = value;
        }
        if (count(Role::List) == 1) {
            reply.isList = records_.size() > 1;
            reply.firstHasContent = firstHasContent_;
            reply.records = std::move(records_);
        }
        return reply;
    }

    void didStartElement(pf::XmlParser&, const std::string& name, const std::string&, const std::string&,
                         const pf::Dict& attributes) override {
        const Role parent = open_.empty() ? Role::None : open_.back();
        Role role = Role::Other;
        switch (parent) {
            case Role::None:
                rootIsEnvelope_ = name == "soap:Envelope";
                if (rootIsEnvelope_) role = Role::Envelope;
                break;
            case Role::Envelope:
                if (name == "soap:Body") role = Role::Body;
                break;
            case Role::Body:
                if (name == response_) role = Role::Response;
                break;
            case Role::Response:
                if (name == result_) role = Role::Result;
                break;
            case Role::Result:
                if (name == "Status") role = Role::Status;
                else if (name == "LS") role = Role::List;
                break;
            case Role::Status:
                if (name == "ReturnSuccess") role = Role::ReturnSuccess;
                else if (name == "ReturnMsg") role = Role::ReturnMsg;
                break;
            case Role::List:
                if (name == record_) {
                    role = Role::Record;
                    startRecord(marksNil(attributes));
                }
                break;
            case Role::Record:
                recordHasContent_ = true;
                field_ = fieldOfChild(name);
                if (field_ >= 0) role = Role::Field;
                break;
            case Role::ReturnSuccess:
            case Role::ReturnMsg:
            case Role::Field:
                leaf_ = false;  // a text element with a child is a dictionary, not a text
                break;
            case Role::Other:
            case Role::Count:
                break;
        }
        if (isText(role)) {
            leaf_ = !marksNil(attributes);
            text_.clear();
        }
        ++counts_[static_cast<std::size_t>(role)];
        open_.push_back(role);
    }

    void foundCharacters(pf::XmlParser&, const std::string& text) override {
        if (!open_.empty() && isText(open_.back())) text_ += text;
    }

    void didEndElement(pf::XmlParser&, const std::string&, const std::string&, const std::string&) override {
        const Role role = open_.back();
        open_.pop_back();
        switch (role) {
            case Role::ReturnSuccess: returnSuccess_ = leafText(); break;
            case Role::ReturnMsg: returnMsg_ = leafText(); break;
            case Role::Field: endField(); break;
            case Role::Record: endRecord(); break;
            default: break;
        }
    }

private:
    // The record elements a list of the largest page asked for holds, and some to spare.
    static constexpr std::size_t kReserveAtMost = 6000;

    // How many times "<" + the record's name stands in the text, counting up to at most.
    std::size_t openingTagsIn(std::string_view xml, std::size_t atMost) const {
        const std::string tag = "<" + std::string(record_);
        const std::boyer_moore_horspool_searcher search(tag.begin(), tag.end());
        std::size_t n = 0;
        for (auto at = xml.begin(); n < atMost; ++n) {
            at = std::search(at, xml.end(), search);
            if (at == xml.end()) break;
            at += std::ptrdiff_t(tag.size());
        }
        return n;
    }

    enum class Role : std::uint8_t {
        None, Envelope, Body, Response, Result, Status, ReturnSuccess, ReturnMsg, List, Record, Field, Other, Count
    };
    // Whether an element's attributes mark it nil: it is a dictionary then, never a text (other
    // attributes, such as a type, leave a text a text), as pf::XmlDictionary reads it.
    static bool marksNil(const pf::Dict& attributes) {
        const pf::Value* nil = attributes.find(pf::XmlDictionary::kNilAttribute);
        return nil && nil->string() && pf::XmlDictionary::marksNil(pf::XmlDictionary::kNilAttribute, *nil->string());
    }
    static bool isText(Role r) { return r == Role::ReturnSuccess || r == Role::ReturnMsg || r == Role::Field; }
    std::size_t count(Role r) const { return counts_[static_cast<std::size_t>(r)]; }

    // The text of the element that ends, when it is a text: trimmed, "" when empty.
    std::optional<std::string_view> leafView() const {
        if (!leaf_) return std::nullopt;
        return pf::Text::trimmedView(text_);
    }
    std::optional<std::string> leafText() const {
        const auto view = leafView();
        return view ? std::optional<std::string>(*view) : std::nullopt;
    }

    // The field of the record's next child element, -1 for none. The records of a reply
    // mostly repeat one layout, so the field found at each place is remembered and tried
    // first at that place in the next record.
    int fieldOfChild(const std::string& name) {
        const std::size_t place = child_++;
        if (place < layout_.size() && layout_[place].name == name) return layout_[place].field;
        int field = -1;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].element == name) {
                field = int(i);
                break;
            }
        }
        if (place < layout_.size()) {
            layout_[place] = {name, field};
        } else if (place == layout_.size() && place < kLayoutPlaces) {
            layout_.push_back({name, field});
        }
        return field;
    }

    void startRecord(bool nil) {
        records_.emplace_back();
        seen_ = 0;
        child_ = 0;
        recordHasContent_ = nil;
    }

    void endField() {
        const std::uint32_t bit = std::uint32_t(1) << field_;
        const auto text = leafView();
        std::optional<std::string>& value = records_.back().*fields_[std::size_t(field_)].field;
        // A field given twice is a list of values, which reads as no text.
        if (text && !text->empty() && !(seen_ & bit)) {
            value.emplace(*text);
        } else {
            value = server_record::kAbsent;
        }
        seen_ |= bit;
    }

    void endRecord() {
        Model& record = records_.back();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!(seen_ & (std::uint32_t(1) << i))) record.*fields_[i].field = server_record::kAbsent;
        }
        record.setUserID(HYBH_);
        record.setPersonID(CYBH_);
        if (records_.size() == 1) firstHasContent_ = recordHasContent_;
    }

    const std::string response_, result_;
    const std::string_view record_;
    const std::span<const server_record::Field<Model>> fields_;
    const Text& HYBH_;
    const Text& CYBH_;

    std::vector<Role> open_;
    std::size_t counts_[static_cast<std::size_t>(Role::Count)] = {};
    bool rootIsEnvelope_ = false;
    // The text element open now (a status field or a record field): whether it has
    // neither child elements nor a nil mark, and its text so far.
    bool leaf_ = false;
    std::string text_;
    std::optional<std::string> returnSuccess_, returnMsg_;
    // The record open now (the last of records_).
    std::uint32_t seen_ = 0;  // the fields met, one bit each (a record has fewer than 32)
    bool recordHasContent_ = false;
    int field_ = -1;
    std::size_t child_ = 0;
    struct Place {
        std::string name;
        int field;
    };
    static constexpr std::size_t kLayoutPlaces = 32;
    std::vector<Place> layout_;
    std::vector<Model> records_;
    bool firstHasContent_ = false;
};

}  // namespace

template <class Model>
ReadingListReply<Model> ReadingListReply<Model>::read(std::string_view xml, std::string_view method,
                                                      std::string_view record, const Text& HYBH, const Text& CYBH) {
    return ListReader<Model>(method, record, HYBH, CYBH).read(xml);
}

template <class Model>
ServiceResult<ReadingListReply<Model>> ReadingListReply<Model>::judged() && {
    if (success) return std::move(*this);
    return SoapReply::judge(status, reply_contracts::kOperatorResult).template failureAs<ReadingListReply>();
}

template struct ReadingListReply<BloodSugarModel>;
template struct ReadingListReply<BloodpressureModel>;
