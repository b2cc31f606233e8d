#pragma once
// The application's home folder, laid out as on the phone: Documents, Library/Caches,
// Library/Application Support, Library/Preferences and tmp. The root is configurable so
// that every test gets a fresh one; folders are created on first use.
//
// The home is private to its owner, whatever the umask: when a root is first used in a
// process, the process umask becomes 077 (so every file and folder it makes from then on is
// owner-only) and the root and everything under it are narrowed to 0700 (folders) and
// 0600 (files), symbolic links untouched. The stores create their files owner-only
// themselves (makePrivateFile, writeFileAtomically), even if the umask is widened later.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Limits.h"

namespace pf {

class AppHome {
public:
    static void setRoot(const std::filesystem::path& root);
    // The root, made private on its first use in the process (see above).
    static std::filesystem::path root();
    // Whether a folder may serve as an application home: not the file-system root, the
    // user's home or a folder holding it. Only such a root is narrowed (or emptied).
    static bool isSeparateFolder(const std::filesystem::path& root);

    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path caches();
    static std::filesystem::path applicationSupport();
    static std::filesystem::path preferences();
    static std::filesystem::path tmp();

    // The application's read-only resource folder (the bundle's resources).
    static std::filesystem::path resources();
    static void setResources(const std::filesystem::path& dir);
    // The pictures drawn when the application was built (searched after resources()).
    static std::filesystem::path generatedResources();

    // The whole file, or nothing when it cannot be opened or holds more than maxBytes (then
    // *tooLarge is set, where given); never more than the bound is read.
    static std::optional<std::string> readFile(const std::filesystem::path& file,
                                               std::size_t maxBytes = kMaxReadFileBytes, bool* tooLarge = nullptr);

    // A store file that cannot be read (damaged, over-large) or opened is moved out of the
    // store's way, never read again in a loop: renamed to "<file>.damaged" (replacing an
    // earlier one) with its companions ("-wal", "-shm", "-journal") removed, so that the store
    // is made anew in its place. The loss is logged, and kept to be told to the member once:
    // `what` names what he lost ("家庭成员"); empty for a store he would not miss. False when
    // the file is still in its place.
    static bool setAside(const std::filesystem::path& file, const std::string& what);
    // Keeps what the member lost (a store set aside, or a change a store could not write and
    // holds in memory for the session only) to be told once, and calls the listener (on the
    // noting thread). Empty names nothing.
    static void noteLoss(const std::string& what);
    static void setLossListener(std::function<void()> listener);
    // The phone's storage is full: a store could not write what it was given (it keeps its
    // file, and the change in memory). Kept to be told once in a session, and the loss
    // listener is called (on the noting thread).
    static void noteStorageFull();
    // Whether the storage was found full since the last call, for the same notice.
    static bool takeStorageFull();
    // What was lost since the last call (each name once, in order), for the one notice the
    // application shows.
    static std::vector<std::string> takeLosses();
    static void resetLossesForTesting();
    // Writes a temporary file beside the target ("<file>.tmp", created afresh with exactly
    // the given permission bits, owner-only unless asked), syncs it and renames it over the
    // target: a reader sees the old contents or the new, never half. False, with the
    // target untouched, when any step fails.
    static bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                    unsigned mode = 0600);
    // The same without waiting for the disk, owner-only, through a temporary file of its own
    // ("<file>.<process>-<n>.part"), so that writers of one file at once never share one:
    // for caches, which may lose a file in a crash but never show half of one.
    static bool writeFileReplacing(const std::filesystem::path& file, std::string_view contents);
    // Creates the file (empty) readable and writable by its owner only, or narrows an
    // existing one to that; a symbolic link is refused. A store calls it before it opens
    // its file, so the file and its companions (a database's journal and log take its
    // bits) are never readable by others. False when the file cannot be made so.
    static bool makePrivateFile(const std::filesystem::path& file);
};

}  // namespace pf
