#pragma once
// One picture of a photographed report: its file in the local picture folder, its server
// address, its identity on the server (the MD5 of its stored display copy, 32 lower-case
// hexadecimal digits) and its upload state (2 to be sent, 4 recognised, 8 failed, 16
// otherwise). The four reserve texts carry what the screens keep beside a picture (display
// position, thumbnail address, local marker).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class ThumbInfo {
public:
    using Text = std::optional<std::string>;

    const Text& name() const { return name_; }
    void setName(Text v) { name_ = std::move(v); }
    const Text& url() const { return url_; }
    void setUrl(Text v) { url_ = std::move(v); }
    const Text& imagePath() const { return imagePath_; }
    void setImagePath(Text v) { imagePath_ = std::move(v); }
    const Text& imageMD5() const { return imageMD5_; }
    void setImageMD5(Text v) { imageMD5_ = std::move(v); }
    std::int64_t d_upload_type() const { return uploadType_; }
    void setD_upload_type(std::int64_t v) { uploadType_ = v; }
    const Text& d_reserve1() const { return reserve1_; }
    void setD_reserve1(Text v) { reserve1_ = std::move(v); }
    const Text& d_reserve2() const { return reserve2_; }
    void setD_reserve2(Text v) { reserve2_ = std::move(v); }
    const Text& d_reserve3() const { return reserve3_; }
    void setD_reserve3(Text v) { reserve3_ = std::move(v); }
    const Text& d_reserve4() const { return reserve4_; }
    void setD_reserve4(Text v) { reserve4_ = std::move(v); }

private:
    Text name_, url_, imagePath_, imageMD5_;
    std::int64_t uploadType_ = 0;
    Text reserve1_, reserve2_, reserve3_, reserve4_;
};
