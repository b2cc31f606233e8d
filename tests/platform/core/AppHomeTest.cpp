#include "platform/core/AppHome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

using namespace pf;

class AppHomeTest : public pf::test::AppTest {};

TEST_F(AppHomeTest, FoldersLieUnderTheConfiguredRootAndAreMadeOnFirstUse) {
    namespace fs = std::filesystem;
    EXPECT_EQ(AppHome::root(), home());
    struct Case { fs::path (*folder)(); fs::path relative; };
    const Case cases[] = {
        {&AppHome::documents, "Documents"},
        {&AppHome::library, "Library"},
        {&AppHome::caches, fs::path("Library") / "Caches"},
        {&AppHome::applicationSupport, fs::path("Library") / "Application Support"},
        {&AppHome::preferences, fs::path("Library") / "Preferences"},
        {&AppHome::tmp, "tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(fs::exists(home() / c.relative)) << c.relative;
        EXPECT_EQ(c.folder(), home() / c.relative);
        EXPECT_TRUE(fs::is_directory(home() / c.relative)) << c.relative;
    }
    EXPECT_TRUE(fs::is_directory(AppHome::resources()));
}

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return 0xFFFF;
    return st.st_mode & 07777;
}

// Every folder and file under root with a mode other than owner-only (links aside).
std::vector<std::string> looseEntries(const fs::path& root) {
    std::vector<std::string> loose;
    if (modeOf(root) != 0700) loose.push_back(". " + std::to_string(modeOf(root)));
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto type = entry.symlink_status().type();
        const unsigned want = type == fs::file_type::directory ? 0700 : 0600;
        if (type != fs::file_type::symlink && modeOf(entry.path()) != want)
            loose.push_back(fs::relative(entry.path(), root).string() + " " + std::to_string(modeOf(entry.path())));
    }
    return loose;
}

// Sets the umask for one case and puts the test's back afterwards.
struct Umask {
    explicit Umask(mode_t m) : saved(::umask(m)) {}
    ~Umask() { ::umask(saved); }
    mode_t saved;
};

}  // namespace

TEST_F(AppHomeTest, TheStoresAndTheirFoldersAreOwnerOnlyWhateverTheUmask) {
    for (mode_t mask : {mode_t(022), mode_t(0)}) {
        const fs::path root = home() / ("umask-" + std::to_string(mask));
        // Widened before the start, and again after it (the stores hold their own bits).
        Umask before(mask);
        AppHome::setRoot(root);
        AppHome::root();
        Umask after(mask);
        UserDefaults::resetForTesting();
        SecureStore::resetForTesting();
        UserDefaults::standard().setObject(Value("13800138000"), "APP_Mobile_Number");
        UserDefaults::standard().synchronize();
        ASSERT_TRUE(SecureStore::shared().set("password", "p"));
        ASSERT_TRUE(AppHome::writeFileAtomically(AppHome::documents() / "settings.plist", "<plist/>"));
        ASSERT_TRUE(AppHome::makePrivateFile(AppHome::caches() / "store.db"));
        AppHome::tmp();
        EXPECT_EQ(looseEntries(root), std::vector<std::string>{}) << "umask " << mask;
        UserDefaults::resetForTesting();
    }
}

TEST_F(AppHomeTest, AStartNarrowsWhatWasLeftReadableButNotWhatLinksPointAt) {
    const fs::path root = home() / "old-home";
    const fs::path outside = home() / "outside.txt";
    fs::create_directories(root / "Library" / "Caches");
    for (const auto& file : {root / "Library" / "members.db", root / "Library" / "Caches" / "report.jpg", outside})
        std::ofstream(file) << "x";
    ::chmod(root.c_str(), 0755);
    ::chmod((root / "Library").c_str(), 0777);
    ::chmod((root / "Library" / "Caches").c_str(), 0755);
    ::chmod((root / "Library" / "members.db").c_str(), 0644);
    ::chmod((root / "Library" / "Caches" / "report.jpg").c_str(), 0666);
    ::chmod(outside.c_str(), 0644);
    fs::create_symlink(outside, root / "Library" / "link.txt");

    AppHome::setRoot(root);
    EXPECT_EQ(AppHome::root(), root);
    EXPECT_EQ(looseEntries(root), std::vector<std::string>{});
    EXPECT_EQ(modeOf(outside), 0644u);
    // Made from now on: owner-only, however it is written.
    std::ofstream(AppHome::caches() / "new.jpg") << "x";
    EXPECT_EQ(modeOf(AppHome::caches() / "new.jpg"), 0600u);

    // A root that holds the user's home is left as it is.
    const fs::path users = home() / "users";
    fs::create_directories(users / "zhangwei");
    std::ofstream(users / "zhangwei" / "notes.txt") << "keep";
    ::chmod((users / "zhangwei" / "notes.txt").c_str(), 0644);
    const char* oldHome = std::getenv("HOME");
    const std::optional<std::string> saved = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;
    ::setenv("HOME", (users / "zhangwei").c_str(), 1);
    AppHome::setRoot(users);
    AppHome::root();
    EXPECT_EQ(modeOf(users / "zhangwei" / "notes.txt"), 0644u);
    EXPECT_FALSE(AppHome::isSeparateFolder(users));
    EXPECT_FALSE(AppHome::isSeparateFolder("/"));
    EXPECT_TRUE(AppHome::isSeparateFolder(users / "app"));
    if (saved) ::setenv("HOME", saved->c_str(), 1);
    else ::unsetenv("HOME");
    AppHome::setRoot(home());
}

TEST_F(AppHomeTest, AFileIsReadOnlyWithinItsBound) {
    const auto file = AppHome::caches() / "kept";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(200 * 1024, 'x');
    bool tooLarge = true;
    EXPECT_EQ(AppHome::readFile(file, 200 * 1024, &tooLarge)->size(), 200u * 1024);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(AppHome::readFile(file, 200 * 1024 - 1, &tooLarge), std::nullopt);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(AppHome::readFile(AppHome::caches() / "missing", 10, &tooLarge), std::nullopt);
    EXPECT_FALSE(tooLarge);
}

TEST_F(AppHomeTest, AStoreSetAsideIsKeptBesideAndItsLossToldOnceInASession) {
    const auto file = AppHome::documents() / "store.db";
    std::filesystem::create_directories(file.parent_path());
    for (const char* suffix : {"", "-wal", "-shm"}) std::ofstream(file.string() + suffix) << "x";
    int told = 0;
    AppHome::setLossListener([&] { ++told; });
    EXPECT_TRUE(AppHome::setAside(file, "健康计划"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(std::filesystem::exists(file.string() + suffix));
    AppHome::noteLoss("健康计划");  // the same loss again, before and after it was told
    EXPECT_EQ(AppHome::takeLosses(), std::vector<std::string>{"健康计划"});
    AppHome::noteLoss("健康计划");
    EXPECT_TRUE(AppHome::takeLosses().empty());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(AppHome::setAside(file, "其他"));  // nothing there: nothing lost
    EXPECT_TRUE(AppHome::takeLosses().empty());
}
