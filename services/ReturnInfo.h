#pragma once
// A server's answer as a plain record: a status number, a message and a remark.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class ReturnInfo {
public:
    std::int32_t start() const { return start_; }
    void setStart(std::int32_t v) { start_ = v; }
    const std::optional<std::string>& massage() const { return massage_; }
    void setMassage(std::optional<std::string> v) { massage_ = std::move(v); }
    const std::optional<std::string>& remark() const { return remark_; }
    void setRemark(std::optional<std::string> v) { remark_ = std::move(v); }

private:
    std::int32_t start_ = 0;
    std::optional<std::string> massage_;
    std::optional<std::string> remark_;
};
