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
    // The same, refusing the whole file when check returns a complaint for one of its lines (its key and value):
    // false, with *error = "PATH:LINE: complaint" (or saying why the file could not be read).
    bool load_file(const std::string& path,
                   const std::function<std::string(std::string_view key, std::string_view value)>& check,
                   std::string* error);
    void clear();  // forgets set() and file values; the environment stays

    static std::string env_name(std::string_view key);

private:
    mutable std::mutex mu_;
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> explicit_;
};

Settings& settings();

// What a setting's value must read as. A value of another form is refused where it is given, since the readers
// would take it as their default without a word.
struct SettingForm {
    enum Kind {
        Text,    // anything, empty included
        Number,  // a decimal number from lo to hi
        Whole,   // a whole number from lo to hi
        Names,   // "all"/"1"/"true"/"yes", "none"/"0"/"false"/"no", or a comma-separated list of `names`
        OneOf,   // exactly one of `names`
    } kind = Text;
    double lo = 0, hi = 0;
    std::span<const std::string_view> names = {};
    const char* what = "a number";  // Number: what it counts ("a number of seconds")
};

// A setting the app reads: its key, whether it holds an account id or key (masked wherever it is written), and the
// form of its value.
struct SettingKey {
    std::string_view key;
    bool secret = false;
    SettingForm form = {};
};

// The few names nearest to a misspelt `word`, nearest first: what a message that refuses an unknown name offers
// instead. A name is near within `within` edits (0: a third of the word's length, at least 2).
std::vector<std::string_view> nearest_names(std::string_view word, std::span<const std::string_view> names,
                                            std::size_t most = 3, std::size_t within = 0);

// Empty when key is one of known; else "unknown setting "K"" with the nearest known keys, so a
// misspelt setting is refused instead of being ignored.
std::string unknown_setting(std::string_view key, std::span<const SettingKey> known);

// How a form is told in a refusal: "a number of seconds from 0 to 1000000".
std::string setting_form_text(const SettingForm& form);
// Empty when `value` has the key's form; else "setting "K" takes FORM, not "V"".
std::string bad_setting_value(const SettingKey& key, std::string_view value);
// unknown_setting(), then bad_setting_value(): what refuses a "KEY=VALUE" given by --set or a settings file.
std::string check_setting(std::string_view key, std::string_view value, std::span<const SettingKey> known);

// Values written to the log, the trace or the console pass through mask_secrets(): every
// registered value (an id or key read from settings) is replaced by "***". Thread-safe.
// Values shorter than four characters are not registered: they would mask ordinary text.
void add_secret(std::string value);
std::string mask_secrets(std::string text);
void clear_secrets();

}  // namespace eng
