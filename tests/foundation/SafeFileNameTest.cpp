#include "foundation/SafeFileName.h"

#include "tests/support/AppTest.h"

class SafeFileNameTest : public pf::test::AppTest {};

TEST_F(SafeFileNameTest, SanitizesOrRefusesNames) {
    struct Case { std::string name; std::optional<std::string> safe; };
    const Case cases[] = {
        {"20160615100000.jpg", "20160615100000.jpg"}, {"报告 1.png", "报告 1.png"},
        {"a/b", "a_b"},  {"a\\b", "a_b"}, {"../../etc/passwd", ".._.._etc_passwd"}, {"/abs", "_abs"},
        {std::string("a\0b", 3), "a_b"}, {"a\nb\x7f", "a_b_"},
        {"", std::nullopt}, {".", std::nullopt}, {"..", std::nullopt}, {"...", "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeFileName::sanitize(c.name), c.safe) << c.name;
}

TEST_F(SafeFileNameTest, PathsStayInsideTheFolder) {
    std::filesystem::path folder = home() / "images";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(SafeFileName::pathInFolder(folder, "x.jpg"), std::optional(folder / "x.jpg"));
    EXPECT_EQ(SafeFileName::pathInFolder(folder, "../x.jpg"), std::optional(folder / ".._x.jpg"));
    EXPECT_EQ(SafeFileName::pathInFolder(folder, ".."), std::nullopt);
    EXPECT_EQ(SafeFileName::pathInFolder(home() / "not-yet", "y"), std::optional(home() / "not-yet" / "y"));

    // A link planted inside the folder must not lead out of it.
    std::filesystem::create_directory_symlink(home(), folder / "escape");
    EXPECT_EQ(SafeFileName::pathInFolder(folder, "escape"), std::nullopt);
}
