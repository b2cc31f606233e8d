// The object store against raw SQLite on the same file and schema:
// - StoreInsert: insert n objects and save once, against n objects made on the heap (each
//   with its five values), kept by the caller, and stored with one prepared INSERT in one
//   transaction, each then given its row number and version;
// - StoreInsertBare: the same against the INSERT alone, without objects (the earlier floor);
// - StoreSave: one changed object saved while n objects are registered in the context,
//   against one transaction that reads the row's version and updates it;
// - StoreFetch: a fetch with a predicate matching n records, against the prepared SELECT
//   read column by column into objects on the heap, each registered by its row number in a
//   map of the fetch's own (so that a row read twice is one object), as a context does;
// - StoreFetchBare: the same SELECT read into plain values (the earlier floor).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "foundation/ManagedObjectContext.h"

namespace {

// Times inserts, single-object saves and filtered fetches on one table, once through
// ManagedObjectContext and once through SQLite's C interface. Both sides start from openStore(),
// which builds the table from model(); RawStore then opens its own connection to that file, so the
// handwritten SQL meets the same columns. Rows are generated from an index by fill() and
// noteText(), and the raw inserts repeat those formulas, so a changed column or value has to be
// changed on both sides. Folders, stores and seed rows are prepared ahead of each loop, and the
// work to compare is what goes into bench::measured.
std::shared_ptr<const ManagedObjectModel> model() {
    // The static is initialised once, on the first call, so every coordinator in the run shares
    // one model.
    static auto m = [] {
        auto mm = std::make_shared<ManagedObjectModel>();
        // The raw statements spell these attribute names out as column names. They also use Z_PK
        // and Z_OPT, the row key and version, which are not listed here because the store adds
        // them to the table itself.
        mm->addEntity({"ReadingEntity",
                       {{"personId", AttributeType::String},
                        {"kind", AttributeType::Integer16},
                        {"value", AttributeType::Double},
                        {"takenAt", AttributeType::Integer64},
                        {"note", AttributeType::String}}});
        // Returning the pointer to const gives the static that type too, so no caller can add to
        // the model once stores have been built from it.
        return std::shared_ptr<const ManagedObjectModel>(mm);
    }();
    return m;
}

// The number keeps notes distinct. The Chinese text takes three bytes a character in UTF-8, so
// noteText(0) is 21 + 1 + 1 = 23 bytes; the raw binds pass size(), which counts bytes as SQLite
// expects.
std::string noteText(std::int64_t i) { return "饭后两小时测量 " + std::to_string(i); }

// A store file with the entity's table, made the way the application makes it.
std::shared_ptr<PersistentStoreCoordinator> openStore(const std::filesystem::path& file) {
    auto coordinator = std::make_shared<PersistentStoreCoordinator>(model());
    coordinator->addSQLiteStore(file, StoreOptions{true, true});
    return coordinator;
}

void fill(ManagedObject& o, std::int64_t i) {
    o.setValue(pf::Value("P0001"), "personId");
    o.setValue(pf::Value(1), "kind");
    // The cast comes before the division, which would otherwise drop the tenths. Values run from
    // 5.5 at i = 0 to 10.4 at i = 49 and start again at 5.5 for i = 50.
    o.setValue(pf::Value(5.5 + double(i % 50) / 10), "value");
    o.setValue(pf::Value(1765000000 + i), "takenAt");
    o.setValue(pf::Value(noteText(i)), "note");
}

// All n objects are pending in the context until the single save, which matches the one
// transaction of the raw insert.
void insertObjects(ManagedObjectContext& context, std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) fill(*context.insertNewObject("ReadingEntity"), i);
    context.save();
}

// A second way into a store file, without contexts or managed objects. Statements made by
// prepare() must be finalized before this object goes, because sqlite3_close refuses to close a
// connection that still has some.
struct RawStore {
    sqlite3* db = nullptr;
    explicit RawStore(const std::filesystem::path& file) {
        // The returned coordinator is not kept, so this reference to it ends with the statement,
        // before the raw connection is opened.
        openStore(file);  // the same schema
        sqlite3_open(file.c_str(), &db);
    }
    ~RawStore() { sqlite3_close(db); }
    // The caller owns the statement and finalizes it. The length of -1 makes SQLite read up to the
    // terminating zero, and the result is null if the SQL does not compile.
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
};

// The store outlives the loop, so the table grows by n rows with each iteration. The context is
// built and destroyed inside the measured part, so its setup and the release of its objects belong
// to the work.
void BM_StoreInsert_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-insert-project"));
    auto coordinator = openStore(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            ManagedObjectContext context(coordinator);
            insertObjects(context, state.range(0));
        });
    }
}
BENCHMARK(BM_StoreInsert_Project)->Arg(100)->Arg(1000)->Arg(10000);

// Runs the very same work under a second name, so that the Bare floor has a project result to be
// paired with.
void BM_StoreInsertBare_Project(benchmark::State& state) { BM_StoreInsert_Project(state); }
BENCHMARK(BM_StoreInsertBare_Project)->Arg(100)->Arg(1000)->Arg(10000);

// Plain counterpart of a managed reading: the five attributes plus row key and version. Both stay
// 0 until a row has been written or read.
struct Reading {
    std::int64_t pk = 0, version = 0;
    std::string personId;
    std::int64_t kind = 0;
    double value = 0;
    std::int64_t takenAt = 0;
    std::string note;
};

// Builds all objects first and stores them afterwards, in the order insertObjects() follows. The
// vector lives inside the measured part, so freeing the objects is counted as it is for the
// context.
void BM_StoreInsert_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-insert-floor"));
    RawStore raw(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            std::vector<std::shared_ptr<Reading>> objects;
            objects.reserve(std::size_t(state.range(0)));
            for (std::int64_t i = 0; i < state.range(0); ++i) {
                auto r = std::make_shared<Reading>();
                r->personId = "P0001";
                r->kind = 1;
                r->value = 5.5 + double(i % 50) / 10;
                r->takenAt = 1765000000 + i;
                r->note = noteText(i);
                objects.push_back(std::move(r));
            }
            // Takes the write lock at once and puts all n rows under one commit; without it SQLite
            // would commit after every INSERT.
            sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // The version is the literal 1, so the five placeholders start at personId. Z_PK is
            // left out for SQLite to assign.
            sqlite3_stmt* insert = raw.prepare(
                "INSERT INTO \"ReadingEntity\" (Z_OPT, \"personId\", \"kind\", \"value\", \"takenAt\", \"note\") "
                "VALUES (1, ?, ?, ?, ?, ?)");
            for (const auto& r : objects) {
                // SQLITE_STATIC makes SQLite use the string in place without copying. That holds
                // because the objects vector keeps every string alive and unchanged until the
                // statement is finalized.
                sqlite3_bind_text(insert, 1, r->personId.data(), int(r->personId.size()), SQLITE_STATIC);
                sqlite3_bind_int64(insert, 2, r->kind);
                sqlite3_bind_double(insert, 3, r->value);
                sqlite3_bind_int64(insert, 4, r->takenAt);
                sqlite3_bind_text(insert, 5, r->note.data(), int(r->note.size()), SQLITE_STATIC);
                sqlite3_step(insert);
                // A statement that has been stepped must be reset before new values can be bound
                // to it.
                sqlite3_reset(insert);
                // Has to be read before the next INSERT on this connection, which replaces it. The
                // version set next mirrors the literal 1 in the SQL.
                r->pk = sqlite3_last_insert_rowid(raw.db);
                r->version = 1;
            }
            sqlite3_finalize(insert);
            sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
            benchmark::DoNotOptimize(objects.data());
        });
    }
}
BENCHMARK(BM_StoreInsert_Floor)->Arg(100)->Arg(1000)->Arg(10000);

// Generates each row's values straight from the index while inserting, so only the statement's own
// cost and the note's text remain.
void BM_StoreInsertBare_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-insert-floor"));
    RawStore raw(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = raw.prepare(
                "INSERT INTO \"ReadingEntity\" (Z_OPT, \"personId\", \"kind\", \"value\", \"takenAt\", \"note\") "
                "VALUES (1, ?, ?, ?, ?, ?)");
            for (std::int64_t i = 0; i < state.range(0); ++i) {
                const std::string note = noteText(i);
                sqlite3_bind_text(insert, 1, "P0001", -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 2, 1);
                sqlite3_bind_double(insert, 3, 5.5 + double(i % 50) / 10);
                sqlite3_bind_int64(insert, 4, 1765000000 + i);
                // SQLite takes its own copy here, since note is destroyed at the end of each turn
                // while the binding stays in the statement after the reset.
                sqlite3_bind_text(insert, 5, note.data(), int(note.size()), SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
                // Nothing keeps the row number, but it is still fetched for every row, as a caller
                // that needs the key would do.
                benchmark::DoNotOptimize(sqlite3_last_insert_rowid(raw.db));
            }
            sqlite3_finalize(insert);
            sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
}
BENCHMARK(BM_StoreInsertBare_Floor)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StoreSave_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-save-project"));
    auto coordinator = openStore(dir.path() / "store.sqlite");
    ManagedObjectContext context(coordinator);
    insertObjects(context, state.range(0));
    // No predicate and no sort order: the request asks for every reading, so the loop below has
    // all n objects to choose from.
    FetchRequest all{"ReadingEntity", nullptr, {}, true};
    // Held by value for the whole loop, so the objects stay alive and the context still has them
    // while one is changed and saved.
    auto objects = *context.executeFetchRequest(all);
    std::int64_t i = 0;
    for (auto _ : state) {
        bench::measured([&] {
            // Goes round the objects in turn. The offset keeps new notes apart from the seeded
            // ones, numbered below 10000, so each save has a real change: with n = 100, object 0
            // gets note 1000000 at i = 0 and 1000100 at i = 100.
            objects[std::size_t(i) % objects.size()]->setValue(pf::Value(noteText(i + 1000000)), "note");
            context.save();
        });
        ++i;
    }
}
BENCHMARK(BM_StoreSave_Project)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StoreSave_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-save-floor"));
    {
        // The inner block ends the context and coordinator used for seeding before the raw
        // connection opens the same file.
        auto coordinator = openStore(dir.path() / "store.sqlite");
        ManagedObjectContext context(coordinator);
        insertObjects(context, state.range(0));
    }
    // Runs openStore() on the file again, this time with the rows already in it; the updates below
    // depend on those rows still being there.
    RawStore raw(dir.path() / "store.sqlite");
    // Both statements are prepared once, outside the loop, so each measured turn only binds and
    // runs them.
    sqlite3_stmt* version = raw.prepare("SELECT Z_OPT FROM \"ReadingEntity\" WHERE Z_PK = ?");
    sqlite3_stmt* update = raw.prepare("UPDATE \"ReadingEntity\" SET Z_OPT = ?, \"note\" = ? WHERE Z_PK = ?");
    std::int64_t i = 0;
    for (auto _ : state) {
        bench::measured([&] {
            // Keys are taken to run from 1 to n, as SQLite numbers rows in a new table. With n =
            // 100, i = 0 gives 1, i = 99 gives 100 and i = 100 gives 1 again.
            const std::int64_t pk = 1 + i % state.range(0);
            const std::string note = noteText(i + 1000000);
            sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int64(version, 1, pk);
            sqlite3_step(version);
            // The column can be read only while the statement stands on its row, so this comes
            // before the reset.
            const std::int64_t v = sqlite3_column_int64(version, 0);
            sqlite3_reset(version);
            // A row read at version 1 is written back as 2. The read and the update share one
            // immediate transaction, so no other connection can change the row between them.
            sqlite3_bind_int64(update, 1, v + 1);
            sqlite3_bind_text(update, 2, note.data(), int(note.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 3, pk);
            sqlite3_step(update);
            sqlite3_reset(update);
            sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
        });
        ++i;
    }
    // Both must be finalized here, before raw's destructor closes the connection at the end of the
    // function.
    sqlite3_finalize(version);
    sqlite3_finalize(update);
}
BENCHMARK(BM_StoreSave_Floor)->Arg(100)->Arg(1000)->Arg(10000);

// n matching records among 2n: half the table is of another member.
void seedForFetch(const std::filesystem::path& file, std::int64_t n) {
    auto coordinator = openStore(file);
    ManagedObjectContext context(coordinator);
    // Saves the n rows for P0001 first; the loop then adds as many for P0002. For n = 100 the
    // table holds 200 rows, of which a fetch should match 100.
    insertObjects(context, n);
    for (std::int64_t i = 0; i < n; ++i) {
        auto o = context.insertNewObject("ReadingEntity");
        fill(*o, i);
        // Must follow fill(), which sets P0001. Every row has kind 1, so personId alone decides
        // which rows match.
        o->setValue(pf::Value("P0002"), "personId");
    }
    context.save();
}

void BM_StoreFetch_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-fetch-project"));
    seedForFetch(dir.path() / "store.sqlite", state.range(0));
    auto coordinator = openStore(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            // A new context for each turn starts with no registered objects, so every fetch has to
            // build its n objects again.
            ManagedObjectContext context(coordinator);
            FetchRequest request{"ReadingEntity",
                                 StorePredicate::predicateWithFormat("personId == %@ && kind == %d",
                                                                     {pf::Value("P0001"), pf::Value(1)}),
                                 {},
                                 true};
            benchmark::DoNotOptimize(context.executeFetchRequest(request)->size());
        });
    }
}
BENCHMARK(BM_StoreFetch_Project)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StoreFetchBare_Project(benchmark::State& state) { BM_StoreFetch_Project(state); }
BENCHMARK(BM_StoreFetchBare_Project)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StoreFetch_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-fetch-floor"));
    seedForFetch(dir.path() / "store.sqlite", state.range(0));
    RawStore raw(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            // Both containers are local to the turn, so filling and freeing them is part of the
            // measured work.
            std::unordered_map<std::int64_t, std::shared_ptr<Reading>> registered;
            std::vector<std::shared_ptr<Reading>> found;
            sqlite3_stmt* select = raw.prepare(
                "SELECT Z_PK, Z_OPT, \"personId\", \"kind\", \"value\", \"takenAt\", \"note\" FROM \"ReadingEntity\" "
                "WHERE \"personId\" = ? AND \"kind\" = ? ORDER BY Z_PK");
            sqlite3_bind_text(select, 1, "P0001", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(select, 2, 1);
            while (sqlite3_step(select) == SQLITE_ROW) {
                // The subscript adds a null pointer for a key not seen before, and the reference
                // lets the new object be put straight into the map.
                auto& object = registered[sqlite3_column_int64(select, 0)];
                if (!object) {
                    object = std::make_shared<Reading>();
                    object->pk = sqlite3_column_int64(select, 0);
                    object->version = sqlite3_column_int64(select, 1);
                    // SQLite's text pointer is valid only until the next step, so the string
                    // copies it. It would be null for a NULL column, but fill() gives every row a
                    // personId and a note.
                    object->personId = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                    object->kind = sqlite3_column_int64(select, 3);
                    object->value = sqlite3_column_double(select, 4);
                    object->takenAt = sqlite3_column_int64(select, 5);
                    object->note = reinterpret_cast<const char*>(sqlite3_column_text(select, 6));
                }
                // The map has no order of its own; this list keeps the rows in Z_PK order and
                // shares each object with the map.
                found.push_back(object);
            }
            sqlite3_finalize(select);
            benchmark::DoNotOptimize(found.size());
        });
    }
}
BENCHMARK(BM_StoreFetch_Floor)->Arg(100)->Arg(1000)->Arg(10000);

// Runs the same SELECT on the same seeded rows, but without a heap object or map entry per row.
void BM_StoreFetchBare_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("store-fetch-floor"));
    seedForFetch(dir.path() / "store.sqlite", state.range(0));
    RawStore raw(dir.path() / "store.sqlite");
    for (auto _ : state) {
        bench::measured([&] {
            sqlite3_stmt* select = raw.prepare(
                "SELECT Z_PK, Z_OPT, \"personId\", \"kind\", \"value\", \"takenAt\", \"note\" FROM \"ReadingEntity\" "
                "WHERE \"personId\" = ? AND \"kind\" = ? ORDER BY Z_PK");
            sqlite3_bind_text(select, 1, "P0001", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(select, 2, 1);
            // Holds the readings by value and grows as rows arrive, since the number of matches is
            // not known beforehand.
            std::vector<Reading> rows;
            while (sqlite3_step(select) == SQLITE_ROW) {
                Reading r;
                r.pk = sqlite3_column_int64(select, 0);
                r.version = sqlite3_column_int64(select, 1);
                r.personId = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                r.kind = sqlite3_column_int64(select, 3);
                r.value = sqlite3_column_double(select, 4);
                r.takenAt = sqlite3_column_int64(select, 5);
                r.note = reinterpret_cast<const char*>(sqlite3_column_text(select, 6));
                // Moving hands over the two strings without copying their text again; r is made
                // anew for the next row.
                rows.push_back(std::move(r));
            }
            sqlite3_finalize(select);
            benchmark::DoNotOptimize(rows.size());
        });
    }
}
BENCHMARK(BM_StoreFetchBare_Floor)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
