/*
 * Checks a key/value store that keeps values in memory and writes its changes to an SQLite file on
 * commit or on closing. Persistence tests mostly fill a store in an inner scope, let it close
 * there, and read the file through a second store. Lock tests open a raw SQLite connection beside
 * the store, and the write-protection test runs its checks in a child process. The log, trace,
 * settings and the global store are shared by the whole process, so tests that count or change
 * them have to reset them.
 */
#include "engine/store.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/trace.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("sweetkit-store-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Several tests compare exact error and event counts, so records left by an earlier test
        // would break them.
        eng::clear_log();
        eng::trace().clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name = "store.sqlite3") const { return (dir_ / name).string(); }

    // Another program's connection holding the file's write lock, after one committed value.
    sqlite3* locked_store(eng::Store& s) const {
        // Committing first puts the kv table and one row on disk, which the row count in the
        // all-or-nothing test relies on.
        s.set_int("old", 1);
        s.commit();
        sqlite3* blocker = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. The caller has to roll back and close the returned connection.
        EXPECT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        return blocker;
    }

    fs::path dir_;
};

using Value = std::variant<int, float, std::string>;

// Joins several lambdas into one callable with an overload for each, as std::visit needs one that
// accepts every type the variant can hold.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};

// Only the type held by like matters, not its content: it selects the getter. The defaults -1,
// -1.f and "def" differ from the values in the case table, so a lost key cannot pass as a match.
Value read_as(const eng::Store& s, const std::string& key, const Value& like) {
    return std::visit(Overload{[&](int) -> Value { return s.get_int(key, -1); },
                               [&](float) -> Value { return s.get_float(key, -1.f); },
                               [&](const std::string&) -> Value { return s.get_string(key, "def"); }},
                      like);
}

// Calls the setter that matches the held type, so the stored type is that of the case and read_as
// can ask for the same one.
void set_value(eng::Store& s, const std::string& key, const Value& v) {
    std::visit(Overload{[&](int i) { s.set_int(key, i); }, [&](float f) { s.set_float(key, f); },
                        [&](const std::string& str) { s.set_string(key, str); }},
               v);
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    struct Case {
        const char* name;
        std::string key;
        Value value;
    };
    // The strings with an embedded nul are built with explicit lengths, 7 and 3, because a plain
    // literal would end at the nul. The keys with quotes and SQL text must come back as ordinary
    // data.
    const std::vector<Case> cases = {
        {"int", "Coins", 250},
        {"negative int", "Offset", -7},
        {"int max", "Big", 2147483647},
        {"float", "Volume", 0.35f},
        {"tiny float", "Eps", 1e-30f},
        {"string", "PlayerName", std::string("Mia")},
        {"empty string", "Empty", std::string()},
        {"rich text kept", "Label", std::string("<color=#ff0000>Hot</color>")},
        {"quote in key", "it's", std::string("O'Brien \"quoted\"")},
        {"sql in key", "x'); DROP TABLE kv; --", std::string("'; DELETE FROM kv; --")},
        {"semicolons", "a;b;c", 3},
        {"utf-8", "Schlüssel", std::string("crème brûlée")},
        {"embedded nul", std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"empty key", "", 9},
    };
    {
        eng::Store s(file());
        // There is no commit here: closing the store at the end of the scope has to write the
        // values.
        for (const auto& c : cases) set_value(s, c.key, c.value);
    }
    eng::Store s(file());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(s.has(c.key));
        // Floats are compared exactly, so 0.35f and 1e-30f must come back without any rounding on
        // the way through the file.
        EXPECT_EQ(read_as(s, c.key, c.value), c.value);
    }
    EXPECT_EQ(eng::error_count(), 0u);
}

TEST_F(StoreTest, MissingKeysAndOtherTypesReadAsDefault) {
    eng::Store s;
    s.set_int("i", 5);
    s.set_float("f", 2.5f);
    s.set_string("s", "text");
    struct Case {
        const char* name;
        const char* key;
    };
    // Each stored key is read through the getters of the two other types, and the missing key
    // through all three. A value of another type must give the default, not a converted value.
    for (const Case& c : {Case{"missing", "nope"}, Case{"int", "i"}, Case{"float", "f"}, Case{"string", "s"}}) {
        SCOPED_TRACE(c.name);
        const std::string k = c.key;
        if (k != "i") {
            EXPECT_EQ(s.get_int(k), 0);
            EXPECT_EQ(s.get_int(k, 42), 42);
        }
        if (k != "f") {
            EXPECT_EQ(s.get_float(k), 0.f);
            EXPECT_EQ(s.get_float(k, 1.5f), 1.5f);
        }
        if (k != "s") {
            EXPECT_EQ(s.get_string(k), "");
            EXPECT_EQ(s.get_string(k, "def"), "def");
        }
    }
    // A set replaces the type along with the value, so the former int now reads as the default -1.
    s.set_string("i", "now a string");
    EXPECT_EQ(s.get_int("i", -1), -1);
    EXPECT_EQ(s.get_string("i"), "now a string");
}

TEST_F(StoreTest, RemoveAndRemoveAllPersist) {
    {
        eng::Store s(file());
        s.set_int("a", 1);
        s.set_int("b", 2);
        s.set_int("c", 3);
        // Committed before the removal, so that remove() has to delete a row already in the file
        // and not just drop a pending change.
        s.commit();
        s.remove("b");
        s.remove("never-set");
        EXPECT_FALSE(s.has("b"));
        EXPECT_TRUE(s.has("a"));
    }
    {
        eng::Store s(file());
        EXPECT_TRUE(s.has("a"));
        EXPECT_FALSE(s.has("b"));
        EXPECT_EQ(s.get_int("b", -1), -1);
        // The wipe and the later set are both pending when the store closes. They must be written
        // in this order, or "after" would be lost.
        s.remove_all();
        s.set_int("after", 4);  // a set after remove_all survives the wipe
        EXPECT_FALSE(s.has("a"));
    }
    eng::Store s(file());
    EXPECT_FALSE(s.has("a"));
    EXPECT_FALSE(s.has("c"));
    EXPECT_EQ(s.get_int("after"), 4);
}

TEST_F(StoreTest, CommitWritesEverythingAndClearsDirty) {
    eng::Store s(file());
    EXPECT_FALSE(s.dirty());
    s.set_int("a", 1);
    s.set_float("b", 0.5f);
    s.set_string("c", "x");
    EXPECT_TRUE(s.dirty());
    s.commit();
    EXPECT_FALSE(s.dirty());
    s.set_int("a", 1);  // same value: nothing to write
    EXPECT_FALSE(s.dirty());
    s.remove_all();
    EXPECT_TRUE(s.dirty());
    s.commit();
    EXPECT_FALSE(s.dirty());
    // Left uncommitted on purpose: the second store must see neither this new value nor the rows
    // wiped by the last commit.
    s.set_int("a", 2);

    eng::Store other(file());  // sees only what was committed
    EXPECT_FALSE(other.has("b"));
    EXPECT_FALSE(other.has("a"));
}

// While another connection holds the write lock, a commit writes nothing at all and keeps its
// changes; the next commit writes them all.
TEST_F(StoreTest, FailedCommitIsAllOrNothingAndRetried) {
    eng::Store s(file());
    sqlite3* blocker = locked_store(s);

    // Ten separate changes, so that a commit which got only part of the way would show in the row
    // count.
    for (int i = 0; i < 10; ++i) s.set_int("k" + std::to_string(i), i);
    s.commit();
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(eng::error_count(), 1u);
    s.commit();
    EXPECT_EQ(eng::error_count(), 1u) << "a run of failures is logged once";

    int rows = -1;
    // Counts through the connection that holds the lock, as its transaction sees the committed
    // rows. Only "old" may be there.
    sqlite3_exec(
        blocker, "SELECT count(*) FROM kv",
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            // Any other return value would make sqlite3_exec abort the query.
            return 0;
        },
        &rows, nullptr);
    EXPECT_EQ(rows, 1);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    // No value is set again: the changes kept from the failed commits have to be enough.
    s.commit();
    EXPECT_FALSE(s.dirty());
    eng::Store reopened(file());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(reopened.get_int("k" + std::to_string(i), -1), i);
}

// Quitting while another program holds the lock: the last commit waits for it a bounded time, and reports the
// changes it still could not write.
TEST_F(StoreTest, LastCommitWaitsForALockThenReportsWhatItCouldNotWrite) {
    struct Case {
        const char* name;
        int held_ms;  // how long the other program keeps the lock; -1: past the wait
        std::size_t lost;
    };
    // The 30 lost changes are the 30 frame keys set below. "old" was committed before the lock was
    // taken and does not count.
    const Case cases[] = {{"lock released within the wait", 300, 0}, {"lock held past the wait", -1, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame keys stored by the case before would otherwise count as kept in this one.
        fs::remove(file());
        eng::clear_log();
        // Neither case expects 99, so the value checked later must come from commit_at_quit.
        std::size_t lost = 99;
        {
            eng::Store s(file());
            sqlite3* blocker = locked_store(s);
            for (int frame = 0; frame < 30; ++frame) s.set_int("frame" + std::to_string(frame), frame);
            s.commit();  // fails while the lock is held, keeping the changes
            // The lock is released from a second thread, because commit_at_quit blocks this one
            // while it waits.
            std::thread other([&] {
                if (c.held_ms >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(c.held_ms));
                else std::this_thread::sleep_for(std::chrono::milliseconds(700));
                sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
            });
            // In the second case the wait is 200 ms against a lock held for 700 ms, so it runs out
            // first. In the first, the lock goes after 300 ms, within the store's own quit limit.
            lost = s.commit_at_quit(c.held_ms >= 0 ? eng::Store::kQuitWaitMs : 200);
            // The thread still uses the connection until its rollback is done, so the join has to
            // come before the close.
            other.join();
            sqlite3_close(blocker);
        }
        EXPECT_EQ(lost, c.lost);
        eng::Store reopened(file());
        int kept = 0;
        for (int frame = 0; frame < 30; ++frame) kept += reopened.get_int("frame" + std::to_string(frame), -1) == frame;
        // In the second case the lock is free again when the store closes, yet none of the 30 may
        // be in the file: changes reported as lost must not be written afterwards.
        EXPECT_EQ(kept, 30 - int(c.lost));
        bool reported = false;
        for (auto& l : eng::log_lines())
            reported = reported || l.text.find("30 changes could not be written to " + file()) != std::string::npos;
        EXPECT_EQ(reported, c.lost > 0);
    }
}

// A write-protected store is still read: the player's saved values count, and the log says changes are not kept.
// Checked as an unprivileged user in a child process (for root no file is write-protected).
TEST_F(StoreTest, ReadOnlyFileIsReadAndSaysChangesAreNotKept) {
    {
        eng::Store s(file());
        s.set_int("Coins", 10);
        s.set_string("Name", "Kit");
    }
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Others may enter and list the folder but not write to it, so the child can reach the file
    // after giving up root. The owner keeps full access, which the cleanup needs.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Giving up root cannot be undone within a process, so it happens in a child and the test
    // process keeps its rights.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        // The child starts with a copy of the parent's log; only lines from its own open should
        // count.
        eng::clear_log();
        eng::Store s(file());
        // A failed expectation in the child would not reach the parent's results, so the exit
        // status carries them: each failed check sets its own bit. A status of 5, for example,
        // means that both the int and the read_only() check failed.
        int bad = 0;
        if (s.get_int("Coins") != 10) bad |= 1;
        if (s.get_string("Name") != "Kit") bad |= 2;
        if (!s.read_only()) bad |= 4;
        bool said = false;
        for (auto& l : eng::log_lines()) said = said || l.text.find("changes will not be kept") != std::string::npos;
        if (!said) bad |= 8;
        s.set_int("Coins", 11);
        s.commit();
        if (s.get_int("Coins") != 11 || s.dirty()) bad |= 16;  // the run goes on in memory
        ::_exit(bad);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status has a meaning only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 int, 2 string, 4 read_only, 8 log, 16 memory, 10 setuid";
    // Write access is given back before the store is opened again in the parent.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    eng::Store after(file());
    EXPECT_EQ(after.get_int("Coins"), 10) << "the file itself is unchanged";
}

TEST_F(StoreTest, UnusableFileLogsAndKeepsWorkingInMemory) {
    {
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before a store opens them.
        std::ofstream(file("blocker")) << "a file where a folder should be";
        std::ofstream(file("garbage.sqlite3")) << std::string(4096, 'x');
    }
    struct Case {
        const char* name;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"parent is a file", file("blocker") + "/sub/store.sqlite3"},
        {"not a database", file("garbage.sqlite3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::clear_log();
        eng::Store s(c.path);
        EXPECT_EQ(eng::error_count(), 1u);
        s.set_int("Coins", 10);
        s.commit();
        EXPECT_EQ(s.get_int("Coins"), 10);
        // With no usable file a commit still clears the dirty state, so the store does not keep
        // retrying changes it has nowhere to write.
        EXPECT_FALSE(s.dirty());
    }
    std::ifstream in(file("garbage.sqlite3"));
    // Stream buffer iterators read the raw bytes without skipping whitespace, so any change to the
    // file shows.
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, std::string(4096, 'x')) << "an unreadable file is left as it was";
}

TEST_F(StoreTest, CreatesParentFolders) {
    const std::string path = file("a/b/c/store.sqlite3");
    {
        eng::Store s(path);
        s.set_int("x", 1);
    }
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(eng::Store(path).get_int("x"), 1);
    EXPECT_EQ(eng::error_count(), 0u);
}

TEST_F(StoreTest, SetsAreTraced) {
    eng::Store s;
    s.set_int("Coins", 5);
    s.set_float("Volume", 0.1f);
    s.set_string("Name", "Mia");
    const auto events = eng::trace().of_kind("store");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].data, (nlohmann::json{{"key", "Coins"}, {"value", 5}}));
    // The float must appear as 0.1 and not as the longer digits that 0.1f gives when widened to
    // double. Comparing the whole line also fixes the order of the fields.
    EXPECT_EQ(eng::Trace::to_json_line(events[1]), R"({"t":0.0,"frame":0,"kind":"store","key":"Volume","value":0.1})");
    EXPECT_EQ(events[2].data, (nlohmann::json{{"key", "Name"}, {"value", "Mia"}}));
}

TEST_F(StoreTest, WritesMadeWhileNoOneReadsStoreRecordsAreStoredButNotTraced) {
    eng::Store s;
    // Only "scene" records are kept from here on. Leaving out the trace record must not leave out
    // the write itself.
    eng::trace().keep_only({"scene"});
    s.set_int("Coins", 5);
    s.set_string("Name", "Mia");
    eng::trace().keep_all();
    EXPECT_TRUE(eng::trace().of_kind("store").empty());
    EXPECT_EQ(s.get_int("Coins"), 5);
    EXPECT_EQ(s.get_string("Name"), "Mia");
    EXPECT_TRUE(s.dirty());
    s.set_int("Coins", 6);
    // Just the set made after keep_all() is recorded; the two earlier ones are not added later.
    ASSERT_EQ(eng::trace().of_kind("store").size(), 1u);
    EXPECT_EQ(eng::trace().of_kind("store")[0].data, (nlohmann::json{{"key", "Coins"}, {"value", 6}}));
}

// Puts an environment variable back when the scope ends, also when an assertion leaves the test
// early, so later tests see the environment they started with.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The text is copied, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // Null removes the variable while "" sets it to an empty value. The "empty xdg" case depends
    // on that difference.
    void set(const char* v) {
        if (v) ::setenv(name_, v, 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, so the destructor removes it instead of setting
    // it to "".
    std::optional<std::string> old_;
};

TEST(StoreDefaultPath, SettingThenXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME"), env_setting("SWEETKIT_STORE_PATH");
    // Unset for the whole test, so that a value from the caller's environment cannot affect the
    // expected paths.
    env_setting.set(nullptr);
    struct Case {
        const char* name;
        const char* setting;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"setting wins", "/data/my.sqlite3", "/xdg", "/home/u", "/data/my.sqlite3"},
        {"xdg", nullptr, "/xdg", "/home/u", "/xdg/sweetkit/store.sqlite3"},
        {"relative xdg ignored", nullptr, "rel", "/home/u", "/home/u/.local/share/sweetkit/store.sqlite3"},
        {"home", nullptr, nullptr, "/home/u", "/home/u/.local/share/sweetkit/store.sqlite3"},
        {"empty xdg", nullptr, "", "/home/u", "/home/u/.local/share/sweetkit/store.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path set by the first case would otherwise win in the later ones too.
        eng::settings().clear();
        if (c.setting) eng::settings().set("store.path", c.setting);
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(eng::Store::default_path(), c.expected);
    }
    eng::settings().clear();
}

TEST_F(StoreTest, OpenStoreCommitsTheOldAndKeepsReferencesValid) {
    eng::open_store(file("one.sqlite3"));
    eng::Store& s = eng::store();
    s.set_int("Level", 3);
    // Switching files has to commit the pending "Level" to the first one, as nothing here calls
    // commit().
    eng::open_store(file("two.sqlite3"));
    // The global store is reused in place, so code that holds a reference from store() goes on
    // with the new file.
    EXPECT_EQ(&eng::store(), &s);
    EXPECT_EQ(s.path(), file("two.sqlite3"));
    EXPECT_FALSE(s.has("Level"));
    s.set_int("Other", 1);
    // Moves the global store off the second file. That writes "Other", and the store no longer
    // uses the folder that TearDown removes.
    eng::open_store(":memory:");
    EXPECT_EQ(eng::Store(file("one.sqlite3")).get_int("Level"), 3);
    EXPECT_EQ(eng::Store(file("two.sqlite3")).get_int("Other"), 1);
}

}  // namespace
