#include "monitoring/ReadingSync.h"

#include "foundation/ui/QRBTools.h"
#include "monitoring/BloodLevelRules.h"
#include "monitoring/ReadingUpload.h"
#include "platform/core/Date.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "services/ServiceReply.h"
#include "services/records/ServerRecordText.h"
#include "services/TxtReportNetService.h"

namespace {

using Text = std::optional<std::string>;

std::string serverTime(const pf::Date& date) { return QRBTools::setDateFormatter()->stringFromDate(date); }

const pf::Value* resultOf(const std::optional<pf::Value>& doc, const std::string& method) {
    return readingReplyResult(doc, method);
}

bool isWholeNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

template <class Kind>
void askListOf(const Text& HYBH, const Text& CYBH, const Text& GXBH, const char* size,
             TxtReportNetService::Success success, TxtReportNetService::Failure failure) {
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    const std::string from = serverTime(pf::Date::dateWithTimeIntervalSince1970(0));
    const std::string to = serverTime(pf::Date::now());
    if constexpr (Kind::kHasKinds) {
        service.checkBloodSugarDataWithHYBH(HYBH, CYBH, GXBH, from, to, "1", size, "0", std::move(success),
                                            std::move(failure));
    } else {
        service.checkBloodPressureDataWithHYBH(HYBH, CYBH, GXBH, from, to, "1", size, "0", std::move(success),
                                               std::move(failure));
    }
}

template <class Kind>
void askUpload(const Text& HYBH, const Text& CYBH, const Text& GXBH, const std::vector<typename Kind::Model>& items,
               TxtReportNetService::Success success, TxtReportNetService::Failure failure) {
    auto& service = TxtReportNetService::shareTxtReportNetworkService();
    if constexpr (Kind::kHasKinds) {
        service.addBloodSugarItemWithHYBH(HYBH, CYBH, GXBH, items, std::move(success), std::move(failure));
    } else {
        service.addBloodPressureItemWithHYBH(HYBH, CYBH, GXBH, items, std::move(success), std::move(failure));
    }
}

}  // namespace

// ---- identity ----

std::optional<std::vector<std::string>> ReadingIdentity::takeReturnedIds(const std::optional<std::string>& returnValue,
                                                                         std::size_t readingsSent) {
    if (!returnValue || readingsSent == 0) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& part : pf::Text::split(*returnValue, ",")) {
        std::string id = pf::Text::trim(part);
        if (!isWholeNumber(id) || id.find_first_not_of('0') == std::string::npos) return std::nullopt;
        ids.push_back(std::move(id));
    }
    if (ids.size() != readingsSent) return std::nullopt;
    return ids;
}

bool ReadingIdentity::sameReading(const std::optional<std::string>& keyA, const std::optional<std::string>& mainA,
                                  const std::optional<std::string>& keyB, const std::optional<std::string>& mainB) {
    auto number = [](const std::optional<std::string>& t) { return pf::Text::integerValue(t.value_or("")); };
    const bool pending = number(keyA) == 0 || number(keyB) == 0;
    if (!pending) return number(keyA) == number(keyB);
    if (!mainA || !mainB || mainA->empty() || mainB->empty()) return false;
    return number(mainA) == number(mainB);
}

// ---- synchronisation ----

template <class Kind>
ReadingSync<Kind>::ReadingSync(Text CYBH, Text GXBH, std::weak_ptr<ReadingSyncDelegate> delegate)
    : CYBH_(std::move(CYBH)), GXBH_(std::move(GXBH)), delegate_(std::move(delegate)) {}

template <class Kind>
std::shared_ptr<ReadingSync<Kind>> ReadingSync<Kind>::make(Text CYBH, Text GXBH,
                                                           std::weak_ptr<ReadingSyncDelegate> delegate) {
    return std::shared_ptr<ReadingSync>(new ReadingSync(std::move(CYBH), std::move(GXBH), std::move(delegate)));
}

template <class Kind>
Text ReadingSync<Kind>::accountNumber() const {
    return pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH");
}

template <class Kind>
void ReadingSync<Kind>::toast(const std::string& text) const {
    if (auto p = page()) p->showToast(text);
}

template <class Kind>
void ReadingSync<Kind>::askList(const char* size, const Text& HYBH,
                                std::function<void(ReadingListReply<Model>& list)> onList) {
    if (auto p = page()) p->showProgress();
    auto self = this->shared_from_this();
    askListOf<Kind>(
        HYBH, CYBH_, GXBH_, size,
        [self, HYBH, onList](const pf::HttpResponse&, const pf::Bytes& data) {
            if (auto p = self->page()) p->hideProgress();
            auto list = readList(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), HYBH,
                                 self->CYBH_);
            if (!list.success) return self->toast(list.message.value_or(kNetworkFailure));
            onList(list);
        },
        [self](const pf::HttpError&, const pf::HttpResponse*) {
            if (auto p = self->page()) p->hideProgress();
            self->toast(kNetworkFailure);
        });
}

template <class Kind>
void ReadingSync<Kind>::downLoadLastItem() {
    auto self = this->shared_from_this();
    askList("1", accountNumber(), [self](ReadingListReply<Model>& list) {
        const Model* newest = list.first();
        if (!newest) {
            if (auto p = self->page()) p->judgeConnectEquipment();
            return;
        }
        const Model stored = Kind::store()->selectLastItemWithCYBH(self->CYBH_);
        const Text local = stored.mainKey() ? stored.createTime() : Text();
        if (local && local == newest->createTime()) {
            self->uploadData();
            if (auto p = self->page()) p->judgeConnectEquipment();
        } else {
            self->downLoadData();
        }
    });
}

template <class Kind>
void ReadingSync<Kind>::downLoadData() {
    auto self = this->shared_from_this();
    askList("5000", accountNumber(), [self](ReadingListReply<Model>& list) {
        if (auto p = self->page()) p->judgeConnectEquipment();
        if (list.isList) {
            // An empty record element of the list is no reading: storing it would keep a
            // reading of nothing but "(null)".
            std::erase_if(list.records, [](const Model& m) { return server_record::carriesNothing(m); });
            // Stored off the main thread; the page is refreshed once all are in.
            pf::SerialQueue::global().async([self, readings = std::move(list.records)] {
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

template <class Kind>
void ReadingSync<Kind>::uploadData() {
    auto store = Kind::store();
    std::vector<Model> readings = store->selectAllUnloadDataCYBH(CYBH_);
    if (readings.empty()) return;
    const Model newest = store->selectLastItemWithCYBH(CYBH_);
    if (newest.mainKey()) {
        bool taken = false;
        for (const auto& r : readings) taken = taken || ReadingIdentity::sameReading(r, newest);
        if (!taken) readings.push_back(newest);
    }
    const std::string now = serverTime(pf::Date::now());
    for (auto& r : readings) r.setCreateTime(now);
    send(std::move(readings));
}

template <class Kind>
void ReadingSync<Kind>::send(std::vector<Model> readings) {
    auto self = this->shared_from_this();
    const std::string method = Kind::kUploadMethod;
    auto sent = std::make_shared<std::vector<Model>>(std::move(readings));
    askUpload<Kind>(
        accountNumber(), CYBH_, GXBH_, *sent,
        [self, method, sent](const pf::HttpResponse&, const pf::Bytes& data) {
            const auto doc = pf::XmlDictionary::dictionaryFromXml(data);
            const pf::Value* result = resultOf(doc, method);
            if (!ServiceReply::isSuccess(result)) {
                return self->toast(ServiceReply::message(result).value_or(kNetworkFailure));
            }
            auto ids = ReadingIdentity::takeReturnedIds(result->text("ReturnValue"), sent->size());
            if (!ids) return;  // the readings stay pending and go up again next time
            auto store = Kind::store();
            for (std::size_t i = 0; i < sent->size(); ++i) {
                Model m = (*sent)[i];
                m.setKeyID((*ids)[i]);
                store->changeItemKeyID(m);
            }
        },
        [self](const pf::HttpError&, const pf::HttpResponse*) { self->toast(kNetworkFailure); });
}

template <class Kind>
void ReadingSync<Kind>::addReadingSuccess() {
    if (auto p = page()) p->refreshReadings();
    uploadData();
}

template <class Kind>
void ReadingSync<Kind>::changeMeasureTime(std::int64_t kind, const Model& reading)
    requires Kind::kHasKinds
{
    // Also compiled out for the kinds without measuring times: some compilers build every
    // member of an explicitly instantiated class, whatever its constraints.
    if constexpr (Kind::kHasKinds) {
        Model changed = reading;
        changed.setState(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(
            kind, BloodLevelRules::measureValue(reading.measure())));
        changed.setMeasureTime(std::to_string(kind));
        auto self = this->shared_from_this();
        auto done = [self] {
            // On a refusal the page shows the stored kind again, so the switch does not
            // claim a change that was not made.
            if (auto p = self->page()) p->refreshReadings();
        };
        const bool pending = changed.keyID() && *changed.keyID() == "0";
        std::vector<Model> one{changed};
        auto sent = std::make_shared<Model>(changed);
        auto method = std::string(Kind::kUploadMethod);
        askUpload<Kind>(
            accountNumber(), CYBH_, GXBH_, one,
            [self, sent, pending, method, done](const pf::HttpResponse&, const pf::Bytes& data) {
                const auto doc = pf::XmlDictionary::dictionaryFromXml(data);
                const pf::Value* result = resultOf(doc, method);
                if (!ServiceReply::isSuccess(result)) {
                    self->toast(ServiceReply::message(result).value_or(kNetworkFailure));
                    return done();
                }
                auto store = Kind::store();
                store->changeMeasureTime(sent->measureTime(), sent->state(), *sent);
                // A reading the server had not seen before is a new record there: keep its id,
                // so the next upload does not send it as new a second time.
                if (pending) {
                    if (auto ids = ReadingIdentity::takeReturnedIds(result->text("ReturnValue"), 1)) {
                        sent->setKeyID(ids->front());
                        store->changeItemKeyID(*sent);
                    }
                }
                done();
            },
            [self, done](const pf::HttpError&, const pf::HttpResponse*) {
                self->toast(kNetworkFailure);
                done();
            });
    }
}

template class ReadingSync<BloodSugarSyncKind>;
template class ReadingSync<BloodPressureSyncKind>;
