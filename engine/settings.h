#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// String settings. Lookup order, last wins: the default given to get() < settings file <
// environment < set(). Key "ads.config_url" is read from SWEETKIT_ADS_CONFIG_URL.
class Settings {
public:
    std::string get(std::string_view key, std::string def = {}) const;
    void set(std::string key, std::string value);
    // Lines "key = value"; lines starting with '#' are comments. Later files override earlier
    // ones. False when the file is missing or unreadable.
    bool load_file(const std::string& path);
    // The same, refusing the whole file when check_key returns a complaint for one of its keys:
    // false, with *error = "PATH:LINE: complaint" (or saying why the file could not be read).
    bool load_file(const std::string& path, const std::function<std::string(std::string_view)>& check_key,
                   std::string* error);
    void clear();  // forgets set() and file values; the environment stays

    static std::string env_name(std::string_view key);

private:
    mutable std::mutex mu_;
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> explicit_;
};

Settings& settings();

// A setting the app reads: its key, and whether it holds an account id or key, which is masked
// wherever it is written.
struct SettingKey {
    std::string_view key;
    bool secret = false;
};

// The few names nearest to a misspelt `word` (within a third of its length), nearest first: what a message that
// refuses an unknown name offers instead.
std::vector<std::string_view> nearest_names(std::string_view word, std::span<const std::string_view> names,
                                            std::size_t most = 3);

// Empty when key is one of known; else "unknown setting "K"" with the nearest known keys, so a
// misspelt setting is refused instead of being ignored.
std::string unknown_setting(std::string_view key, std::span<const SettingKey> known);

// Values written to the log, the trace or the console pass through mask_secrets(): every
// registered value (an id or key read from settings) is replaced by "***". Thread-safe.
// Values shorter than four characters are not registered: they would mask ordinary text.
void add_secret(std::string value);
std::string mask_secrets(std::string text);
void clear_secrets();

}  // namespace eng
