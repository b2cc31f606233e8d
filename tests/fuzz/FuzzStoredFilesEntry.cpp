/*
 * Writes the fuzz input as the raw file behind the secret store, the user defaults or the member
 * database, then uses that store through its shared instance. The three entries share one helper
 * for planting the file, and a failed write or lookup afterwards ends in check(). The shared
 * instances outlive a single input, so each entry resets its own both before first use and at the
 * end.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <filesystem>
#include <fstream>

#include "foundation/SqliteDatabase.h"
#include "platform/core/AppHome.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "records/PersonManager.h"

// The stores of the home read back from whatever the input leaves in their file: each opens,
// sets a damaged file aside, and works afterwards.
namespace fuzz {

namespace {

// Filesystem errors go into ec and are ignored, since on a first run there is nothing to remove.
void writeStoreFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // SQLite would take a leftover -wal or -shm as part of the new database, and a .damaged copy
    // would carry over from the previous input.
    for (const char* suffix : {"", "-wal", "-shm", ".damaged"}) std::filesystem::remove_all(file.string() + suffix, ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

void storedSecrets(const std::uint8_t* data, std::size_t size) {
    writeStoreFile(pf::SecureStore::storePath(), data, size);
    pf::SecureStore::resetForTesting();
    auto& store = pf::SecureStore::shared();
    // The answer depends on the input, so it is not checked; the call only has to return.
    store.get("GUID");
    check(store.set("fuzz", "v") && store.get("fuzz") == std::optional<std::string>("v"));
    pf::SecureStore::resetForTesting();
}

void storedDefaults(const std::uint8_t* data, std::size_t size) {
    pf::UserDefaults::resetForTesting();
    writeStoreFile(pf::UserDefaults::storePath(), data, size);
    auto& defaults = pf::UserDefaults::standard();
    defaults.objectForKey("DoctorDict");
    defaults.setObject(pf::Value("v"), "fuzz");
    check(defaults.stringForKey("fuzz") == std::optional<std::string>("v"));
    pf::UserDefaults::resetForTesting();
}

void memberStore(const std::uint8_t* data, std::size_t size) {
    PersonManager::resetForTesting();
    SqliteDatabase::forgetCheckedStoresForTesting();
    writeStoreFile(pf::AppHome::applicationSupport() / "DataBase" / "person.sqlite", data, size);
    auto& members = PersonManager::sharedManager();
    // Queries whatever rows the input left before the known person is added under the same HY1.
    members.allPersonWithPersonHYBH(std::string("HY1"));
    auto person = std::make_shared<PersonInfo>();
    person->setName(std::string("李四"));
    person->setPersonId(std::string("C1"));
    person->setPersonHYBH(std::string("HY1"));
    check(members.addPerson(person) != nullptr);
    check(members.personInfoWithPersonId(std::string("C1"), std::string("HY1")) != nullptr);
    PersonManager::resetForTesting();
    pf::AppHome::takeLosses();
}

}  // namespace fuzz
