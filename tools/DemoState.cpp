/*
 * Keeps all kinds of state in one JSON object and each picture in a file of its own. Saving reads
 * the whole object, replaces one entry and writes it back under gStateMutex; loading takes the
 * same lock. The picture functions take no lock.
 */
#include "tools/DemoState.h"

#include <mutex>
#include <system_error>

#include "foundation/MyMD5.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace demo_state {
namespace {

std::mutex gStateMutex;

// Called with gStateMutex held. A missing file, broken JSON or a top level that is no object gives
// an empty dictionary.
pf::Dict readAll() {
    const auto text = pf::AppHome::readFile(file());
    if (!text) return {};
    const auto parsed = pf::Json::parse(*text);
    return parsed && parsed->dict() ? *parsed->dict() : pf::Dict{};
}

void makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
}

std::filesystem::path pictureFile(const std::string& key) {
    return pf::AppHome::root() / "demo" / "pictures" / (MyMD5::md5for32(key) + ".jpg");
}

}  // namespace

std::filesystem::path file() { return pf::AppHome::root() / "demo" / "state.json"; }

pf::Value load(const std::string& kind) {
    std::lock_guard lock(gStateMutex);
    const pf::Dict all = readAll();
    const pf::Value* found = all.find(kind);
    return found ? *found : pf::Value();
}

void save(const std::string& kind, pf::Value state) {
    // Held from the read to the write, or a save of another kind in between would be lost.
    std::lock_guard lock(gStateMutex);
    pf::Dict all = readAll();
    all.set(kind, std::move(state));
    makeFolder(file().parent_path());
    pf::AppHome::writeFileAtomically(file(), pf::Json::write(pf::Value(std::move(all))));
}

void keepPicture(const std::string& key, const pf::Bytes& bytes) {
    const auto path = pictureFile(key);
    makeFolder(path.parent_path());
    pf::AppHome::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<pf::Bytes> keptPicture(const std::string& key) {
    const auto text = pf::AppHome::readFile(pictureFile(key));
    // An empty file counts as no picture.
    if (!text || text->empty()) return std::nullopt;
    return pf::Bytes(text->begin(), text->end());
}

void forgetPicture(const std::string& key) {
    // With an error code remove does not throw, and a picture that was not kept is no error.
    std::error_code error;
    std::filesystem::remove(pictureFile(key), error);
}

}  // namespace demo_state
