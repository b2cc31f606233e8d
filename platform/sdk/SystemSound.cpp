/*
 * Keeps sounds by id and a list of plays in place of audible output. create checks a file's header
 * and stores its path under a new id, play looks that id up and appends a record, and playResource
 * goes from a name straight to a record without making an id. The table, the list and the id
 * counter form one process-wide state behind a mutex.
 */
#include "platform/sdk/SystemSound.h"

#include <fstream>
#include <map>

#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"

namespace pf {

namespace {
struct State {
    std::mutex mutex;
    std::map<SystemSoundId, std::string> sounds;
    // Ids start at 1; playResource records its plays with id 0, which create does not begin from.
    SystemSoundId next = 1;
    std::vector<SystemSound::Play> plays;
};
State& state() {
    // Never deleted, so the state stays usable while other static objects are destroyed at exit.
    static State* s = new State;
    return *s;
}
}  // namespace

bool SystemSound::looksLikeWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    // A file shorter than 12 bytes fails here. Bytes 4 to 7 hold the RIFF size and are not
    // checked.
    if (!in.read(head, sizeof head)) return false;
    return std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE";
}

std::optional<SystemSoundId> SystemSound::create(const std::filesystem::path& file) {
    if (!looksLikeWav(file)) return std::nullopt;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Steps over the reserved id: after 4094 the next sound gets 4096.
    if (s.next == kVibrate) ++s.next;
    SystemSoundId id = s.next++;
    s.sounds[id] = file.string();
    return id;
}

void SystemSound::play(SystemSoundId id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (id == kVibrate) {
        // The vibration has no entry in the table, so it is handled before the lookup.
        s.plays.push_back({id, "", RunLoop::main().now()});
        return;
    }
    auto it = s.sounds.find(id);
    if (it == s.sounds.end()) return;
    s.plays.push_back({id, it->second, RunLoop::main().now()});
}

void SystemSound::dispose(SystemSoundId id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Erasing an unknown id does nothing, and earlier plays keep their own copy of the path.
    s.sounds.erase(id);
}

std::optional<std::filesystem::path> SystemSound::resourcePath(const std::string& fileName) {
    // Sound names come from stored data: only a plain file name inside the sounds folder.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos ||
        fileName.find('\0') != std::string::npos)
        return std::nullopt;
    // The sounds folder is tried first, so its file wins over one of the same name in the
    // resources root.
    for (const auto& dir : {AppHome::resources() / "sounds", AppHome::resources()}) {
        auto p = dir / fileName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

bool SystemSound::playResource(const std::string& fileName) {
    auto path = resourcePath(fileName);
    if (!path || !looksLikeWav(*path)) return false;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.plays.push_back({0, path->string(), RunLoop::main().now()});
    return true;
}

std::vector<SystemSound::Play> SystemSound::plays() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.plays;
}

std::size_t SystemSound::liveSoundCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.sounds.size();
}

void SystemSound::resetForTesting() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sounds.clear();
    s.plays.clear();
    s.next = 1;
}

}  // namespace pf
