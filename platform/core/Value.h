#pragma once
// One dynamic value for parsed replies, stored dictionaries and user-defaults entries:
// null, boolean, integer, floating number, text, byte data, list and dictionary.
// Access is safe: asking a value for a member or an index it does not have gives
// nothing (a null pointer or an empty optional), never a crash.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/SmallBlockAllocator.h"

namespace pf {

class Value;
using Array = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;

// A dictionary that keeps its members in insertion order, so that written JSON and
// dumped dictionaries come out in the order the program built them. Past a handful of
// members a hash index over the names keeps lookups constant, so that reading a reply
// with many distinct names stays linear. The index keeps each name's hash beside its
// position: a probe rarely touches a member it does not want, and growing the index
// hashes no name again. Below that, a 64-bit filter of the names' lengths and end bytes
// tells most new names apart without a scan, so a record of a reply is filled without
// comparing its field names with each other. The member list, and the block a value holds a
// dictionary in, are small blocks (SmallBlockAllocator.h): a reply's records are made and
// dropped without the heap's free lists.
class Dict {
public:
    using Entry = std::pair<std::string, Value>;
    Dict() = default;
    Dict(std::initializer_list<Entry> entries);
    Dict(const Dict&);
    Dict(Dict&&) noexcept;
    Dict& operator=(const Dict&);
    Dict& operator=(Dict&&) noexcept;
    ~Dict();

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const;
    // Sets or replaces a member; a replaced member keeps its place.
    void set(const std::string& key, Value value);
    void set(std::string&& key, Value value);
    // The member, created as null when missing.
    Value& operator[](const std::string& key);
    // Adds the member when there is none of that name (value is moved from only then);
    // answers the member of that name and whether it was added.
    std::pair<Value*, bool> tryEmplace(std::string_view key, Value&& value);
    // The same with a text member, made in its place only when it is added.
    std::pair<Value*, bool> tryEmplaceText(std::string_view key, std::string_view text);
    // Room for n members without growing.
    void reserve(std::size_t n);
    bool erase(std::string_view key);
    void clear();
    std::size_t size() const;
    bool empty() const;
    std::vector<std::string> keys() const;

    using Entries = std::vector<Entry, SmallBlockAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;
    const_iterator begin() const;
    const_iterator end() const;
    // Members may be changed in place; their names must not be.
    iterator begin();
    iterator end();

    bool operator==(const Dict& other) const;

private:
    // Where a name is, or where it would go.
    struct Place {
        Value* found;
        std::uint32_t hash;
        std::size_t slot;
    };
    Place locate(std::string_view key);
    std::size_t slotOf(std::string_view key, std::uint32_t hash) const;
    void growIndex(std::size_t members);
    void rebuildIndex();
    Value& append(std::string&& key, Value&& value, const Place& place);
    template <class V>
    std::pair<Value*, bool> emplaceIfNew(std::string_view key, V&& value);

    Entries entries_;
    // One bit per name (see nameBit in the source) for every member while the index is
    // empty; a bit may stay set for a name that is gone, so only a clear bit answers.
    std::uint64_t names_ = 0;
    // Open-addressed table, one slot per name: the name's hash in the high half, its
    // entry's position + 1 in the low half (0 is a free slot). Either empty (a plain scan
    // finds names) or it covers every entry.
    std::vector<std::uint64_t> index_;
};

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Data, Array, Dict };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(float d) : v_(static_cast<double>(d)) {}
    Value(const char* s) : v_(std::in_place_type<std::string>, s ? s : "") {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
    Value(Bytes b) : v_(std::make_shared<Bytes>(std::move(b))) {}
    Value(pf::Array a) : v_(std::make_shared<pf::Array>(std::move(a))) {}
    Value(pf::Dict d) : v_(makeSmallShared<pf::Dict>(std::move(d))) {}
    // A value holding this very list or dictionary, not a copy: what the caller still adds
    // through its pointer shows in the value and in every copy of it. For readers that file
    // a container before they have filled it; nothing may change it once the value is
    // handed on. A null pointer gives an empty list or dictionary.
    static Value sharing(std::shared_ptr<pf::Array> a);
    static Value sharing(std::shared_ptr<pf::Dict> d);
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    // Nested lists and dictionaries below a fixed depth are taken apart without
    // recursion, so that a value of any depth can be destroyed.
    ~Value();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { auto t = type(); return t == Type::Int || t == Type::Double || t == Type::Bool; }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }

    // The held text, or null when this is not a text.
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    // Text of a text, decimal text of a number ("1" / "0" for booleans), empty otherwise.
    std::string description() const;
    // Numbers as numbers; texts read with the platform's number semantics; 0 otherwise.
    std::int64_t intValue() const;
    double doubleValue() const;
    bool boolValue() const;

    const Bytes* data() const;
    const pf::Array* array() const;
    pf::Array* array();
    const pf::Dict* dict() const;
    pf::Dict* dict();

    // Safe access: nullptr when this is not a dictionary or has no such member.
    const Value* get(std::string_view key) const;
    // Safe access: nullptr when this is not a list, the index is out of range,
    // or the element is null.
    const Value* at(std::size_t index) const;
    // A member's text (texts only; numbers give their decimal text), absent otherwise.
    std::optional<std::string> text(std::string_view key) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // Moves out every nested list or dictionary that only this value holds.
    void detachNested(std::vector<Value>& out);

    // Containers are shared and copied on write, so copying a parsed reply is cheap.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Bytes>,
                 std::shared_ptr<pf::Array>, std::shared_ptr<pf::Dict>>
        v_;
};

// Defined here, where Value is complete.
inline bool Dict::contains(std::string_view key) const { return find(key) != nullptr; }
inline std::size_t Dict::size() const { return entries_.size(); }
inline bool Dict::empty() const { return entries_.empty(); }
inline Dict::const_iterator Dict::begin() const { return entries_.cbegin(); }
inline Dict::const_iterator Dict::end() const { return entries_.cend(); }
inline Dict::iterator Dict::begin() { return entries_.begin(); }
inline Dict::iterator Dict::end() { return entries_.end(); }

}  // namespace pf
