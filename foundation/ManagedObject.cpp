#include "foundation/ManagedObject.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "foundation/ManagedObjectContext.h"

const std::string& SharedText::empty() {
    static const std::string none;
    return none;
}

const std::string* SharedText::kept(const std::string& text) {
    static std::mutex mutex;
    // Never destroyed, so that identities held by other static objects stay readable at
    // exit; its nodes stay where they are.
    static auto* texts = new std::unordered_set<std::string>;
    std::lock_guard lock(mutex);
    return &*texts->insert(text).first;
}

ManagedObject::ManagedObject(EntityDescription entity, ManagedObjectID id)
    : ManagedObject(std::make_shared<const EntityDescription>(std::move(entity)), std::move(id)) {}

ManagedObject::ManagedObject(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id)
    : entity_(std::move(entity)),
      id_(std::move(id)),
      ownValues_(std::make_unique<pf::Value[]>(entity_->attributes.size())),
      values_(ownValues_.get(), entity_->attributes.size()) {}

ManagedObject::ManagedObject(InBlock, std::shared_ptr<const EntityDescription> entity, ManagedObjectID id,
                             pf::Value* const* room)
    : entity_(std::move(entity)), id_(std::move(id)), values_(*room, entity_->attributes.size()) {
    std::uninitialized_value_construct(values_.begin(), values_.end());
}

ManagedObject::~ManagedObject() {
    if (!ownValues_) std::destroy(values_.begin(), values_.end());
}

namespace {

// Gives allocate_shared one block with room for `count` values right behind what it asks
// for, and tells where that room starts. Only the block's first part is the allocator's
// business: it frees the whole block, and the object destroys the values in the room.
template <class T>
struct RoomForValues {
    using value_type = T;
    std::size_t count = 0;
    pf::Value** room = nullptr;

    RoomForValues(std::size_t n, pf::Value** where) : count(n), room(where) {}
    template <class U>
    RoomForValues(const RoomForValues<U>& other) : count(other.count), room(other.room) {}

    T* allocate(std::size_t n) {
        constexpr std::size_t align = alignof(pf::Value);
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::size_t head = (n * sizeof(T) + align - 1) / align * align;
        auto* block = static_cast<char*>(::operator new(head + count * sizeof(pf::Value)));
        *room = reinterpret_cast<pf::Value*>(block + head);
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { ::operator delete(static_cast<void*>(block)); }

    template <class U>
    bool operator==(const RoomForValues<U>&) const {
        return true;
    }
};

}  // namespace

std::shared_ptr<ManagedObject> ManagedObject::make(std::shared_ptr<const EntityDescription> entity,
                                                   ManagedObjectID id) {
    pf::Value* room = nullptr;
    const std::size_t count = entity->attributes.size();
    return std::allocate_shared<ManagedObject>(RoomForValues<ManagedObject>(count, &room), InBlock{},
                                               std::move(entity), std::move(id), &room);
}

std::optional<std::size_t> ManagedObject::position(const std::string& key) const {
    const AttributeDescription* attr = entity_->attribute(key);
    if (!attr) return std::nullopt;
    return static_cast<std::size_t>(attr - entity_->attributes.data());
}

pf::Value ManagedObject::valueForKey(const std::string& key) const {
    const auto at = position(key);
    return at ? values_[*at] : pf::Value();
}

bool ManagedObject::setValue(const pf::Value& value, const std::string& key) {
    const auto at = position(key);
    if (!at) return false;
    pf::Value v = coerceToAttribute(value, entity_->attributes[*at].type);
    if (values_[*at] == v) return true;
    // What was stored and which attributes changed only matter for an object with a record.
    if (!inserted_ && !pending_) pending_ = std::make_unique<Pending>(Pending{Values(values_.begin(), values_.end()), {}});
    values_[*at] = std::move(v);
    if (pending_ && std::find(pending_->changed.begin(), pending_->changed.end(), *at) == pending_->changed.end())
        pending_->changed.push_back(*at);
    if (context_) context_->noteChanged(*this);
    return true;
}

const std::vector<std::size_t>& ManagedObject::changedPositions() const {
    static const std::vector<std::size_t> none;
    return pending_ ? pending_->changed : none;
}

std::span<const pf::Value> ManagedObject::committed() const {
    if (pending_) return pending_->committed;
    if (inserted_) return {};
    return values_;
}

void ManagedObject::takeStored(std::int64_t version, Values values) {
    std::move(values.begin(), values.end(), values_.begin());
    keepAsStored(version);
}

void ManagedObject::keepAsStored(std::int64_t version) {
    pending_.reset();
    version_ = version;
}

std::optional<std::string> ManagedObject::stringForKey(const std::string& key) const {
    pf::Value v = valueForKey(key);
    if (v.isString()) return *v.string();
    if (v.isNumber()) return v.description();
    return std::nullopt;
}

std::int64_t ManagedObject::integerForKey(const std::string& key) const { return valueForKey(key).intValue(); }

double ManagedObject::doubleForKey(const std::string& key) const { return valueForKey(key).doubleValue(); }
