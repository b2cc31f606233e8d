#include "tools/DemoState.h"

#include <mutex>
#include <system_error>

#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace demo_state {
namespace {

std::mutex gStateMutex;

pf::Dict readAll() {
    const auto text = pf::AppHome::readFile(file());
    if (!text) return {};
    const auto parsed = pf::Json::parse(*text);
    return parsed && parsed->dict() ? *parsed->dict() : pf::Dict{};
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
    std::lock_guard lock(gStateMutex);
    pf::Dict all = readAll();
    all.set(kind, std::move(state));
    std::error_code error;
    std::filesystem::create_directories(file().parent_path(), error);
    std::filesystem::permissions(file().parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    pf::AppHome::writeFileAtomically(file(), pf::Json::write(pf::Value(std::move(all))));
}

}  // namespace demo_state
