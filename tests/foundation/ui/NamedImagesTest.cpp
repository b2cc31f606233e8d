// Every picture name the code asks for is drawn from the table in resources/images, and
// every row of the table gives a real picture (not the grey placeholder).
#include <filesystem>
#include <fstream>
#include <regex>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/AppHome.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> tableNames() {
    std::set<std::string> names;
    std::ifstream in(pf::test::sourceRoot() / "resources" / "images" / "images.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string name;
        if (!(row >> name) || name[0] == '#') continue;
        // A quoted name may hold blanks.
        if (name[0] == '"') name = line.substr(line.find('"') + 1, line.find('"', line.find('"') + 1) - line.find('"') - 1);
        names.insert(name);
    }
    return names;
}

// Names in calls that take a picture name, and every "*.png" / "*.jpg" literal.
std::map<std::string, std::string> namesAskedFor() {
    static const std::regex takesName(
        "imageNamed|getImageViewUseFrame|createTabbarButtonWithTitle|changeImage|resizeImage|"
        "getButtonInitUseBtnFrame|getUserCustomButtonInitUseBtnFrame|creatButtonsUPPictureArray|buttonWithIconImg");
    static const std::regex literal("\"([A-Za-z0-9_@.\\-]+)\"");
    static const std::regex fileLiteral("\"([A-Za-z0-9_@\\-]+\\.(png|jpg))\"");
    std::map<std::string, std::string> asked;  // name -> where
    // Every source folder of the checkout; tests, benchmarks and output folders ask for no picture.
    for (const auto& top : fs::directory_iterator(pf::test::sourceRoot())) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.front() == '.' || name.rfind("build", 0) == 0 || name == "tests" ||
            name == "bench" || name == "docs" || name == "resources" || name == "gallery" || name == "scripts")
            continue;
        const fs::path dir = top.path();
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string all = text.str();
            std::size_t start = 0;
            while (start < all.size()) {
                std::size_t end = all.find_first_of(";{}", start);
                if (end == std::string::npos) end = all.size();
                const std::string statement = all.substr(start, end - start);
                const bool named = std::regex_search(statement, takesName);
                for (std::sregex_iterator it(statement.begin(), statement.end(), named ? literal : fileLiteral), e;
                     it != e; ++it)
                    asked.emplace((*it)[1].str(), entry.path().filename().string());
                start = end + 1;
            }
        }
    }
    return asked;
}

class NamedImagesTest : public pf::test::AppTest {};

TEST_F(NamedImagesTest, EveryNameTheCodeAsksForIsInTheTable) {
    const auto table = tableNames();
    ASSERT_FALSE(table.empty());
    const auto asked = namesAskedFor();
    for (const char* known : {"ic_up.png", "140X1401.png", "rwifi", "focus_black1.png"})
        EXPECT_TRUE(asked.count(known)) << known << " should be found by the scan";
    for (const auto& [name, where] : asked) {
        // Suffixes the lookup or the caller adds ("@2x", ".png", "_click", "_s.jpg", "-small.png").
        if (name.front() == '@' || name.front() == '.' || name.front() == '_' || name.front() == '-') continue;
        // The file names uploaded photos go under.
        if (name == "uploadFileFileName.png" || name == "uploadImage.png") continue;
        const bool inResources = fs::exists(pf::test::sourceRoot() / "resources" / name);
        // A drawn picture's file: the row's name with the scale and ".png" after it.
        const auto at2x = name.rfind("@2x.png");
        const bool drawnFile = at2x != std::string::npos && at2x + 7 == name.size() && table.count(name.substr(0, at2x));
        EXPECT_TRUE(table.count(name) || inResources || drawnFile) << name << " (asked for in " << where << ") has no row";
    }
}

TEST_F(NamedImagesTest, EveryRowGivesARealPicture) {
    ASSERT_FALSE(tableNames().empty());
    for (const auto& name : tableNames()) {
        auto image = pf::Image::imageNamed(name);
        ASSERT_TRUE(image) << name;
        EXPECT_FALSE(image->isPlaceholder()) << name;
        EXPECT_EQ(image->scale(), 2) << name;
    }
}

}  // namespace
