#include "platform/ui/components/ImageDownloader.h"

#include <fstream>
#include <iterator>

#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/HttpRequestOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace pf {

ImageDownloader& ImageDownloader::shared() {
    static ImageDownloader d;
    return d;
}

void ImageDownloader::resetForTesting() {
    ImageDownloader& d = shared();
    for (auto& [v, b] : d.bindings_)
        if (b.op) b.op->cancel();
    d.bindings_.clear();
    d.memory_.clear();
    d.inFlight_ = 0;
}

std::filesystem::path ImageDownloader::cachePath(const std::string& url) const {
    // The file name is the digest of the address, so no address can reach outside the folder.
    return AppHome::caches() / "ImageCache" / Crypto::hex(Crypto::md5(url), false);
}

std::shared_ptr<Image> ImageDownloader::decode(const Bytes& data, const std::string& url) const {
    double scale = Text::contains(url, "@3x.") ? 3.0 : Text::contains(url, "@2x.") ? 2.0 : 1.0;
    return data.empty() ? nullptr : Image::imageWithData(data, scale);
}

std::shared_ptr<Image> ImageDownloader::imageFromMemoryCache(const std::string& url) const {
    auto it = memory_.find(url);
    return it == memory_.end() ? nullptr : it->second;
}

std::shared_ptr<Image> ImageDownloader::imageFromDiskCache(const std::string& url) {
    std::ifstream in(cachePath(url), std::ios::binary);
    if (!in) return nullptr;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = decode(data, url);
    if (img) memory_[url] = img;
    return img;
}

void ImageDownloader::clearMemory() { memory_.clear(); }

void ImageDownloader::clearDisk() {
    std::error_code ec;
    std::filesystem::remove_all(AppHome::caches() / "ImageCache", ec);
}

void ImageDownloader::cancelBinding(const View* view) {
    auto it = bindings_.find(view);
    if (it == bindings_.end()) return;
    if (it->second.op) {
        it->second.op->cancel();
        if (inFlight_ > 0) --inFlight_;
    }
    bindings_.erase(it);
}

void ImageDownloader::cancel(View& view) { shared().cancelBinding(&view); }

std::string ImageDownloader::imageURL(const View& view) {
    auto& b = shared().bindings_;
    auto it = b.find(&view);
    return it == b.end() ? std::string() : it->second.url;
}

void ImageDownloader::setImage(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                               Completion completion) {
    shared().load(view, url, std::move(placeholder), std::move(completion),
                  [](View& v, std::shared_ptr<Image> img) { static_cast<ImageView&>(v).setImage(std::move(img)); });
}

void ImageDownloader::setImage(Button& button, const std::string& url, ControlState state,
                               std::shared_ptr<Image> placeholder, Completion completion) {
    shared().load(button, url, std::move(placeholder), std::move(completion),
                  [state](View& v, std::shared_ptr<Image> img) { static_cast<Button&>(v).setImage(std::move(img), state); });
}

void ImageDownloader::setBackgroundImage(Button& button, const std::string& url, ControlState state,
                                         std::shared_ptr<Image> placeholder, Completion completion) {
    shared().load(button, url, std::move(placeholder), std::move(completion), [state](View& v, std::shared_ptr<Image> img) {
        static_cast<Button&>(v).setBackgroundImage(std::move(img), state);
    });
}

void ImageDownloader::load(View& view, const std::string& url, std::shared_ptr<Image> placeholder,
                           Completion completion, Apply apply) {
    cancelBinding(&view);
    auto done = [&](std::shared_ptr<Image> img, HttpError err, ImageCacheType type) {
        if (completion) completion(std::move(img), err, type, url);
    };
    if (url.empty()) {
        apply(view, placeholder);
        done(nullptr, HttpError{HttpErrorCode::BadURL, "no address", 0}, ImageCacheType::None);
        return;
    }
    if (auto img = imageFromMemoryCache(url)) {
        bindings_[&view] = Binding{nextToken_++, url, nullptr};
        apply(view, img);
        done(img, {}, ImageCacheType::Memory);
        return;
    }
    if (auto img = imageFromDiskCache(url)) {
        bindings_[&view] = Binding{nextToken_++, url, nullptr};
        apply(view, img);
        done(img, {}, ImageCacheType::Disk);
        return;
    }
    apply(view, placeholder);
    std::weak_ptr<View> weak = view.weak_from_this();
    if (weak.expired()) {
        Log::write("ImageDownloader: the view is not held by a shared pointer; not downloading " + url);
        return;
    }
    std::uint64_t token = nextToken_++;
    const View* key = &view;
    HttpRequest request(url);
    request.timeoutSeconds = kTimeoutSeconds;
    request.setHeader("Accept", "image/*;q=0.8");
    // The binding is in place before the operation starts, so a reply can always find it.
    bindings_[key] = Binding{token, url, nullptr};
    ++inFlight_;
    auto finish = [this, key, token, weak, url, apply, completion](std::shared_ptr<Image> img, HttpError err) {
        auto it = bindings_.find(key);
        if (it == bindings_.end() || it->second.token != token) return;  // cancelled or replaced
        it->second.op.reset();
        if (inFlight_ > 0) --inFlight_;
        auto v = weak.lock();
        if (!v) {
            bindings_.erase(it);
            return;
        }
        if (img) apply(*v, img);
        if (completion) completion(img, err, ImageCacheType::None, url);
    };
    auto op = HttpRequestOperation::start(
        request,
        [this, url, finish](const HttpResponse& response) {
            auto img = decode(response.body, url);
            if (!img) {
                finish(nullptr, HttpError{HttpErrorCode::CannotDecodeContentData, "not an image", response.statusCode});
                return;
            }
            memory_[url] = img;
            std::error_code ec;
            std::filesystem::create_directories(cachePath(url).parent_path(), ec);
            std::ofstream out(cachePath(url), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(response.body.data()), std::streamsize(response.body.size()));
            finish(img, {});
        },
        [finish](const HttpError& error, const HttpResponse*) { finish(nullptr, error); });
    auto it = bindings_.find(key);
    if (it != bindings_.end() && it->second.token == token && !op->isFinished()) it->second.op = op;
}

}  // namespace pf
