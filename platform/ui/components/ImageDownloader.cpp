/*
 * Brings pictures to views and callers from memory, from files on disk or from the network, and
 * keeps what it decodes. Reading, decoding and making run on one serial picture queue, whose
 * results return through dispatchMainAsync before the maps are touched; fetchBlocking instead does
 * its work on the calling thread. A view has at most one binding, and a late result is handed over
 * only if the binding still carries the token the work began with. Cancelling or replacing a
 * request therefore comes down to removing its entry.
 */
#include "platform/ui/components/ImageDownloader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/net/HttpRequestOperation.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace pf {

// One streamed download: gathers the body, reports progress, and hands over the result.
class ImageDownloader::Fetch : public UrlConnectionDelegate {
public:
    Progress progress;
    std::function<void(Bytes body, int status)> finished;
    std::function<void(const HttpError&)> failed;
    // The fetch owns its connection while the connection refers back weakly, so the two do not
    // keep each other alive.
    std::shared_ptr<UrlConnection> connection;

    void didReceiveResponse(UrlConnection&, const HttpResponse& head) override {
        status_ = head.statusCode;
        // -1 means the length is unknown. It stays so when the header is missing or std::stoll
        // cannot read it, and progress receives it as it is.
        expected_ = -1;
        if (auto length = head.header("Content-Length")) {
            try {
                expected_ = std::stoll(*length);
            } catch (...) {
                expected_ = -1;
            }
        }
        // A new response head starts the body afresh, so bytes gathered before it are not mixed
        // in.
        body_.clear();
    }
    void didReceiveData(UrlConnection&, const Bytes& data) override {
        body_.insert(body_.end(), data.begin(), data.end());
        // Reports the running total, not the size of the piece: pieces of 1000 and 500 bytes
        // report 1000 and then 1500.
        if (progress) progress(std::int64_t(body_.size()), expected_);
    }
    void didFailWithError(UrlConnection&, const HttpError& error) override {
        if (failed) failed(error);
    }
    void didFinishLoading(UrlConnection&) override {
        if (finished) finished(std::move(body_), status_);
    }
    void cancel() {
        if (connection) connection->cancel();
    }

private:
    Bytes body_;
    int status_ = 0;
    std::int64_t expected_ = -1;
};

namespace {

double scaleOfAddress(const std::string& url) {
    return Text::contains(url, "@3x.") ? 3.0 : Text::contains(url, "@2x.") ? 2.0 : 1.0;
}

// Gives null for empty data, so a file that could not be read and one that does not decode look
// the same to the callers.
std::shared_ptr<Image> decodeDownloaded(const Bytes& data, const std::string& url, Size cover = {}) {
    return data.empty() ? nullptr : Image::imageWithData(data, scaleOfAddress(url), cover);
}

// A kept picture, read within the bound of a file of the home (an over-large one is not read).
Bytes readDownloaded(const std::filesystem::path& file) {
    const auto contents = AppHome::readFile(file);
    return contents ? Bytes(contents->begin(), contents->end()) : Bytes{};
}

void writeDownloaded(const std::filesystem::path& file, const Bytes& body) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Replaced whole: a reader of the cache at the same moment never decodes half a file.
    AppHome::writeFileReplacing(file, std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
    static ImageDownloader d;
    return d;
}

// The queue is serial, so a block that waits here sees the latest interest count when its turn
// comes, not the one from when it was queued.
SerialQueue& ImageDownloader::pictureQueue() {
    static SerialQueue& queue = SerialQueue::processWide("pictures");
    return queue;
}

void ImageDownloader::resetForTesting() {
    ImageDownloader& d = shared();
    for (auto& [v, b] : d.bindings_)
        if (b.op) b.op->cancel();
    d.bindings_.clear();
    d.sweepAt_ = kFirstSweep;
    for (auto& [n, f] : d.downloads_)
        if (f) f->cancel();
    d.downloads_.clear();
    d.decoding_.clear();
    d.decodesMade_ = d.decodesDropped_ = 0;
    // Blocks already on the picture queue cannot be called back; they compare this number on their
    // return and drop their results.
    ++d.generation_;
    d.clearMemory();
    d.memoryBudget_ = kDefaultMemoryBudget;
    d.inFlight_ = 0;
    d.maxImageBytes_ = kDefaultMaxReplyBytes;
}

std::filesystem::path ImageDownloader::cachePath(const std::string& url) const {
    // The file name is the digest of the address, so no address can reach outside the folder.
    return AppHome::caches() / "ImageCache" / Crypto::hex(Crypto::md5(url), false);
}

// Counts one asker for as long as it lives. The count is atomic and shared because the picture
// queue reads it while bindings come and go elsewhere, and copying is barred so that one asker is
// not subtracted twice.
struct ImageDownloader::Interest {
    std::shared_ptr<std::atomic<int>> wanted;
    explicit Interest(std::shared_ptr<std::atomic<int>> count) : wanted(std::move(count)) { ++*wanted; }
    ~Interest() { --*wanted; }
    Interest(const Interest&) = delete;
    Interest& operator=(const Interest&) = delete;
};

// Joins requests for the same work into one decoding and calls each of them with its result.
// Returns an Interest only when the work may be dropped, otherwise null; the caller must hold on
// to it for as long as it wants the picture.
std::shared_ptr<ImageDownloader::Interest> ImageDownloader::decodeAway(const std::string& url, Size cover,
                                                                       std::optional<Bytes> body, Decoded done,
                                                                       bool mayMoveOn) {
    const bool fromDisk = !body.has_value();
    // The cover is rounded up to whole pixels, so requests for 99.2 and 99.7 share the key 100. A
    // fetched body has a different key from a file of the same address.
    const DecodingKey key{url, fromDisk, int(std::ceil(cover.width)), int(std::ceil(cover.height))};
    // Only the request that creates the entry starts the work; a later one just adds its callback,
    // and a body it brought is not used.
    auto [waiting, first] = decoding_.try_emplace(key);
    waiting->second.callers.push_back(std::move(done));
    // The count rises in one of two ways: an Interest lowers it again when destroyed, while the
    // plain increment is never undone and so rules out dropping this decoding.
    std::shared_ptr<Interest> interest;
    // Only a decoding from the disk may be dropped: a body fetched is decoded and kept.
    if (mayMoveOn && fromDisk) interest = std::make_shared<Interest>(waiting->second.wanted);
    else ++*waiting->second.wanted;
    // Comes after the count is raised, or the queue could find it at 0 and skip work that is
    // wanted.
    if (first) startDecoding(key, std::move(body));
    return interest;
}

// Everything the queue block needs is captured up front, the shared count and the file path
// included, so the block never reads decoding_ on its own thread.
void ImageDownloader::startDecoding(const DecodingKey& key, std::optional<Bytes> body) {
    const auto& [url, fromDisk, coverWidth, coverHeight] = key;
    const std::uint64_t generation = generation_;
    pictureQueue().async([this, key, url = url, fromDisk = fromDisk, cover = Size{double(coverWidth), double(coverHeight)},
                          wanted = decoding_[key].wanted, body = std::move(body), file = cachePath(url),
                          generation]() mutable {
        if (fromDisk && wanted->load() == 0) {
            // Every view that asked has moved on: nothing is read or decoded.
            dispatchMainAsync([this, key, generation] {
                if (generation != generation_) return;
                auto waiting = decoding_.find(key);
                if (waiting == decoding_.end()) return;
                // The entry has stayed in the map until now, so a request made since the queue
                // looked has joined it and raised the count. Only disk decodings get here, hence
                // no body to pass on.
                if (*waiting->second.wanted > 0) return startDecoding(key, std::nullopt);  // wanted again meanwhile
                // The callbacks go unanswered: with the count at 0, the Interest of each has
                // already been released.
                decoding_.erase(waiting);
                ++decodesDropped_;
            });
            return;
        }
        const Bytes data = fromDisk ? readDownloaded(file) : std::move(*body);
        auto img = decodeDownloaded(data, url, cover);
        // Written only once it has decoded, so a reply that is not a picture never reaches the
        // disk cache.
        if (img && !fromDisk) writeDownloaded(file, data);
        dispatchMainAsync([this, key, img, generation] {
            if (generation != generation_) return;
            auto waiting = decoding_.find(key);
            if (waiting == decoding_.end()) return;
            // The callbacks are taken out and the entry erased before the first call, since a
            // callback may ask for the same picture again and change the map.
            const std::vector<Decoded> callers = std::move(waiting->second.callers);
            decoding_.erase(waiting);
            ++decodesMade_;
            // Kept in memory before the callbacks run, so a request made from within one can find
            // it. A null picture is not kept, but the callbacks still receive it.
            remember(std::get<0>(key), img);
            for (const Decoded& caller : callers) caller(img);
        });
    });
}

// Returns a picture from memory only if it is good enough for the cover. An empty cover asks for
// the whole picture, so a reduced one is then refused.
std::shared_ptr<Image> ImageDownloader::heldFor(const std::string& url, Size cover) const {
    auto img = imageFromMemoryCache(url);
    if (!img) return nullptr;
    // A picture reduced from its whole (its scale lowered) that covers less than asked.
    const bool reduced = img->scale() < scaleOfAddress(url) - 1e-9;
    // One pixel of slack absorbs rounding: a width of 99 still covers 100. A reduced picture 100
    // wide does not cover 120, so null is returned and the caller has it decoded again.
    const bool covers = cover.width > 0 && cover.height > 0 && img->pixelWidth() + 1 >= cover.width &&
                        img->pixelHeight() + 1 >= cover.height;
    return reduced && !covers ? nullptr : img;
}

// Only these modes fit the picture to the view, so only they can do with a reduced one. The rest,
// and views that are not image views such as buttons, get the whole picture.
bool ImageDownloader::scalesItsPicture(const View& view) {
    auto* image = dynamic_cast<const ImageView*>(&view);
    if (!image) return false;
    switch (image->contentMode()) {
        case ContentMode::ScaleToFill:
        case ContentMode::AspectFit:
        case ContentMode::AspectFill:
        case ContentMode::Redraw: return true;
        default: return false;
    }
}

// A known cover is returned as it is. Otherwise the view is measured when the function is called,
// by which time it may have been laid out; a view that is gone yields an empty size.
ImageDownloader::Cover ImageDownloader::coverLater(std::weak_ptr<View> view, Size cover) {
    if (cover.width > 0 && cover.height > 0) return [cover] { return cover; };
    return [view = std::move(view)] {
        auto v = view.lock();
        return v ? coverOf(*v) : Size{};
    };
}

Size ImageDownloader::coverOf(const View& view) {
    if (!scalesItsPicture(view)) return {};
    const Size points = view.bounds().size;
    if (points.width < 1 || points.height < 1) return {};
    const double scale = Window::screenScale();
    // Points become pixels, rounded up so that the picture is not too small: 33.4 x 20 points at
    // scale 2 give 67 x 40.
    return Size{std::ceil(points.width * scale), std::ceil(points.height * scale)};
}

std::shared_ptr<Image> ImageDownloader::imageFromMemoryCache(const std::string& url) const {
    auto it = memory_.find(url);
    if (it == memory_.end()) return nullptr;
    // Moves the address to the front of the use order. Splicing a list leaves its iterators valid,
    // so the one stored in the entry still holds.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.image;
}

void ImageDownloader::remember(const std::string& url, std::shared_ptr<Image> img) {
    if (!img) return;
    // Counts four bytes a pixel: 1000 x 500 comes to 2,000,000 bytes.
    const std::size_t bytes =
        std::size_t(std::max(0, img->pixelWidth())) * std::size_t(std::max(0, img->pixelHeight())) * 4;
    // An older picture of the same address goes first, or its bytes would be counted twice and its
    // place in the use order would be left behind.
    if (auto it = memory_.find(url); it != memory_.end()) {
        memoryBytes_ -= it->second.bytes;
        uses_.erase(it->second.use);
        memory_.erase(it);
    }
    uses_.push_front(url);
    // The entry keeps its own place in uses_, which spares a search through the list on later use
    // or removal. Both containers must hold the same addresses.
    memory_[url] = Held{std::move(img), bytes, uses_.begin()};
    memoryBytes_ += bytes;
    trimMemory();
}

void ImageDownloader::trimMemory() {
    // The picture just kept stays even when it alone is over the budget: its view shows it.
    while (memoryBytes_ > memoryBudget_ && uses_.size() > 1) {
        // The back of the list is the address unused for longest. The lookup is not tested, as it
        // relies on uses_ and memory_ being changed together.
        auto it = memory_.find(uses_.back());
        memoryBytes_ -= it->second.bytes;
        memory_.erase(it);
        uses_.pop_back();
    }
}

void ImageDownloader::setMemoryBudget(std::size_t bytes) {
    memoryBudget_ = bytes;
    trimMemory();
}

// Reads and decodes the whole picture on the calling thread, without the queue or the interest
// count.
std::shared_ptr<Image> ImageDownloader::imageFromDiskCache(const std::string& url) {
    auto img = decodeDownloaded(readDownloaded(cachePath(url)), url);
    remember(url, img);
    return img;
}

// Looks into memory_ directly, so asking does not change the use order. A file that exists may
// still fail to decode, which is why the disk paths of load and downloadImage can turn to the
// network.
bool ImageDownloader::isCached(const std::string& url) const {
    if (url.empty()) return false;
    if (memory_.count(url)) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(cachePath(url), ec);
}

void ImageDownloader::clearMemory() {
    // The three go together: an address left in uses_ without its entry would break trimMemory.
    memory_.clear();
    uses_.clear();
    memoryBytes_ = 0;
}

// Pictures in memory stay. Errors are swallowed, so a missing folder is no failure.
void ImageDownloader::clearDisk() {
    std::error_code ec;
    std::filesystem::remove_all(AppHome::caches() / "ImageCache", ec);
}

void ImageDownloader::cancelBinding(const View* view) {
    auto it = bindings_.find(view);
    if (it != bindings_.end()) forget(it);
}

// Ends a binding in whatever state it is: stops its fetch, takes it off the in-flight count if it
// was on it, and releases its interest by erasing it. Returns the next position so that a sweep
// can go on.
std::map<const View*, ImageDownloader::Binding>::iterator ImageDownloader::forget(
    std::map<const View*, Binding>::iterator it) {
    if (it->second.op) it->second.op->cancel();
    if (it->second.inFlight && inFlight_ > 0) --inFlight_;
    return bindings_.erase(it);
}

void ImageDownloader::bind(const View& view, std::uint64_t token, const std::string& url) {
    // Views come and go with their screens without telling the downloader: the bindings of
    // those gone are swept each time the count doubles, so they never outnumber the others.
    if (bindings_.size() >= sweepAt_) {
        sweepGone();
        // With 100 bindings left after a sweep, the next comes at 200, unless kFirstSweep is
        // higher.
        sweepAt_ = std::max(kFirstSweep, 2 * bindings_.size());
    }
    Binding& b = bindings_[&view];
    // Overwrites the whole record, so nothing of an earlier request, such as its fetch or
    // interest, carries over.
    b = Binding{token, url, nullptr, view.weak_from_this(), false, false, nullptr};
    // Notes whether the weak pointer had an owner to begin with. For a view not held by a shared
    // pointer it is expired from the start, and that does not mean the view is gone.
    b.tracked = !b.view.expired();
}

void ImageDownloader::sweepGone() {
    for (auto it = bindings_.begin(); it != bindings_.end();) it = it->second.gone() ? forget(it) : std::next(it);
}

void ImageDownloader::cancel(View& view) { shared().cancelBinding(&view); }

std::string ImageDownloader::imageURL(const View& view) {
    auto& b = shared().bindings_;
    auto it = b.find(&view);
    // A binding whose view is gone is ignored, since a new view may have come to lie at the same
    // address in memory.
    return it == b.end() || it->second.gone() ? std::string() : it->second.url;
}

void ImageDownloader::setImage(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                               Completion completion) {
    setImage(view, url, std::move(placeholder), Progress{}, std::move(completion));
}

void ImageDownloader::setImage(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                               Progress progress, Completion completion) {
    // The cast holds because the function is run on the very view that was passed in here.
    shared().load(view, url, std::move(placeholder), std::move(progress), std::move(completion),
                  [](View& v, std::shared_ptr<Image> img) { static_cast<ImageView&>(v).setImage(std::move(img)); });
}

void ImageDownloader::setImage(Button& button, const std::string& url, ControlState state,
                               std::shared_ptr<Image> placeholder, Completion completion) {
    shared().load(button, url, std::move(placeholder), Progress{}, std::move(completion),
                  [state](View& v, std::shared_ptr<Image> img) { static_cast<Button&>(v).setImage(std::move(img), state); });
}

void ImageDownloader::setBackgroundImage(Button& button, const std::string& url, ControlState state,
                                         std::shared_ptr<Image> placeholder, Completion completion) {
    shared().load(button, url, std::move(placeholder), Progress{}, std::move(completion), [state](View& v, std::shared_ptr<Image> img) {
        static_cast<Button&>(v).setBackgroundImage(std::move(img), state);
    });
}

// Adapts the short callback to the full one. The error is dropped, so a failure arrives as a null
// picture; an empty callback stays empty, so the tests for one still skip it.
ImageDownloader::Completion ImageDownloader::completionOf(Arrival arrived) {
    if (!arrived) return {};
    return [arrived = std::move(arrived)](std::shared_ptr<Image> image, const HttpError&, ImageCacheType,
                                          const std::string&) { arrived(std::move(image)); };
}

void ImageDownloader::setImageThen(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                                   Arrival arrived) {
    setImage(view, url, std::move(placeholder), Progress{}, completionOf(std::move(arrived)));
}

void ImageDownloader::setImageThen(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                                   Progress progress, Arrival arrived) {
    setImage(view, url, std::move(placeholder), std::move(progress), completionOf(std::move(arrived)));
}

// Starts a download and returns the object that keeps it going. Its result passes through the
// status check, the memory check and the decoding before done is called.
std::shared_ptr<ImageDownloader::Fetch> ImageDownloader::fetch(const std::string& url, Cover coverNow,
                                                               Progress progress, Fetched done) {
    HttpRequest request(url);
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBodyBytes = maxImageBytes_;
    request.setHeader("Accept", "image/*;q=0.8");
    auto f = std::make_shared<Fetch>();
    f->progress = std::move(progress);
    f->failed = [done](const HttpError& error) { done(nullptr, error); };
    f->finished = [this, url, coverNow, done](Bytes body, int status) {
        // A reply such as 404 may carry a body too; it is neither decoded nor stored.
        if (status < 200 || status > 299) {
            done(nullptr, httpStatusError(status));
            return;
        }
        // Measured only now that the body is here. Without a function to ask, as for
        // downloadImage, the cover is empty and the whole picture is decoded.
        const Size cover = coverNow ? coverNow() : Size{};
        // Another fetch of the address decoded it meanwhile: it is not decoded again.
        if (auto held = heldFor(url, cover)) {
            done(held, {});
            return;
        }
        // Asked for without leave to move on, so the body is decoded and stored for later even if
        // the request is cancelled meanwhile.
        decodeAway(url, cover, std::move(body), [done, status](std::shared_ptr<Image> img) {
            if (!img) {
                done(nullptr, HttpError{HttpErrorCode::CannotDecodeContentData, "not an image", status});
                return;
            }
            done(img, {});
        });
    };
    // The connection holds its delegate weakly: whoever keeps the fetch keeps it listening.
    f->connection = UrlConnection::connection(request, f);
    return f;
}

// Returns a token in each case. For an empty address or a picture in memory, completion has
// already run before the return, and cancelling that token does nothing.
std::uint64_t ImageDownloader::downloadImage(const std::string& url, Progress progress, Completion completion) {
    std::uint64_t token = nextToken_++;
    if (url.empty()) {
        if (completion) completion(nullptr, HttpError{HttpErrorCode::BadURL, "no address", 0}, ImageCacheType::None, url);
        return token;
    }
    if (auto img = heldFor(url, {})) {
        if (completion) completion(img, {}, ImageCacheType::Memory, url);
        return token;
    }
    // Raised once for the whole request, even if it goes from the disk to the network. Whichever
    // step ends the request lowers it.
    ++inFlight_;
    if (!isCached(url)) {
        fetchForDownload(token, url, std::move(progress), std::move(completion));
        return token;
    }
    // An empty entry marks a request that has no fetch yet. Its presence is what the callback
    // tests, so erasing it is enough to cancel.
    downloads_[token] = nullptr;
    decodeAway(url, {}, std::nullopt, [this, token, url, progress, completion](std::shared_ptr<Image> img) {
        auto it = downloads_.find(token);
        if (it == downloads_.end()) return;  // cancelled
        if (!img) {
            // The file does not decode: the picture is fetched as though it were not there.
            fetchForDownload(token, url, progress, completion);
            return;
        }
        // Erased before completion runs, which may itself start or cancel downloads.
        downloads_.erase(it);
        if (inFlight_ > 0) --inFlight_;
        if (completion) completion(img, {}, ImageCacheType::Disk, url);
    });
    return token;
}

// Does not raise the in-flight count, because downloadImage has done so. After a failed decoding
// it replaces the empty entry under the same token, so the caller can still cancel.
void ImageDownloader::fetchForDownload(std::uint64_t token, const std::string& url, Progress progress,
                                       Completion completion) {
    downloads_[token] = fetch(url, Cover{}, std::move(progress), [this, token, url, completion](auto img, HttpError err) {
        auto it = downloads_.find(token);
        if (it == downloads_.end()) return;  // cancelled
        // This may be running inside a callback of the fetch itself; the local pointer keeps the
        // fetch alive until completion has returned.
        auto keep = it->second;
        downloads_.erase(it);
        if (inFlight_ > 0) --inFlight_;
        if (completion) completion(img, err, ImageCacheType::None, url);
    });
}

std::uint64_t ImageDownloader::downloadImage(const std::string& url, Arrival arrived) {
    return downloadImage(url, Progress{}, completionOf(std::move(arrived)));
}

// Tries memory, disk and network in turn, holding up the calling thread throughout. Each kind of
// failure gives null, with no reason attached.
std::shared_ptr<Image> ImageDownloader::fetchBlocking(const std::string& url) {
    if (url.empty()) return nullptr;
    if (auto img = heldFor(url, {})) return img;
    if (auto img = imageFromDiskCache(url)) return img;
    HttpRequest request(url);
    request.timeoutSeconds = kTimeoutSeconds;
    request.maxBodyBytes = maxImageBytes_;
    request.setHeader("Accept", "image/*;q=0.8");
    const HttpResponse reply = Http::sendSynchronous(request);
    if (!reply.ok() || reply.statusCode < 200 || reply.statusCode > 299) return nullptr;
    auto img = decodeDownloaded(reply.body, url);
    if (!img) return nullptr;
    // Reached only with a decoded picture, so both caches receive nothing that would fail later.
    remember(url, img);
    writeDownloaded(cachePath(url), reply.body);
    return img;
}

void ImageDownloader::cancelDownload(std::uint64_t download) {
    auto it = downloads_.find(download);
    if (it == downloads_.end()) return;
    if (it->second) it->second->cancel();
    // Completion is not called for a cancelled request, as its callback finds no entry. A disk
    // decoding under way still runs to its end, and its picture is kept in memory.
    downloads_.erase(it);
    if (inFlight_ > 0) --inFlight_;
}

void ImageDownloader::load(View& view, const std::string& url, std::shared_ptr<Image> placeholder,
                           Progress progress, Completion completion, Apply apply) {
    // Comes first, so that the view has one request at a time and a late result of the old one
    // cannot replace the new picture.
    cancelBinding(&view);
    // Captures by reference, so it serves only the calls made before load returns; the later steps
    // carry completion themselves.
    auto done = [&](std::shared_ptr<Image> img, HttpError err, ImageCacheType type) {
        if (completion) completion(std::move(img), err, type, url);
    };
    if (url.empty()) {
        apply(view, placeholder);
        done(nullptr, HttpError{HttpErrorCode::BadURL, "no address", 0}, ImageCacheType::None);
        return;
    }
    const Size cover = coverOf(view);
    if (auto img = heldFor(url, cover)) {
        // Nothing is left to load, but the binding lets imageURL tell which address the view
        // shows.
        bind(view, nextToken_++, url);
        apply(view, img);
        done(img, {}, ImageCacheType::Memory);
        return;
    }
    std::weak_ptr<View> weak = view.weak_from_this();
    const bool onDisk = isCached(url);
    if (weak.expired()) {
        // Nothing can be handed to such a view later: its picture is decoded now, if it is here.
        if (auto img = onDisk ? imageFromDiskCache(url) : nullptr) {
            bind(view, nextToken_++, url);
            apply(view, img);
            done(img, {}, ImageCacheType::Disk);
            return;
        }
        apply(view, placeholder);
        Log::write("ImageDownloader: the view is not held by a shared pointer; not downloading " + url);
        return;
    }
    apply(view, placeholder);
    // If the view asks for A with token 7 and then for B with token 8, the result of A finds 8 in
    // the binding and is dropped.
    std::uint64_t token = nextToken_++;
    // Serves only as the key of the map and is never followed; the view itself is reached through
    // the weak pointer.
    const View* key = &view;
    // The binding is in place before the work starts, so its end can always find it.
    bind(view, token, url);
    ++inFlight_;
    // Ties this binding to the count just raised, so that forget or handOver knows to lower it.
    bindings_[key].inFlight = true;
    if (!onDisk) {
        fetchForView(key, token, weak, url, cover, std::move(progress), std::move(completion), std::move(apply));
        return;
    }
    auto fromDisk = [this, key, token, weak, url, progress, completion, apply](Size cover) {
        auto interest = decodeAway(
            url, cover, std::nullopt,
            [this, key, token, weak, url, cover, progress, completion, apply](std::shared_ptr<Image> img) {
                auto it = bindings_.find(key);
                if (it == bindings_.end() || it->second.token != token) return;  // cancelled or replaced
                // The decoding is over, so the binding has no more need to hold it open.
                it->second.interest.reset();
                if (!img) {
                    // The file does not decode: the picture is fetched as though it were not there.
                    fetchForView(key, token, weak, url, cover, progress, completion, apply);
                    return;
                }
                handOver(it, weak, img, {}, ImageCacheType::Disk, url, apply, completion);
            },
            true);
        // Held by the binding, so replacing or forgetting the binding lowers the count and lets
        // the queue skip a file that no view wants any more.
        bindings_[key].interest = std::move(interest);
    };
    // Starts at once when the cover is known or when the whole picture is needed anyway.
    if ((cover.width > 0 && cover.height > 0) || !scalesItsPicture(view)) return fromDisk(cover);
    // A view that has no size yet (its row is not laid out): its file is decoded once the
    // view had its turn to be laid out, at the size it has then.
    dispatchMainAsync([this, key, token, weak, fromDisk] {
        auto it = bindings_.find(key);
        if (it == bindings_.end() || it->second.token != token) return;  // cancelled or replaced
        auto v = weak.lock();
        fromDisk(v ? coverOf(*v) : Size{});
    });
}

// The make function runs on the picture queue, or on the calling thread when the view has no
// shared owner, so it must work on either. A picture with an empty key is not kept in memory.
void ImageDownloader::setImageMadeAway(ImageView& view, const std::string& key, Make make,
                                       std::shared_ptr<Image> placeholder, Arrival arrived) {
    shared().loadMade(view, key, std::move(make), nullptr, std::move(placeholder), std::move(arrived),
                      [](View& v, std::shared_ptr<Image> img) { static_cast<ImageView&>(v).setImage(std::move(img)); });
}

void ImageDownloader::setNamedImage(ImageView& view, const std::string& name) {
    // A named picture that is already decoded is passed as ready and shown at once. The empty key
    // keeps it out of this memory cache.
    shared().loadMade(view, {}, [name] { return Image::imageNamed(name); }, Image::decodedNamed(name), nullptr, {},
                      [](View& v, std::shared_ptr<Image> img) { static_cast<ImageView&>(v).setImage(std::move(img)); });
}

void ImageDownloader::setNamedBackgroundImage(Button& button, const std::string& name, std::vector<ControlState> states) {
    shared().loadMade(button, {}, [name] { return Image::imageNamed(name); }, Image::decodedNamed(name), nullptr, {},
                      [states = std::move(states)](View& v, std::shared_ptr<Image> img) {
                          // The picture is copied into each call, not moved, because several
                          // states may need it.
                          for (ControlState state : states) static_cast<Button&>(v).setBackgroundImage(img, state);
                      });
}

void ImageDownloader::loadMade(View& view, const std::string& key, Make make, std::shared_ptr<Image> ready,
                               std::shared_ptr<Image> placeholder, Arrival arrived, Apply apply) {
    cancelBinding(&view);
    if (!ready && !key.empty()) ready = imageFromMemoryCache(key);
    if (ready) {
        // No binding is made here, and the old one has been cancelled, so imageURL is empty for
        // the view afterwards.
        apply(view, ready);
        if (arrived) arrived(ready);
        return;
    }
    std::weak_ptr<View> weak = view.weak_from_this();
    if (weak.expired()) {
        // Nothing can be handed to such a view later: its picture is made now.
        auto img = make ? make() : nullptr;
        if (!key.empty()) remember(key, img);
        // The view falls back on the placeholder when nothing was made, but the caller is still
        // told with a null picture.
        apply(view, img ? img : placeholder);
        if (arrived) arrived(img);
        return;
    }
    apply(view, placeholder);
    const std::uint64_t token = nextToken_++;
    const View* bound = &view;
    // A made picture has no address, so the binding records an empty one and imageURL returns
    // that.
    bind(view, token, std::string());
    ++inFlight_;
    bindings_[bound].inFlight = true;
    const std::uint64_t generation = generation_;
    // Requests with the same key are not joined here as in decodeAway: each one runs its own make,
    // even if its view has moved on by then.
    pictureQueue().async([this, make = std::move(make), key, bound, token, weak, generation,
                          completion = completionOf(std::move(arrived)), apply = std::move(apply)]() mutable {
        auto img = make ? make() : nullptr;
        // What the caller gave goes back whole, so that nothing of it ends on this thread.
        dispatchMainAsync([this, img = std::move(img), key = std::move(key), bound, token, weak = std::move(weak),
                           generation, completion = std::move(completion), apply = std::move(apply)] {
            if (generation != generation_) return;
            // Done before the token is checked, so the work is kept for the next request even when
            // this view no longer wants it.
            if (!key.empty()) remember(key, img);
            auto it = bindings_.find(bound);
            if (it == bindings_.end() || it->second.token != token) return;  // cancelled or replaced
            handOver(it, weak, img, {}, ImageCacheType::None, key, apply, completion);
        });
    });
}

void ImageDownloader::handOver(std::map<const View*, Binding>::iterator it, const std::weak_ptr<View>& weak,
                               std::shared_ptr<Image> img, const HttpError& err, ImageCacheType type,
                               const std::string& url, const Apply& apply, const Completion& completion) {
    // Cleared together with the count and before any callback, so a new request made from within
    // one cannot lower the count a second time.
    it->second.inFlight = false;
    if (inFlight_ > 0) --inFlight_;
    // Holds the view for the rest of the method, as completion could release its last other owner.
    auto v = weak.lock();
    if (!v) {
        bindings_.erase(it);
        return;
    }
    // On failure the view keeps its placeholder and completion receives the error. The binding
    // stays, but the iterator must not be used from here on, since a callback may rebind or cancel
    // the view.
    if (img) apply(*v, img);
    if (completion) completion(img, err, type, url);
}

// Needs the binding to be in place already with this token. It serves both a picture that is not
// on disk and a file that did not decode, and leaves the in-flight count as load set it.
void ImageDownloader::fetchForView(const View* key, std::uint64_t token, std::weak_ptr<View> weak,
                                   const std::string& url, Size cover, Progress progress, Completion completion,
                                   Apply apply) {
    auto finish = [this, key, token, weak, url, apply, completion](std::shared_ptr<Image> img, HttpError err) {
        auto it = bindings_.find(key);
        if (it == bindings_.end() || it->second.token != token) return;  // cancelled or replaced
        // Takes the fetch out of the binding and keeps it until handOver returns. Otherwise a
        // callback that rebinds the view could destroy the fetch whose callback is still running.
        auto keep = std::move(it->second.op);
        handOver(it, weak, img, err, ImageCacheType::None, url, apply, completion);
    };
    // Progress stops with the binding: a replaced or cancelled fetch reports nothing more.
    auto watched = [this, key, token, progress](std::int64_t received, std::int64_t expected) {
        auto it = bindings_.find(key);
        if (it == bindings_.end() || it->second.token != token) return;
        if (progress) progress(received, expected);
    };
    // The binding becomes the owner of the fetch, so forgetting the binding also ends the
    // download. With an empty cover the view is measured when the body arrives.
    bindings_[key].op = fetch(url, coverLater(weak, cover), watched, finish);
}

}  // namespace pf
