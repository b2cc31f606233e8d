/*
 * Keeps a member's stored readings and the server's in step, for blood sugar and blood pressure
 * alike. A check starts with the server's newest record: if its change time equals that of the
 * newest stored reading, only the upload runs, otherwise the whole list is fetched and stored
 * first. An upload first looks on the server for readings marked as sent by an earlier attempt,
 * then sends what is still pending and files the returned ids. One upload per member and kind is
 * out at a time, recorded in a map shared by the synchronisers of that kind. Each path of a
 * started upload must therefore end in finishUpload, or later uploads for that member would only
 * queue.
 */
#include "monitoring/ReadingSync.h"

#include <map>

#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBTools.h"
#include "records/BloodLevelRules.h"
#include "monitoring/ReadingPlausibility.h"
#include "monitoring/ReadingUpload.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TestResets.h"
#include "platform/core/Text.h"
#include "services/records/ServerRecordText.h"
#include "services/TxtReportNetService.h"

namespace {

using Text = std::optional<std::string>;

std::string serverTime(const pf::Date& date) { return QRBTools::setDateFormatter()->stringFromDate(date); }

// Accepts ASCII digits only: a sign, a space, a decimal point or an empty text fails.
bool isWholeNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The member's upload out now, per kind (main thread only): whether another was asked
// meanwhile, and by which synchroniser.
template <class Kind>
struct UploadFlight {
    // A flag, not a count: several requests during one upload lead to a single further run.
    bool again = false;
    // Weak, so a waiting request does not keep its synchroniser alive; finishUpload copes with one
    // that has gone.
    std::weak_ptr<ReadingSync<Kind>> next;
};

// One map per kind, keyed by the member's CYBH text (empty when there is none). An entry exists
// exactly while that member's upload is under way, so its presence is the lock.
template <class Kind>
std::map<std::string, UploadFlight<Kind>>& uploadFlights() {
    static std::map<std::string, UploadFlight<Kind>> flights;
    return flights;
}

// Asks for the readings from 1970 up to this moment, with size limiting the reply. The choice is
// made with if constexpr because done takes the model of one kind only, and the other service call
// would not compile with it.
template <class Kind>
void askListOf(const Text& HYBH, const Text& CYBH, const Text& GXBH, const char* size,
               TxtReportNetService::ReadingListDone<typename Kind::Model> done) {
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    const std::string from = serverTime(pf::Date::dateWithTimeIntervalSince1970(0));
    const std::string to = serverTime(pf::Date::now());
    if constexpr (Kind::kHasKinds) {
        service.checkBloodSugarDataWithHYBH(HYBH, CYBH, GXBH, from, to, "1", size, "0", std::move(done));
    } else {
        service.checkBloodPressureDataWithHYBH(HYBH, CYBH, GXBH, from, to, "1", size, "0", std::move(done));
    }
}

// Sends a batch through the service call of its kind. As in askListOf, the call for the other kind
// is discarded at compile time, since items holds this kind's model.
template <class Kind>
void askUpload(const Text& HYBH, const Text& CYBH, const Text& GXBH, const std::vector<typename Kind::Model>& items,
               TxtReportNetService::UploadDone done) {
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    if constexpr (Kind::kHasKinds) {
        service.addBloodSugarItemWithHYBH(HYBH, CYBH, GXBH, items, std::move(done));
    } else {
        service.addBloodPressureItemWithHYBH(HYBH, CYBH, GXBH, items, std::move(done));
    }
}

}  // namespace

// ---- identity ----

std::optional<std::vector<std::string>> ReadingIdentity::takeReturnedIds(const std::optional<std::string>& returnValue,
                                                                         std::size_t readingsSent) {
    // All or nothing: ids are matched to readings by position, so a partly usable answer gives
    // none. For two readings, "12,13" gives both ids, while "12" (too few) and "12,0" (a zero id)
    // give nothing.
    if (!returnValue || readingsSent == 0) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& part : pf::Text::split(*returnValue, ",")) {
        std::string id = pf::Text::trim(part);
        // Zero in any length, such as "000", is refused as well, because an id of 0 marks a
        // reading the server has not numbered yet.
        if (!isWholeNumber(id) || id.find_first_not_of('0') == std::string::npos) return std::nullopt;
        ids.push_back(std::move(id));
    }
    if (ids.size() != readingsSent) return std::nullopt;
    return ids;
}

// Two server ids decide by themselves. If either side still has id 0, the local main keys decide
// instead: ids "0" and "57" with main key "4" on both sides are one reading, which is how a row is
// recognised before and after it got its id.
bool ReadingIdentity::sameReading(const std::optional<std::string>& keyA, const std::optional<std::string>& mainA,
                                  const std::optional<std::string>& keyB, const std::optional<std::string>& mainB) {
    auto number = [](const std::optional<std::string>& t) { return pf::Text::integerValue(t.value_or("")); };
    const bool pending = number(keyA) == 0 || number(keyB) == 0;
    if (!pending) return number(keyA) == number(keyB);
    // Without both main keys there is no proof of sameness, so the readings count as different.
    if (!mainA || !mainB || mainA->empty() || mainB->empty()) return false;
    return number(mainA) == number(mainB);
}

// ---- synchronisation ----

template <class Kind>
ReadingSync<Kind>::ReadingSync(Text CYBH, Text GXBH, std::weak_ptr<ReadingSyncDelegate> delegate)
    : CYBH_(std::move(CYBH)), GXBH_(std::move(GXBH)), delegate_(std::move(delegate)) {}

// The requests call shared_from_this, which needs an object already owned by a shared_ptr;
// creating it here guarantees that.
template <class Kind>
std::shared_ptr<ReadingSync<Kind>> ReadingSync<Kind>::make(Text CYBH, Text GXBH,
                                                           std::weak_ptr<ReadingSyncDelegate> delegate) {
    return std::shared_ptr<ReadingSync>(new ReadingSync(std::move(CYBH), std::move(GXBH), std::move(delegate)));
}

// Read again for each request, unlike CYBH_ and GXBH_, which stay as given at construction.
template <class Kind>
Text ReadingSync<Kind>::accountNumber() const {
    return SignedInAccount::memberNumber();
}

template <class Kind>
void ReadingSync<Kind>::toast(const std::string& text) const {
    // The page may have closed while a request was out; the text is then dropped.
    if (auto p = page()) p->showToast(text);
}

// Shared path of the list requests: it shows progress if wanted, reports a failure, and hands
// onList the reply with impossible records already removed, along with how many there were.
// Exactly one of onList and onFailure (when given) runs per reply.
template <class Kind>
void ReadingSync<Kind>::askList(const char* size, const Text& HYBH,
                                std::function<void(ReadingListReply<Model>& list, std::size_t impossible)> onList,
                                bool withProgress, std::function<void()> onFailure) {
    if (auto p = page(); p && withProgress) p->showProgress();
    // Held by the reply handler, so the synchroniser lives until the answer has been dealt with,
    // even if its page lets go of it.
    auto self = this->shared_from_this();
    // The list's readings are filed under the numbers it was asked with.
    askListOf<Kind>(HYBH, CYBH_, GXBH_, size,
                    [self, onList, withProgress, onFailure](ServiceResult<ReadingListReply<Model>> result) {
                        // Hidden before the outcome is looked at, so success and failure both
                        // clear it.
                        if (auto p = self->page(); p && withProgress) p->hideProgress();
                        ReadingListReply<Model>* list = result.value();
                        if (!list) {
                            self->toast(result.failureText());
                            if (onFailure) onFailure();
                            return;
                        }
                        const std::size_t impossible = ReadingPlausibility::dropImpossible(*list);
                        onList(*list, impossible);
                    });
}

template <class Kind>
void ReadingSync<Kind>::downLoadLastItem() {
    auto self = this->shared_from_this();
    askList("1", accountNumber(), [self](ReadingListReply<Model>& list, std::size_t impossible) {
        const Model* newest = list.first();
        // The server's newest record cannot be compared when it is impossible: take the
        // whole list, which keeps the possible ones.
        if (!newest && impossible > 0) return self->downLoadData();
        if (!newest) {
            if (auto p = self->page()) p->judgeConnectEquipment();
            return;
        }
        const Model stored = Kind::store()->selectLastItemWithCYBH(self->CYBH_);
        // A result without a main key means no stored reading was found. The local time then stays
        // empty and the comparison below leads to the full download.
        const Text local = stored.mainKey() ? stored.createTime() : Text();
        // Equal change times are taken to mean that nothing new is on the server. With
        // "2024-03-05T08:00:00" on both sides only the upload runs; any difference, earlier or
        // later, fetches the whole list.
        if (local && local == newest->createTime()) {
            self->uploadData();
            if (auto p = self->page()) p->judgeConnectEquipment();
        } else {
            self->downLoadData();
        }
    });
}

// Fetches the list, stores its readings and then starts an upload. The reply may be a list or a
// single record: a list is stored in the background, a single record directly in the handler.
template <class Kind>
void ReadingSync<Kind>::downLoadData() {
    auto self = this->shared_from_this();
    askList("5000", accountNumber(), [self](ReadingListReply<Model>& list, std::size_t) {
        if (auto p = self->page()) p->judgeConnectEquipment();
        if (list.isList) {
            // An empty record element of the list is no reading: storing it would keep a
            // reading of nothing but "(null)".
            std::erase_if(list.records, [](const Model& m) { return server_record::carriesNothing(m); });
            // Stored off the main thread; the page is refreshed once all are in.
            pf::SerialQueue::global().async([self, readings = std::move(list.records)] {
                // The readings were moved into this task, so it does not depend on the reply,
                // which ends with the handler.
                Kind::store()->addItemsWithModels(readings);
                pf::dispatchMainAsync([self] {
                    if (auto p = self->page()) p->refreshReadings();
                });
            });
        } else if (const Model* one = list.first(); one && !server_record::carriesNothing(*one)) {
            Kind::store()->addItemWithModel(*one);
            if (auto p = self->page()) p->refreshReadings();
        }
        self->uploadData();
    });
}

// Entry point of each upload. It either joins the upload already out for this member or opens a
// new one, which goes through matchSent when earlier attempts left marked readings and straight to
// sendPending otherwise.
template <class Kind>
void ReadingSync<Kind>::uploadData() {
    auto& flights = uploadFlights<Kind>();
    const std::string member = CYBH_.value_or("");
    if (auto out = flights.find(member); out != flights.end()) {
        // The running upload may have read the store before the newest change, so another run is
        // noted. The last synchroniser to ask is the one remembered.
        out->second.again = true;
        out->second.next = this->weak_from_this();
        return;
    }
    auto store = Kind::store();
    // Checked before the entry is made: with nothing pending no request starts, and nothing would
    // remove the entry again.
    if (store->selectAllUnloadDataCYBH(CYBH_).empty()) return;
    flights[member] = UploadFlight<Kind>{};
    std::vector<Model> sent = store->selectSentUnloadDataCYBH(CYBH_);
    if (sent.empty()) return sendPending();
    matchSent(std::move(sent));
}

// Tells whether a server record is the local reading when the local one has no server id to
// compare. The check times must be the same text; the values are compared as numbers, so a
// different spelling of the same number does not separate them.
template <class Kind>
bool ReadingSync<Kind>::sameMeasurement(const Model& local, const Model& server) {
    if (local.checkTime() != server.checkTime()) return false;
    auto whole = [](const Text& t) { return BloodLevelRules::wholeNumber(t); };
    if constexpr (Kind::kHasKinds) {
        return whole(local.measureTime()) == whole(server.measureTime()) &&
               BloodLevelRules::measureValue(local.measure()) == BloodLevelRules::measureValue(server.measure());
    } else {
        return whole(local.systolic()) == whole(server.systolic()) &&
               whole(local.diastolic()) == whole(server.diastolic()) &&
               whole(local.heartrate()) == whole(server.heartrate());
    }
}

// Settles the readings whose earlier upload had an unknown outcome, by searching the server's list
// for each. A reading found there gets its server id or is removed as a second copy; one not found
// loses its mark. Then sendPending sends the rest.
template <class Kind>
void ReadingSync<Kind>::matchSent(std::vector<Model> sent) {
    auto self = this->shared_from_this();
    askList(
        "5000", accountNumber(),
        [self, sent = std::move(sent)](ReadingListReply<Model>& list, std::size_t) mutable {
            auto store = Kind::store();
            // Each server record answers for one local reading at most. With two equal local
            // readings and one matching record, the first takes the record and the second is sent
            // again.
            std::vector<bool> taken(list.records.size(), false);
            for (auto& reading : sent) {
                std::size_t at = 0;
                for (; at < list.records.size(); ++at) {
                    const Model& record = list.records[at];
                    if (taken[at] || server_record::carriesNothing(record)) continue;
                    // A record without a usable id could not settle the reading: giving it id 0
                    // would leave it pending.
                    if (BloodLevelRules::wholeNumber(record.keyID()) == 0) continue;
                    if (sameMeasurement(reading, record)) break;
                }
                if (at == list.records.size()) {
                    store->clearSent({reading});  // not on the server: it goes up again below
                    continue;
                }
                taken[at] = true;
                const Model& record = list.records[at];
                if (store->selectItemWithkeyID(record.keyID()).mainKey()) {
                    // Downloaded already under its server id: this row is a second copy.
                    store->deleteOneItemWithModel(reading);
                } else {
                    reading.setKeyID(record.keyID());
                    // The server's change time is taken with the id, since downLoadLastItem
                    // compares that time to decide whether to download.
                    reading.setCreateTime(record.createTime());
                    store->changeItemKeyID(reading);
                }
            }
            if (auto p = self->page()) p->refreshReadings();
            // Reads the store afresh, so it sees the ids, deletions and cleared marks made above.
            self->sendPending();
        },
        false, [self] { self->finishUpload(); });
}

// Sends the pending readings together with the newest stored one. Two pending readings and a
// newest that already has its id make a batch of three, and the answer must then hold three ids.
template <class Kind>
void ReadingSync<Kind>::sendPending() {
    auto store = Kind::store();
    std::vector<Model> readings = store->selectAllUnloadDataCYBH(CYBH_);
    // matchSent may have settled every reading, leaving nothing to send; the upload still has to
    // be closed.
    if (readings.empty()) return finishUpload();
    const Model newest = store->selectLastItemWithCYBH(CYBH_);
    if (newest.mainKey()) {
        bool taken = false;
        // The newest is often pending itself; adding it again would send it twice in one batch.
        for (const auto& r : readings) taken = taken || ReadingIdentity::sameReading(r, newest);
        if (!taken) readings.push_back(newest);
    }
    const std::string now = serverTime(pf::Date::now());
    // The whole batch gets one change time, and the same values go to the store and to the
    // service.
    for (auto& r : readings) r.setCreateTime(now);
    // Written before the request leaves: an end of the process while it is out leaves them
    // marked, and the next upload looks for them on the server first.
    store->markSent(readings);
    send(std::move(readings));
}

template <class Kind>
void ReadingSync<Kind>::send(std::vector<Model> readings) {
    auto self = this->shared_from_this();
    // Shared with the handler, which needs the batch in the order it was sent to pair it with the
    // returned ids.
    auto sent = std::make_shared<std::vector<Model>>(std::move(readings));
    askUpload<Kind>(accountNumber(), CYBH_, GXBH_, *sent, [self, sent](ServiceResult<Text> result) {
        // A broken connection does not tell whether the service took the batch. The marks stay, so
        // the next upload goes through matchSent before sending again.
        if (result.transportError()) {
            self->toast(kNetworkFailure);
            return self->finishUpload();
        }
        auto store = Kind::store();
        if (const ServiceRefusal* refusal = result.refusal()) {
            // A refusal with its status: the service took nothing.
            if (refusal->statusGiven) store->clearSent(*sent);
            self->toast(result.failureText());
            return self->finishUpload();
        }
        // Without one id per reading the readings stay pending and marked: the service
        // may have taken them, so the next upload looks for them first.
        if (auto ids = ReadingIdentity::takeReturnedIds(*result.value(), sent->size())) {
            for (std::size_t i = 0; i < sent->size(); ++i) {
                Model m = (*sent)[i];
                // Set on a copy, by position: the first id belongs to the first reading sent.
                m.setKeyID((*ids)[i]);
                store->changeItemKeyID(m);
            }
        }
        self->finishUpload();
    });
}

template <class Kind>
void ReadingSync<Kind>::resetForTesting() {
    uploadFlights<Kind>().clear();
}

// Closes the member's upload and starts another if one was asked for meanwhile. If synchroniser B
// asked while A was uploading, B runs next, or A itself when B no longer exists.
template <class Kind>
void ReadingSync<Kind>::finishUpload() {
    auto& flights = uploadFlights<Kind>();
    auto out = flights.find(CYBH_.value_or(""));
    // No entry means there is nothing to close, for instance after resetForTesting cleared the
    // map.
    if (out == flights.end()) return;
    // Copied because erase destroys the entry. The erase must come before uploadData, which would
    // otherwise find the entry and merely note another request.
    const UploadFlight<Kind> flight = out->second;
    flights.erase(out);
    if (!flight.again) return;
    auto next = flight.next.lock();
    (next ? next : this->shared_from_this())->uploadData();
}

// Refreshes first, so the page does not wait for the upload to show what is stored.
template <class Kind>
void ReadingSync<Kind>::addReadingSuccess() {
    if (auto p = page()) p->refreshReadings();
    uploadData();
}

// Files a blood sugar reading under another measuring time. The server is asked first, and the
// store changes only once it has accepted, so a failure leaves the stored reading as it was.
template <class Kind>
void ReadingSync<Kind>::changeMeasureTime(std::int64_t kind, const Model& reading)
    requires Kind::kHasKinds
{
    // Also compiled out for the kinds without measuring times: some compilers build every
    // member of an explicitly instantiated class, whatever its constraints.
    if constexpr (Kind::kHasKinds) {
        Model changed = reading;
        // The state depends on the measuring time as well as the value, so it is judged again for
        // the new kind.
        changed.setState(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(
            kind, BloodLevelRules::measureValue(reading.measure())));
        changed.setMeasureTime(std::to_string(kind));
        auto self = this->shared_from_this();
        auto done = [self] {
            // On a refusal the page shows the stored kind again, so the switch does not
            // claim a change that was not made.
            if (auto p = self->page()) p->refreshReadings();
        };
        // Noted before sending, because an id of "0" tells that the server has not numbered this
        // reading yet.
        const bool pending = changed.keyID() && *changed.keyID() == "0";
        std::vector<Model> one{changed};
        auto sent = std::make_shared<Model>(changed);
        askUpload<Kind>(accountNumber(), CYBH_, GXBH_, one, [self, sent, pending, done](ServiceResult<Text> result) {
            if (!result) {
                self->toast(result.failureText());
                return done();
            }
            auto store = Kind::store();
            store->changeMeasureTime(sent->measureTime(), sent->state(), *sent);
            // A reading the server had not seen before is a new record there: keep its id,
            // so the next upload does not send it as new a second time.
            if (pending) {
                // One reading was sent, so exactly one id is accepted; with any other answer the
                // stored id stays as it is.
                if (auto ids = ReadingIdentity::takeReturnedIds(*result.value(), 1)) {
                    sent->setKeyID(ids->front());
                    store->changeItemKeyID(*sent);
                }
            }
            done();
        });
    }
}

// The member functions are defined in this source file, so other sources can link only against the
// kinds instantiated here; a further kind needs its own line.
template class ReadingSync<BloodSugarSyncKind>;
template class ReadingSync<BloodPressureSyncKind>;

// Tests start without the shared state.
namespace {
// The constant exists for its initialiser, which registers the reset at program start. Both kinds
// are listed because each has its own map.
[[maybe_unused]] const bool kReadingSyncReset = pf::TestResets::add([] {
    ::BloodSugarSync::resetForTesting();
    ::BloodPressureSync::resetForTesting();
});
}  // namespace
