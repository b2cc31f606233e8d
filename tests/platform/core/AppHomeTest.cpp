#include "platform/core/AppHome.h"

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
