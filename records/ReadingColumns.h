#pragma once
// The table layout of each reading store: the columns after _id, each a text with the record
// field it holds, in the order of the files' layout (which stays as it is so that existing
// files keep working; the store's create and insert statements are made from it).
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

template <class Model>
struct ReadingColumn {
    const char* name;
    const std::optional<std::string>& (Model::*get)() const;
    void (Model::*set)(std::optional<std::string>);
};

// The columns of a reading store: the six a reading of every kind holds first, then what
// it measures, then the four it holds last.
template <class Model, std::size_t N>
constexpr std::array<ReadingColumn<Model>, N + 10> readingColumns(const std::array<ReadingColumn<Model>, N>& measured) {
    constexpr std::array<ReadingColumn<Model>, 6> kFirst{{
        {"keyID", &Model::keyID, &Model::setKeyID},
        {"checkTime", &Model::checkTime, &Model::setCheckTime},
        {"createTime", &Model::createTime, &Model::setCreateTime},
        {"userID", &Model::userID, &Model::setUserID},
        {"personID", &Model::personID, &Model::setPersonID},
        {"state", &Model::state, &Model::setState},
    }};
    constexpr std::array<ReadingColumn<Model>, 4> kLast{{
        {"source", &Model::source, &Model::setSource},
        {"equipmentID", &Model::equipmentID, &Model::setEquipmentID},
        {"iseffective", &Model::iseffective, &Model::setIseffective},
        {"addtionStr", &Model::addtionStr, &Model::setAddtionStr},
    }};
    std::array<ReadingColumn<Model>, N + 10> columns{};
    std::size_t at = 0;
    for (const auto& c : kFirst) columns[at++] = c;
    for (const auto& c : measured) columns[at++] = c;
    for (const auto& c : kLast) columns[at++] = c;
    return columns;
}

struct BloodSugarColumns {
    using Model = BloodSugarModel;
    static constexpr const char* kQueueName = "bloodSugar.db";
    static constexpr const char* kPathLog = "血糖的数据库路径===%@";
    static constexpr const char* kTable = "bloodSugar_table";
    static constexpr auto kColumns = readingColumns<Model, 2>({{
        {"measure", &Model::measure, &Model::setMeasure},
        {"measureTime", &Model::measureTime, &Model::setMeasureTime},
    }});
};

struct BloodPressureColumns {
    using Model = BloodpressureModel;
    static constexpr const char* kQueueName = "bloodPressure.db";
    static constexpr const char* kPathLog = "==========血压测量的数据库==%@======";
    static constexpr const char* kTable = "bloodPressure_table";
    static constexpr auto kColumns = readingColumns<Model, 3>({{
        {"systolic", &Model::systolic, &Model::setSystolic},
        {"diastolic", &Model::diastolic, &Model::setDiastolic},
        {"heartrate", &Model::heartrate, &Model::setHeartrate},
    }});
};

// The create statement of a layout: _id, then each column as text.
template <class Columns>
inline std::string createReadingTable() {
    std::string sql = std::string("create table if not exists ") + Columns::kTable +
                      "(_id integer primary key autoincrement";
    for (const auto& c : Columns::kColumns) sql += std::string(",") + c.name + " text";
    return sql + ")";
}

// The insert statement of one row of every column.
template <class Columns>
inline std::string insertReadingRow() {
    std::string names, marks;
    for (const auto& c : Columns::kColumns) {
        names += (names.empty() ? "" : ",") + std::string(c.name);
        marks += marks.empty() ? "?" : ",?";
    }
    return std::string("insert into ") + Columns::kTable + "(" + names + ") values(" + marks + ")";
}
