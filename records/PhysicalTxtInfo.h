#pragma once
// The thirteen measured values of a typed-in report, each as typed, without unit:
// 身高, 体重, 血压收缩压, 血压舒张压, 心率, 甘油三酯, 总胆固醇, 红细胞计数, 血红蛋白浓度, 尿酸,
// 总胆红素, 丙氨酸氨基转移酶, 空腹血糖.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

class PhysicalTxtInfo {
public:
    using Text = std::optional<std::string>;
    static constexpr std::size_t kItemCount = 13;
    // Property names in item order (also the store's attribute names).
    static constexpr std::array<const char*, kItemCount> kItems = {
        "height",        "weight",     "systolicBlood",  "diastolicBlood",          "heartRate",
        "triglyceride",  "totalCholesterol", "redBloodCount", "hemoglobin",        "uricAcid",
        "totalBilirubin", "alanineAminotransferase", "fastingBloodGlucose"};

    const Text& item(std::size_t index) const { return items_[index]; }
    void setItem(std::size_t index, Text value) { items_[index] = std::move(value); }

#define TXT_ITEM(getter, setter, index)                     \
    const Text& getter() const { return items_[index]; }    \
    void setter(Text v) { items_[index] = std::move(v); }
    TXT_ITEM(height, setHeight, 0)
    TXT_ITEM(weight, setWeight, 1)
    TXT_ITEM(systolicBlood, setSystolicBlood, 2)
    TXT_ITEM(diastolicBlood, setDiastolicBlood, 3)
    TXT_ITEM(heartRate, setHeartRate, 4)
    TXT_ITEM(triglyceride, setTriglyceride, 5)
    TXT_ITEM(totalCholesterol, setTotalCholesterol, 6)
    TXT_ITEM(redBloodCount, setRedBloodCount, 7)
    TXT_ITEM(hemoglobin, setHemoglobin, 8)
    TXT_ITEM(uricAcid, setUricAcid, 9)
    TXT_ITEM(totalBilirubin, setTotalBilirubin, 10)
    TXT_ITEM(alanineAminotransferase, setAlanineAminotransferase, 11)
    TXT_ITEM(fastingBloodGlucose, setFastingBloodGlucose, 12)
#undef TXT_ITEM

private:
    std::array<Text, kItemCount> items_;
};
