/*
 * Carries one change of a reading from the edited object through the upload to the store. apply
 * edits the shared reading at once, so a screen can show the change before the service answers,
 * and then uploads copies. The reply either puts the snapshot back or writes the store, fills in
 * new ids and reports through `done`. The snapshot must be taken before apply, or there is nothing
 * correct to return to.
 */
#include "monitoring/ReadingChange.h"

#include "foundation/ui/QRBTools.h"
#include "records/BloodLevelRules.h"
#include "monitoring/ReadingUpload.h"
#include "platform/core/Date.h"

template <class Kind>
typename ReadingChange<Kind>::Before ReadingChange<Kind>::snapshot(const Model& r) {
    Before b;
    // Compiled just for kinds with a measure time; the other model needs no such accessor.
    if constexpr (Kind::kHasKinds) b.measureTime = r.measureTime();
    b.state = r.state();
    b.iseffective = r.iseffective();
    b.createTime = r.createTime();
    return b;
}

template <class Kind>
void ReadingChange<Kind>::restore(Model& r, const Before& b) {
    if constexpr (Kind::kHasKinds) r.setMeasureTime(b.measureTime);
    r.setState(b.state);
    r.setIseffective(b.iseffective);
    r.setCreateTime(b.createTime);
}

template <class Kind>
void ReadingChange<Kind>::apply(std::shared_ptr<Model> R, std::int64_t choice, const Before& before,
                                const Text& HYBH, const Text& CYBH, const Text& GXBH,
                                std::function<void(bool stored)> done) {
    auto store = Kind::store();
    const std::string now = QRBTools::setDateFormatter()->stringFromDate(pf::Date::now());
    if (choice == 3) {
        R->setIseffective("N");
    } else if constexpr (Kind::kHasKinds) {
        if (choice == 1 || choice == 2) {
            R->setMeasureTime(choice == 2 ? "2" : "0");
            R->setState(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(
                BloodLevelRules::wholeNumber(R->measureTime()), BloodLevelRules::measureValue(R->measure())));
        }
    }
    R->setCreateTime(now);
    // The copy is taken after R's edits, so the upload carries its new state.
    std::vector<Model> sent{*R};

    // Nothing has been written yet, so the store still counts R as valid and may return R itself
    // as L.
    Model L = store->selectLastItemWithCYBH(CYBH);
    L.setCreateTime(now);
    std::optional<Model> extra;
    if (L.mainKey()) extra = L;
    if (L.mainKey() && !ReadingIdentity::sameReading(L, *R)) {
        sent.push_back(L);
    } else if (choice == 3) {
        auto nine = store->selectLastNineItemsWithCYBH(CYBH);
        // Voiding the newest of two readings sends R and S; voiding the sole one sends R alone.
        if (nine.size() >= 2) {
            Model S = nine[1];
            S.setCreateTime(now);
            sent.push_back(S);
            extra = S;
        } else {
            extra.reset();  // R was the only valid reading: nothing else to save
        }
    }

    // R, the snapshot and the lists are captured by value, so they outlive the caller until the
    // reply comes.
    uploadReadings<Kind>(HYBH, CYBH, GXBH, sent, [R, choice, before, sent, extra, done](const ReadingUploadReply& reply) {
        auto store = Kind::store();
        if (!reply.success) {
            restore(*R, before);
            return done(false);
        }
        if (choice == 3) {
            if (extra) {
                const bool pending = BloodLevelRules::wholeNumber(extra->keyID()) == 0;
                if (pending) {
                    store->changeItemCreateTime(*extra);
                } else {
                    store->addItemWithModel(*extra);
                }
            }
            store->singleItemUneffective(*R);
        } else if constexpr (Kind::kHasKinds) {
            if (choice == 1 || choice == 2) {
                for (const auto& r : sent) store->changeMeasureTime(r.measureTime(), r.state(), r);
            }
        }
        if (auto ids = ReadingIdentity::takeReturnedIds(reply.returnValue, sent.size())) {
            for (std::size_t i = 0; i < sent.size(); ++i) {
                // A reading that already has a nonzero id keeps it; ids match `sent` by position.
                if (BloodLevelRules::wholeNumber(sent[i].keyID()) != 0) continue;
                Model m = sent[i];
                m.setKeyID((*ids)[i]);
                store->changeItemKeyID(m);
                // sent[0] is a copy of R, so the shared object needs the id as well.
                if (i == 0) R->setKeyID((*ids)[i]);
            }
        }
        done(true);
    });
}

// The template bodies live here, so other sources can link against these two kinds alone.
template class ReadingChange<BloodSugarSyncKind>;
template class ReadingChange<BloodPressureSyncKind>;
