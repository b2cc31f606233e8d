#pragma once
// Brings a member's readings of one kind into agreement between the local store and the
// operator's service, for the page that shows that member (blood sugar or blood pressure):
//
//   downLoadLastItem  asks for the server's newest record; when its change time (XGSJ)
//                     equals the createTime of the store's newest valid reading, nothing
//                     changed on the server: upload the pending readings, then the device
//                     check. Otherwise the full download. A list without records ends
//                     with the device check.
//   downLoadData      one page of up to 5000 records of all time; after the device check
//                     every record is stored (replacing the copy with the same server id),
//                     a list in one background transaction, then the page is refreshed;
//                     the upload starts at once.
//   uploadData        the member's valid readings not yet uploaded, in table order, plus
//                     the newest valid reading when it is not among them, all stamped with
//                     the current time; the returned ids are stored when there is exactly
//                     one decimal id other than "0" per reading, else all stay pending.
//                     One upload of a member's readings is out at a time, whichever page
//                     asked: asked again meanwhile, it runs once more when the one out has
//                     ended, so no reading goes up twice at once. The readings sent are
//                     marked as sent in the store before the request leaves; a refusal
//                     clears the marks, stored ids replace them. A reading still marked
//                     when an upload starts (no usable answer came, or the application
//                     ended while it was out) may be on the server already: the member's
//                     list is asked first, and a server record of the same time, kind and
//                     values gives the reading its id (or, when that id is stored on
//                     another row already, the reading's row goes); only readings without
//                     such a record are sent again.
//   addReadingSuccess after a typed reading or a history change: refresh, then upload.
//   changeMeasureTime blood sugar only: sends the reading with its new kind and level; only
//                     on the server's success is the change stored.
//
// Success is an explicit ReturnSuccess 0; a failure of the exchange shows the network-failure text, a
// refusal the server's ReturnMsg. Nothing is stored on a failure, and nothing stored is
// lost: a pending reading stays pending until a reply maps an id to it.
//
// Threads: operations are asked on the main thread and their replies arrive there; only
// the storing of a downloaded list runs on the background queue. A request keeps the
// synchroniser alive until it is handled, so a reply that arrives after the page closed is
// still stored; the page itself is held weakly and told nothing once it has gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/BasesViewController.h"
#include "records/BloodSugarDatabase.h"
#include "records/MonitorDatabase.h"
#include "services/ReadingListReply.h"
#include "platform/core/Value.h"

// What the page does for the synchronisation; every call comes on the main thread.
class ReadingSyncDelegate {
public:
    virtual ~ReadingSyncDelegate() = default;
    // The progress overlay ("正在努力加载" / "请稍稍等待") over the page's content.
    virtual void showProgress() {}
    virtual void hideProgress() {}
    // A toast on the page, 2 seconds, in the middle.
    virtual void showToast(const std::string& text) { (void)text; }
    // Reads the newest valid reading and the last nine again into the gauge and the chart.
    virtual void refreshReadings() {}
    // Offers the device banner when the member has no reading from a device.
    virtual void judgeConnectEquipment() {}
};

// How the synchronisation reaches the service for each kind.
struct BloodSugarSyncKind;
struct BloodPressureSyncKind;

template <class Kind>
class ReadingSync : public std::enable_shared_from_this<ReadingSync<Kind>> {
public:
    using Model = typename Kind::Model;
    using Store = typename Kind::Store;

    static constexpr const char* kNetworkFailure = BaseScreen::kNetworkFailure;

    // CYBH and GXBH of the member shown; the account's HYBH is read from the user default
    // SignedInAccount::kMemberNumberKey when each request starts.
    static std::shared_ptr<ReadingSync> make(std::optional<std::string> CYBH, std::optional<std::string> GXBH,
                                             std::weak_ptr<ReadingSyncDelegate> delegate);

    // Forgets the uploads out (a test's fresh home starts with none).
    static void resetForTesting();

    void downLoadLastItem();
    void downLoadData();
    void uploadData();
    void addReadingSuccess();
    // kind 0 (fasting) or 2 (after a meal) for the reading the gauge shows; the caller's
    // record is not changed.
    void changeMeasureTime(std::int64_t kind, const Model& reading)
        requires Kind::kHasKinds;

    // A list reply as the synchronisation reads it, its readings filed under the account's
    // member number and the family member's number.
    static ReadingListReply<Model> readList(std::string_view reply, const std::optional<std::string>& HYBH,
                                            const std::optional<std::string>& CYBH) {
        return ReadingListReply<Model>::read(reply, Kind::kListMethod, Kind::kRecord, HYBH, CYBH);
    }

private:
    ReadingSync(std::optional<std::string> CYBH, std::optional<std::string> GXBH,
                std::weak_ptr<ReadingSyncDelegate> delegate);
    std::optional<std::string> accountNumber() const;
    std::shared_ptr<ReadingSyncDelegate> page() const { return delegate_.lock(); }
    void toast(const std::string& text) const;
    // One page of the member's list: the progress overlay while it is out, a toast on a
    // failure or refusal; onList gets the possible readings of a good reply and the number
    // of impossible ones left out.
    void askList(const char* size, const std::optional<std::string>& HYBH,
                 std::function<void(ReadingListReply<Model>& list, std::size_t impossible)> onList,
                 bool withProgress = true, std::function<void()> onFailure = nullptr);
    // The steps of one upload: the marked readings matched against the server's list, then
    // the pending readings sent; finishUpload ends the member's upload and runs the next one
    // asked meanwhile.
    void matchSent(std::vector<Model> sent);
    void sendPending();
    void send(std::vector<Model> readings);
    void finishUpload();
    // The same measurement: check time, kind and values.
    static bool sameMeasurement(const Model& local, const Model& server);

    std::optional<std::string> CYBH_, GXBH_;
    std::weak_ptr<ReadingSyncDelegate> delegate_;
};

struct BloodSugarSyncKind {
    using Model = BloodSugarModel;
    using Store = BloodSugarDatabase;
    static constexpr bool kHasKinds = true;
    static constexpr const char* kListMethod = "XT_GetList";
    static constexpr const char* kUploadMethod = "XT_AddOrUpdate";
    static constexpr const char* kRecord = "WLW_SBCL_XT";
    static std::shared_ptr<Store> store() { return BloodSugarDatabase::shareBloodSugarDatabase(); }
};

struct BloodPressureSyncKind {
    using Model = BloodpressureModel;
    using Store = MonitorDatabase;
    static constexpr bool kHasKinds = false;
    static constexpr const char* kListMethod = "XY_GetList";
    static constexpr const char* kUploadMethod = "XY_AddOrUpdate";
    static constexpr const char* kRecord = "WLW_SBCL_XY";
    static std::shared_ptr<Store> store() { return MonitorDatabase::shareDatabase(); }
};

using BloodSugarSync = ReadingSync<BloodSugarSyncKind>;
using BloodPressureSync = ReadingSync<BloodPressureSyncKind>;

// Rules the synchronisation and the histories share.
class ReadingIdentity {
public:
    // The ids of a ReturnValue, one per reading sent, each a decimal number other than 0;
    // nothing when the text does not give exactly that.
    static std::optional<std::vector<std::string>> takeReturnedIds(const std::optional<std::string>& returnValue,
                                                                   std::size_t readingsSent);
    // Two readings are the same when their server ids are equal whole numbers; when either
    // is not uploaded yet ("0"), by their local row ids.
    template <class Model>
    static bool sameReading(const Model& a, const Model& b) {
        return sameReading(a.keyID(), a.mainKey(), b.keyID(), b.mainKey());
    }
    static bool sameReading(const std::optional<std::string>& keyA, const std::optional<std::string>& mainA,
                            const std::optional<std::string>& keyB, const std::optional<std::string>& mainB);
};
