// Makes the nutrition encyclopedia's food table at build time: runs the creation script
// (scripts/make-food-table.py) into a new SQLite file with the store's own create operation.
//
//     yh_foodtable SCRIPT.sql OUT.sqlite3
#include <cstdio>
#include <filesystem>

#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"
#include "platform/core/AppHome.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCRIPT.sql OUT.sqlite3\n", argv[0]);
        return 2;
    }
    const auto script = pf::AppHome::readFile(argv[1]);
    if (!script) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::filesystem::remove(argv[2]);
    if (!YYBKSql3::createYYBKSql3DatabaseIfNotExists(argv[2], *script)) {
        std::fprintf(stderr, "the creation script failed\n");
        return 1;
    }
    return 0;
}
