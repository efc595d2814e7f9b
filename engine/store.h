#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Key-value store on SQLite, one table of typed values. Reads come from memory; changes are
// written by commit(), all in one transaction. If the database cannot be opened or written,
// the error is logged and the store goes on in memory. A read-only file is read, and the log
// says that changes will not be kept.
class Store {
public:
    explicit Store(const std::string& path = ":memory:");  // creates parent folders of a file path
    ~Store();                                              // commit_at_quit()
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A missing key, or one holding another type, reads as def.
    int get_int(std::string_view key, int def = 0) const;
    float get_float(std::string_view key, float def = 0.f) const;
    std::string get_string(std::string_view key, std::string def = {}) const;

    // Each records a trace event "store" {"key", "value"}.
    void set_int(std::string_view key, int v);
    void set_float(std::string_view key, float v);
    void set_string(std::string_view key, std::string v);

    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void remove_all();

    bool dirty() const;
    void commit();  // no-op when clean
    // The last commit: while another program holds the file's lock it waits up to `wait_ms` for
    // it, then logs and returns how many changes it could not write (0 when all were written);
    // those are dropped.
    static constexpr int kQuitWaitMs = 2000;
    std::size_t commit_at_quit(int wait_ms = kQuitWaitMs);
    bool read_only() const;
    const std::string& path() const;

    // Setting "store.path" if set, else $XDG_DATA_HOME/sweetkit/store.sqlite3, else
    // $HOME/.local/share/sweetkit/store.sqlite3.
    static std::string default_path();

private:
    using Value = std::variant<int, float, std::string>;
    friend void open_store(const std::string& path);

    void open(const std::string& path);
    void open_read_only(const std::string& path);
    void close();
    bool load();
    bool exec(const char* sql);
    bool run(sqlite3_stmt* st);  // steps a statement that returns no rows, then resets it
    bool write_dirty();
    void fail(const std::string& what);
    void set(std::string_view key, Value v);

    mutable std::mutex mu_;
    std::string path_;
    sqlite3* db_ = nullptr;
    // Prepared once at open: a commit a frame should not parse its SQL again each time.
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* erase_all_stmt_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool erase_all_ = false;
    bool failing_ = false;    // the last write failed; the next failure is not logged again
    bool read_only_ = false;  // the file could only be read: changes stay in memory
    std::string last_error_;  // of the last failed write
};

// Process-wide store, opened at default_path() on first use unless open_store() came first.
Store& store();
// Commits the process-wide store and reopens it at path. References from store() stay valid.
void open_store(const std::string& path);

}  // namespace eng
