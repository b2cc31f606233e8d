#pragma once
// Sets an image view's (or a button's) image from an address: from the memory cache at
// once, else the placeholder now and the picture when it is ready: from the disk cache
// under AppHome::caches()/ImageCache, else downloaded (and kept in both caches). Giving the
// view another address, or cancel(view), cancels the earlier fetch: its picture is never
// set and its completion never runs. Downloads are streamed HTTP GETs on the HTTP worker
// threads; progress (bytes so far, and the expected total from the reply's length, -1
// when it gives none) and results come back on the main queue. Pictures are decoded (and
// the disk cache read and written) on pictureQueue(), as outside work (OutsideWork), and
// handed to the main queue ready to draw; an address decoded already or on its way is not
// decoded again, and a decoding from the disk cache whose views have all moved on to other
// addresses before it starts is dropped. A picture for an image view that fills it (scaled
// to fill, to fit or to fill its shape) is decoded at the size the view shows it, at the
// screen's scale: no larger than covers the view's pixels; a view given its address before
// it has a size (a list row's picture, before the row is laid out) is decoded at the size
// it has when the picture comes (a file of the disk cache: after the view's turn to be laid
// out). downloadImage fetches into the
// caches without a view, the picture whole. The memory cache
// holds decoded pictures up to a budget of bytes, the least recently used going first; the
// disk cache keeps them all.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/Http.h"
#include "platform/ui/Control.h"

namespace pf {

class View;
class ImageView;
class Button;

enum class ImageCacheType { None, Disk, Memory };

class ImageDownloader {
public:
    // The image (null on failure), the error (none on success), where the image came
    // from, and the address.
    using Completion = std::function<void(std::shared_ptr<Image> image, const HttpError& error, ImageCacheType cacheType,
                                          const std::string& url)>;
    // What most callers want of a completion: the picture, null when there is none.
    using Arrival = std::function<void(std::shared_ptr<Image> image)>;
    // Bytes received so far and the expected total (-1 when the reply does not say).
    using Progress = std::function<void(std::int64_t receivedSize, std::int64_t expectedSize)>;
    static constexpr double kTimeoutSeconds = 15.0;
    // About seventeen pictures of 240 x 240 pixels: a few screens of a list's pictures.
    static constexpr std::size_t kDefaultMemoryBudget = 4u << 20;

    static ImageDownloader& shared();
    // The worker pictures are decoded (and their files read and written) on, one at a time,
    // so that a screen of large pictures never holds more than one being decoded.
    static SerialQueue& pictureQueue();

    static void setImage(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder = nullptr,
                         Completion completion = {});
    static void setImage(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder, Progress progress,
                         Completion completion);
    static void setImage(Button& button, const std::string& url, ControlState state,
                         std::shared_ptr<Image> placeholder = nullptr, Completion completion = {});
    static void setBackgroundImage(Button& button, const std::string& url, ControlState state,
                                   std::shared_ptr<Image> placeholder = nullptr, Completion completion = {});
    // setImage handing over only the picture (null on failure), when it is set.
    static void setImageThen(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                             Arrival arrived);
    static void setImageThen(ImageView& view, const std::string& url, std::shared_ptr<Image> placeholder,
                             Progress progress, Arrival arrived);
    // What makes a picture on pictureQueue(): null when there is none.
    using Make = std::function<std::shared_ptr<Image>()>;
    // Sets a picture made on pictureQueue() into the view: the memory cache's picture under
    // the key at once when it holds one, else the placeholder now and make's picture (kept in
    // the memory cache under the key, unless the key is empty) once it is ready. arrived is
    // told the picture set, or null when make gave none (the placeholder stays). Like a
    // fetch, another picture given to the view here, or cancel(view), cancels it.
    static void setImageMadeAway(ImageView& view, const std::string& key, Make make,
                                 std::shared_ptr<Image> placeholder, Arrival arrived = {});
    // A resource picture (Image::imageNamed) set into the view, or as the button's
    // background in those states: at once when it is decoded already, else decoded on
    // pictureQueue() and set when it is ready (the view shows nothing meanwhile).
    static void setNamedImage(ImageView& view, const std::string& name);
    static void setNamedBackgroundImage(Button& button, const std::string& name, std::vector<ControlState> states);
    // Cancels the view's fetch, if any.
    static void cancel(View& view);
    // The address the view is loading or showing; empty when none.
    static std::string imageURL(const View& view);

    // Fetches a picture into the caches (from them at once when held there) and hands it
    // to the completion. The number cancels it: then neither callback runs again.
    std::uint64_t downloadImage(const std::string& url, Progress progress, Completion completion);
    // The same without progress, handing over only the picture (null on failure).
    std::uint64_t downloadImage(const std::string& url, Arrival arrived);
    // Fetches a picture on the calling thread, bounded by kTimeoutSeconds: from the memory
    // cache, else the disk cache, else downloaded and kept in both. Null when the address
    // is empty, the exchange fails, the status is not 2xx or the body is not a picture.
    // The caches are those of the main thread: call it there.
    std::shared_ptr<Image> fetchBlocking(const std::string& url);
    void cancelDownload(std::uint64_t download);

    std::shared_ptr<Image> imageFromMemoryCache(const std::string& url) const;
    // The picture read from the disk cache and decoded on the calling thread (kept in the
    // memory cache).
    std::shared_ptr<Image> imageFromDiskCache(const std::string& url);
    // Whether the picture is in the memory cache or its file in the disk cache (nothing is
    // read or decoded).
    bool isCached(const std::string& url) const;
    std::filesystem::path cachePath(const std::string& url) const;
    void clearMemory();
    // The decoded bytes (4 a pixel) the memory cache holds at most, and holds now.
    std::size_t memoryBudget() const { return memoryBudget_; }
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBytes() const { return memoryBytes_; }
    void clearDisk();
    std::size_t downloadsInFlight() const { return inFlight_; }
    // The pictures decoded so far (from the network or the disk cache), and the decodings
    // dropped before they started because no view wanted them any more.
    std::size_t decodesMade() const { return decodesMade_; }
    std::size_t decodesDropped() const { return decodesDropped_; }
    // The views whose address is remembered (for imageURL and to cancel their fetch). A view
    // that is gone is forgotten before the count outgrows twice the views still here.
    std::size_t viewsBound() const { return bindings_.size(); }
    // The longest picture fetched; a longer reply fails like any failed fetch and nothing
    // of it is cached. The shell sets it from its configuration at start.
    std::size_t maxImageBytes() const { return maxImageBytes_; }
    void setMaxImageBytes(std::size_t bytes) { maxImageBytes_ = bytes; }

    static void resetForTesting();

private:
    using Apply = std::function<void(View&, std::shared_ptr<Image>)>;
    // The completion that hands its picture to arrived (none for none).
    static Completion completionOf(Arrival arrived);
    class Fetch;
    // What a caller of decodeAway that may move on holds while it wants the picture: when
    // the last of them lets go before the decoding starts, it is dropped.
    struct Interest;
    struct Binding {
        std::uint64_t token = 0;
        std::string url;
        std::shared_ptr<Fetch> op;
        // The view bound, when a shared pointer holds it: once it has gone, another view may
        // come to the same address, and this binding is not that view's.
        std::weak_ptr<const View> view;
        bool tracked = false;
        // Counted in downloadsInFlight until its picture (or failure) is handed over.
        bool inFlight = false;
        // Held while its picture decodes from the disk cache.
        std::shared_ptr<Interest> interest;
        bool gone() const { return tracked && view.expired(); }
    };
    void load(View& view, const std::string& url, std::shared_ptr<Image> placeholder, Progress progress,
              Completion completion, Apply apply);
    // setImageMadeAway with its picture set by apply; ready (when not null) is set at once.
    void loadMade(View& view, const std::string& key, Make make, std::shared_ptr<Image> ready,
                  std::shared_ptr<Image> placeholder, Arrival arrived, Apply apply);
    using Fetched = std::function<void(std::shared_ptr<Image>, HttpError)>;
    using Decoded = std::function<void(std::shared_ptr<Image>)>;
    // Starts a streamed GET; done gets the decoded picture (stored in both caches) for a
    // place of the pixels cover gives when the bytes have come (whole for none, or for no
    // cover) or the error.
    using Cover = std::function<Size()>;
    std::shared_ptr<Fetch> fetch(const std::string& url, Cover cover, Progress progress, Fetched done);
    // Decodes the address's picture on a worker for a place of cover pixels (whole for
    // none), from the body given (written to the disk cache once it decodes) or else from
    // the disk cache, and hands it (null when it does not decode) to done on the main queue,
    // after keeping it in the memory cache. Callers asking for the same address, size and
    // source while it decodes share the one decoding. A caller that may move on is given an
    // interest to hold while it waits; a decoding from the disk whose every caller has let
    // go before it starts is dropped, and done is never told. A reset meanwhile drops it.
    std::shared_ptr<Interest> decodeAway(const std::string& url, Size cover, std::optional<Bytes> body, Decoded done,
                                         bool mayMoveOn = false);
    struct Decoding {
        std::vector<Decoded> callers;
        // The callers that want it still; one that cannot move on counts for good.
        std::shared_ptr<std::atomic<int>> wanted = std::make_shared<std::atomic<int>>(0);
    };
    using DecodingKey = std::tuple<std::string, bool, int, int>;
    // Queues the decoding's work on pictureQueue().
    void startDecoding(const DecodingKey& key, std::optional<Bytes> body);
    // The memory cache's picture for a place of cover pixels: none when it holds a picture
    // reduced below that (a smaller view's), which is decoded again.
    std::shared_ptr<Image> heldFor(const std::string& url, Size cover) const;
    // The pixels an image view shows its picture in (none for a button or a view that does
    // not scale its picture, or one without a size yet).
    static Size coverOf(const View& view);
    // Whether the view scales its picture into its size (an image view that fills or fits).
    static bool scalesItsPicture(const View& view);
    // The pixels the view shows its picture in when that is asked: a view that had no size
    // when its address came is read again once its picture is there to decode (its row laid
    // out meanwhile), the size it had else.
    static Cover coverLater(std::weak_ptr<View> view, Size cover);
    // A view's fetch from the network, its binding in place (and counted in flight).
    void fetchForView(const View* key, std::uint64_t token, std::weak_ptr<View> weak, const std::string& url,
                      Size cover, Progress progress, Completion completion, Apply apply);
    // The end of a view's work: no longer in flight, the picture (if any) set into the view
    // while it is here, and the completion told.
    void handOver(std::map<const View*, Binding>::iterator it, const std::weak_ptr<View>& weak,
                  std::shared_ptr<Image> img, const HttpError& err, ImageCacheType type, const std::string& url,
                  const Apply& apply, const Completion& completion);
    // A view-less download from the network, its entry in downloads_ (and counted in flight).
    void fetchForDownload(std::uint64_t token, const std::string& url, Progress progress, Completion completion);
    void cancelBinding(const View* view);
    // Cancels the binding's fetch, if any, and drops the binding; the iterator after it.
    std::map<const View*, Binding>::iterator forget(std::map<const View*, Binding>::iterator it);
    // Binds the view to the address (with the fetch, if any, set afterwards).
    void bind(const View& view, std::uint64_t token, const std::string& url);
    // Forgets the bindings of views that have gone, cancelling their fetches.
    void sweepGone();

    void remember(const std::string& url, std::shared_ptr<Image> img);
    void trimMemory();
    struct Held {
        std::shared_ptr<Image> image;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;
    };
    std::map<std::string, Held> memory_;
    // Addresses held, the most recently used first.
    mutable std::list<std::string> uses_;
    std::size_t memoryBytes_ = 0, memoryBudget_ = kDefaultMemoryBudget;
    std::map<const View*, Binding> bindings_;
    // The count of bindings at which those of gone views are next swept away.
    std::size_t sweepAt_ = kFirstSweep;
    static constexpr std::size_t kFirstSweep = 64;
    // View-less downloads in flight; a null fetch while the picture decodes from the disk.
    std::map<std::uint64_t, std::shared_ptr<Fetch>> downloads_;
    // Decodings under way by address, source (true: from the disk cache) and size, with the
    // callers waiting for each.
    std::map<DecodingKey, Decoding> decoding_;
    std::size_t decodesMade_ = 0, decodesDropped_ = 0;
    // Counts resets: a decoding started before the last one hands over nothing.
    std::uint64_t generation_ = 0;
    std::uint64_t nextToken_ = 1;
    std::size_t inFlight_ = 0;
    std::size_t maxImageBytes_ = kDefaultMaxReplyBytes;
};

}  // namespace pf
