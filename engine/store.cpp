/*
 * Holds typed values in a map and mirrors them to an SQLite table. Opening loads the table into
 * values_; getters answer from there, while setters change it and put the key into dirty_. A
 * commit writes the pending keys in one transaction and clears the marks once that succeeds, so a
 * failed write can be tried again. A null db_ means the values live in memory alone, and a commit
 * then just drops the marks. mu_ guards this state; the helpers that open, load and write do not
 * lock it themselves but leave that to their callers.
 */
#include "engine/store.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/trace.h"

namespace eng {

namespace {

// Stored in the type column, so existing files depend on these numbers. They also follow the order
// of the alternatives in Value: write_dirty() stores index() + 1, which makes an int 1, a float 2
// and a string 3.
enum ValueType : int { kInt = 1, kFloat = 2, kString = 3 };

constexpr const char* kMemory = ":memory:";

nlohmann::json to_json(const std::variant<int, float, std::string>& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const float* f = std::get_if<float>(&v)) return trace_float(*f);
    return std::get<std::string>(v);
}

}  // namespace

Store::Store(const std::string& path) { open(path); }

Store::~Store() {
    commit_at_quit();
    close();
}

// Expects db_ and the statements to be null, as they are in a new store or after close(), since it
// overwrites them without freeing anything.
void Store::open(const std::string& path) {
    path_ = path;
    values_.clear();
    dirty_.clear();
    erase_all_ = false;
    failing_ = false;
    read_only_ = false;

    std::string folder_error;
    if (path != kMemory && !path.empty()) {
        const auto parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (ec) folder_error = " (" + parent.string() + ": " + ec.message() + ")";
    }

    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        log_error("Store: cannot open " + path + ": " + msg + folder_error + "; keeping values in memory only");
        close();
        return;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Opened read-only (the file or its folder is write-protected): its values are still the player's.
        close();
        open_read_only(path);
        return;
    }
    sqlite3_busy_timeout(db_, 100);

    // WAL with NORMAL sync survives an app crash without an fsync per commit (one commit a frame).
    const auto prepare = [this](const char* sql, sqlite3_stmt*& st) {
        return sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK;
    };
    // The table has to exist before the statements that name it can be prepared. The chain stops
    // at the first failure, so sqlite3_errmsg() below still describes that one.
    const bool ready =
        exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
        exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, ival INTEGER, fval REAL, sval TEXT)") &&
        prepare(
            "INSERT INTO kv(key, type, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ival = excluded.ival, "
            "fval = excluded.fval, sval = excluded.sval",
            upsert_) &&
        prepare("DELETE FROM kv WHERE key = ?1", erase_) && prepare("DELETE FROM kv", erase_all_stmt_) &&
        prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
    if (!ready) {
        log_error("Store: cannot use " + path + ": " + sqlite3_errmsg(db_) + "; keeping values in memory only");
        close();
        return;
    }
    load();
}

void Store::open_read_only(const std::string& path) {
    // Immutable: no lock or shared-memory file is needed, which a write-protected folder could not hold.
    std::string uri = "file:";
    for (unsigned char c : path) {
        // These bytes could be misread in a URI: '?' and '#' end the path and '%' starts an
        // escape. A '#' is 0x23, so the shift gives 2 and the mask gives 3, and it is written as
        // %23.
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += char(c);
        }
    }
    uri += "?immutable=1";
    const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        log_error("Store: cannot open " + path + ": " + msg + "; keeping values in memory only");
        close();
        return;
    }
    const bool read = load();
    // Closed even after a good read: with db_ null, a later commit drops its marks without trying
    // to write.
    close();
    if (!read) return;
    read_only_ = true;
    log_warning("Store: " + path + " is read-only: its saved values are read, changes will not be kept");
}

void Store::close() {
    for (sqlite3_stmt** st : {&upsert_, &erase_, &erase_all_stmt_, &begin_, &commit_, &rollback_}) {
        // Statements go first, since sqlite3_close() refuses while one is left. Finalizing null
        // does nothing, so closing a second time, as happens after a failed load(), has no effect.
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Store::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Store::run(sqlite3_stmt* st) {
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return done;
}

// Fills values_ without marking keys dirty. If reading fails it closes the database, so rows read
// until then stay in memory and nothing is written back to the file.
bool Store::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, ival, fval, sval FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        log_error("Store: cannot read " + path_ + ": " + sqlite3_errmsg(db_) + "; keeping values in memory only");
        close();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
            case kInt: values_[std::move(key)] = static_cast<int>(sqlite3_column_int64(select, 2)); break;
            case kFloat: values_[std::move(key)] = static_cast<float>(sqlite3_column_double(select, 3)); break;
            case kString: {
                const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
                values_[std::move(key)] =
                    std::string(s ? s : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 4)));
                break;
            }
            default: log_warning("Store: skipped key " + key + " of unknown type in " + path_);
        }
    }
    if (rc != SQLITE_DONE) {
        log_error("Store: cannot read " + path_ + ": " + sqlite3_errmsg(db_) + "; keeping values in memory only");
        sqlite3_finalize(select);
        close();
        return false;
    }
    sqlite3_finalize(select);
    return true;
}

// Must run before the rollback, whose own result replaces SQLite's message; last_error_ keeps the
// text for commit_at_quit().
void Store::fail(const std::string& what) {
    last_error_ = sqlite3_errmsg(db_);
    if (!failing_) {
        log_error("Store: " + what + " failed for " + path_ + ": " + sqlite3_errmsg(db_) +
                  "; changes kept in memory and retried on the next commit");
    }
    failing_ = true;
}

// Leaves dirty_ and erase_all_ as they are, so after a failure commit() can try the same changes
// again; clearing them is up to the caller.
bool Store::write_dirty() {
    // BEGIN IMMEDIATE asks for the write lock at once, so a database locked by another program
    // fails here, before any row is touched.
    if (!run(begin_)) {
        fail("begin");
        return false;
    }
    // The full erase has to come before the keys: after remove_all() and set_int("a", 1), the old
    // rows go first and then a is inserted. The other way round, the new row would be lost too.
    bool ok = !erase_all_ || run(erase_all_stmt_);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        const auto found = values_.find(key);
        sqlite3_stmt* st = found == values_.end() ? erase_ : upsert_;
        sqlite3_reset(st);
        // A reset keeps old bindings. Clearing them leaves NULL in the columns a type does not
        // use: an int 7 written after a float gives type 1, ival 7 and no leftover fval.
        sqlite3_clear_bindings(st);
        // SQLITE_STATIC binds without a copy: the key in dirty_ and the string in values_ must
        // stay unchanged until run() returns, which holding mu_ ensures.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values_.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.index()) + kInt);
            if (const int* i = std::get_if<int>(&v)) sqlite3_bind_int64(st, 3, *i);
            if (const float* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 4, *f);
            if (const auto* s = std::get_if<std::string>(&v))
                sqlite3_bind_text(st, 5, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        ok = run(st);
    }
    if (ok) ok = run(commit_);
    if (!ok) {
        fail("commit");
        run(rollback_);
        return false;
    }
    return true;
}

void Store::commit() {
    std::lock_guard lock(mu_);
    if (!erase_all_ && dirty_.empty()) return;
    if (db_ && !write_dirty()) return;
    dirty_.clear();
    erase_all_ = false;
    failing_ = false;
}

int Store::get_int(std::string_view key, int def) const {
    std::lock_guard lock(mu_);
    const auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Store::get_float(std::string_view key, float def) const {
    std::lock_guard lock(mu_);
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Store::get_string(std::string_view key, std::string def) const {
    std::lock_guard lock(mu_);
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void Store::set(std::string_view key, Value v) {
    // Most frames write the store and most runs read no store records: built only when wanted.
    std::optional<nlohmann::json> value;
    if (trace().wants("store")) value = to_json(v);
    {
        std::lock_guard lock(mu_);
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), std::move(v));
            dirty_.emplace(key);
        } else if (it->second != v) {
            // A value equal to the stored one leaves the key unmarked, so it causes no write. The
            // type counts as well: float 5 over int 5 is a change.
            it->second = std::move(v);
            dirty_.emplace(key);
        }
    }
    if (value) trace().record("store", {{"key", std::string(key)}, {"value", std::move(*value)}});
}

void Store::set_int(std::string_view key, int v) { set(key, v); }
void Store::set_float(std::string_view key, float v) { set(key, v); }
void Store::set_string(std::string_view key, std::string v) { set(key, std::move(v)); }

bool Store::has(std::string_view key) const {
    std::lock_guard lock(mu_);
    return values_.find(key) != values_.end();
}

void Store::remove(std::string_view key) {
    std::lock_guard lock(mu_);
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The mark outlives the value and is what makes write_dirty() delete the row.
    dirty_.emplace(key);
}

void Store::remove_all() {
    std::lock_guard lock(mu_);
    values_.clear();
    dirty_.clear();
    erase_all_ = true;
}

std::size_t Store::commit_at_quit(int wait_ms) {
    std::lock_guard lock(mu_);
    if (!erase_all_ && dirty_.empty()) return 0;
    if (!db_) {  // in memory or read-only: nothing was ever to be written
        dirty_.clear();
        erase_all_ = false;
        return 0;
    }
    sqlite3_busy_timeout(db_, wait_ms);
    const bool written = write_dirty();
    sqlite3_busy_timeout(db_, 100);
    if (written) {
        dirty_.clear();
        erase_all_ = false;
        failing_ = false;
        return 0;
    }
    // The full erase counts as one change: three dirty keys and a pending erase make 4.
    const std::size_t lost = dirty_.size() + (erase_all_ ? 1 : 0);
    log_error("Store: " + std::to_string(lost) + (lost == 1 ? " change" : " changes") + " could not be written to " +
              path_ + " before quitting: " + last_error_);
    // Reported as lost: a later commit (the destructor's) does not wait for the lock again.
    dirty_.clear();
    erase_all_ = false;
    return lost;
}

bool Store::read_only() const {
    std::lock_guard lock(mu_);
    return read_only_;
}

bool Store::dirty() const {
    std::lock_guard lock(mu_);
    return erase_all_ || !dirty_.empty();
}

const std::string& Store::path() const { return path_; }

std::string Store::default_path() {
    if (std::string p = settings().get("store.path"); !p.empty()) return p;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is skipped; if HOME is unset or empty too, the file lands in the
    // working directory.
    if (xdg && *xdg == '/') return std::string(xdg) + "/sweetkit/store.sqlite3";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/sweetkit/store.sqlite3";
    return "store.sqlite3";
}

namespace {

// Guards creation and reopening of the process-wide store. It is taken before a store's own mu_,
// and that order must hold to avoid a deadlock.
std::mutex& global_mu() {
    static std::mutex mu;
    return mu;
}

// Destroyed at exit, which commits what is pending.
std::unique_ptr<Store>& global_store() {
    static std::unique_ptr<Store> s;
    return s;
}

}  // namespace

Store& store() {
    std::lock_guard lock(global_mu());
    auto& s = global_store();
    if (!s) s = std::make_unique<Store>(Store::default_path());
    return *s;
}

void open_store(const std::string& path) {
    std::lock_guard lock(global_mu());
    auto& s = global_store();
    if (!s) {
        s = std::make_unique<Store>(path);
        return;
    }
    // Reopened in place so references handed out by store() stay valid.
    s->commit();
    // Locked only after commit(), which takes mu_ itself; a std::mutex cannot be locked twice by
    // one thread. Held over close and open, it keeps the getters from seeing a half-loaded map.
    std::lock_guard store_lock(s->mu_);
    s->close();
    s->open(path);
}

}  // namespace eng
