/*
 * Checks the secret store against real files under a test home: owner-only modes, reload, refused
 * writes, repeated secrets and damaged contents. The tests share the one store object, and
 * resetForTesting() makes it forget what it holds, so a get() after a reset speaks for the file
 * and a get() before it for memory. Losses travel a second way, through AppHome, where the
 * damaged-store test picks them up.
 */
#include "platform/core/SecureStore.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/core/AppHome.h"
#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "tests/support/AppTest.h"

using namespace pf;

class SecureStoreTest : public pf::test::AppTest {};

static unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    // 0xFFFF has bits outside 0777, so a path that cannot be read never equals an expected mode.
    if (::stat(p.c_str(), &st) != 0) return 0xFFFF;
    return st.st_mode & 0777;
}

TEST_F(SecureStoreTest, StoresSecretsOwnerOnlyAndSurvivesReload) {
    ::umask(022);
    SecureStore& store = SecureStore::shared();
    Log::startCapture();
    ASSERT_TRUE(store.set("GUID", "s3cr3t-login-key"));
    ASSERT_TRUE(store.set("password", "p@ss'\"中"));
    auto lines = Log::stopCapture();
    for (const auto& line : lines) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;

    std::filesystem::path file = SecureStore::storePath();
    // Under the umask of 022 set above, a plainly created file would come out 0644 and a folder
    // 0755, so these modes must come from the store itself.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    SecureStore::resetForTesting();
    // The reference taken before the reset is used again here, so a reset must empty the object in
    // place and not replace it.
    EXPECT_EQ(store.get("GUID"), std::optional<std::string>("s3cr3t-login-key"));
    EXPECT_EQ(store.get("password"), std::optional<std::string>("p@ss'\"中"));
    EXPECT_EQ(store.get("absent"), std::nullopt);

    EXPECT_TRUE(store.remove("GUID"));
    // An empty secret is a stored value: after the reload it reads back as "", while the removed
    // key reads as nullopt.
    EXPECT_TRUE(store.set("password", ""));
    SecureStore::resetForTesting();
    EXPECT_EQ(store.get("GUID"), std::nullopt);
    EXPECT_EQ(store.get("password"), std::optional<std::string>(""));
    EXPECT_EQ(modeOf(file), 0600u);

    EXPECT_TRUE(store.removeAll());
    SecureStore::resetForTesting();
    EXPECT_EQ(store.get("password"), std::nullopt);
}

TEST_F(SecureStoreTest, TightensAnExistingFolder) {
    std::filesystem::create_directories(SecureStore::storePath().parent_path());
    ::chmod(SecureStore::storePath().parent_path().c_str(), 0755);
    ASSERT_TRUE(SecureStore::shared().set("k", "v"));
    EXPECT_EQ(modeOf(SecureStore::storePath().parent_path()), 0700u);
}

TEST_F(SecureStoreTest, AFailedWriteLeavesMemoryAsOnDisk) {
    SecureStore& store = SecureStore::shared();
    ASSERT_TRUE(store.set("token", "kept"));
    // A directory where the temporary file goes makes every write fail.
    std::filesystem::create_directories(SecureStore::storePath().string() + ".tmp/x");
    // Memory may change only when the file did; otherwise a session would show "new" and the next
    // start "kept".
    EXPECT_FALSE(store.set("token", "new"));
    EXPECT_FALSE(store.set("other", "v"));
    EXPECT_FALSE(store.remove("token"));
    EXPECT_FALSE(store.removeAll());
    EXPECT_EQ(store.get("token"), std::optional<std::string>("kept"));
    EXPECT_EQ(store.get("other"), std::nullopt);

    SecureStore::resetForTesting();
    EXPECT_EQ(store.get("token"), std::optional<std::string>("kept"));
}

TEST_F(SecureStoreTest, TheSameSecretAgainRewritesNothing) {
    SecureStore& store = SecureStore::shared();
    ASSERT_TRUE(store.set("GUID", "key-1"));
    auto inode = [] {
        struct stat st {};
        ::stat(SecureStore::storePath().c_str(), &st);
        return st.st_ino;
    };
    const auto first = inode();  // every write renames a new file into place
    EXPECT_TRUE(store.set("GUID", "key-1"));
    // The same inode means no file was renamed into place. After "key-2" it must differ, since the
    // new file exists beside the old one before replacing it.
    EXPECT_EQ(inode(), first);
    EXPECT_TRUE(store.set("GUID", "key-2"));
    EXPECT_NE(inode(), first);
    SecureStore::resetForTesting();
    EXPECT_EQ(store.get("GUID"), std::optional<std::string>("key-2"));
}

TEST_F(SecureStoreTest, ADamagedOrOverLargeStoreIsSetAsideAndItsLossTold) {
    // Not JSON, no bytes, JSON whose root is a list, and well-formed JSON that passes the bound by
    // the 8 bytes around its text.
    const std::string cases[] = {"garbage{", "", "[\"not a dictionary\"]",
                                 "{\"k\":\"" + std::string(kMaxSecureStoreBytes, 'x') + "\"}"};
    for (const auto& contents : cases) {
        SCOPED_TRACE(contents.substr(0, 20));
        SecureStore::resetForTesting();
        AppHome::resetLossesForTesting();
        std::filesystem::create_directories(SecureStore::storePath().parent_path());
        std::ofstream(SecureStore::storePath(), std::ios::binary) << contents;
        // This first read after the reset loads the planted file, so the set-aside copy and the
        // told loss are looked for only after it.
        EXPECT_EQ(SecureStore::shared().get("k"), std::nullopt);
        EXPECT_TRUE(std::filesystem::exists(SecureStore::storePath().string() + ".damaged"));
        EXPECT_EQ(AppHome::takeLosses(), std::vector<std::string>{"登录信息"});
        EXPECT_TRUE(SecureStore::shared().set("k", "v"));
        SecureStore::resetForTesting();
        EXPECT_EQ(SecureStore::shared().get("k"), std::optional<std::string>("v"));
        EXPECT_TRUE(AppHome::takeLosses().empty());
    }
}
