/*
 * Resolves named string settings from several layers, validates them against a table of known
 * keys, and masks secret values in text. Lookups try values set in code, then the environment,
 * then loaded files, then the caller's default. The validators return an empty string for success
 * and a readable message otherwise, so their results can be passed straight on as a file check's
 * answer. Settings and secrets each have their own lock.
 */
#include "engine/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"
#include "engine/text_file.h"

namespace eng {

namespace {

// The result is a view into s, so it must not outlive the text behind it. The cast matters because
// isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
    const auto not_space = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
    while (!s.empty() && !not_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && !not_space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// After the prefix, letters go to upper case and anything not alphanumeric becomes an underscore:
// "a.b1" ends as A_B1. Keys that differ only in case or punctuation therefore share one variable.
std::string Settings::env_name(std::string_view key) {
    std::string name = "SWEETKIT_";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

// A layer wins by having the key at all, even with an empty value: a variable set to nothing still
// hides the file's entry. Returning a copy means no reference into the maps escapes the lock.
std::string Settings::get(std::string_view key, std::string def) const {
    std::lock_guard lock(mu_);
    if (auto it = explicit_.find(key); it != explicit_.end()) return it->second;
    if (const char* env = std::getenv(env_name(key).c_str())) return env;
    if (auto it = file_.find(key); it != file_.end()) return it->second;
    return def;
}

void Settings::set(std::string key, std::string value) {
    std::lock_guard lock(mu_);
    explicit_[std::move(key)] = std::move(value);
}

bool Settings::load_file(const std::string& path) { return load_file(path, {}, nullptr); }

// All or nothing: entries gather in a local map, so a line refused by check leaves the settings as
// they were. check accepts by returning an empty string, and error is written only on failure.
bool Settings::load_file(const std::string& path,
                         const std::function<std::string(std::string_view key, std::string_view value)>& check,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string text;
    switch (read_text_file(path, text)) {
        case TextFile::Ok: break;
        case TextFile::Folder: return fail(path + ": is a folder, not a settings file");
        case TextFile::TooLarge: return fail(path + ": " + too_large_text() + ", too large for a settings file");
        case TextFile::Unreadable: return fail(path + ": cannot be read");
    }
    std::map<std::string, std::string, std::less<>> loaded;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string_view line = trim(raw);
        // Only whole-line comments: values such as URLs may hold '#'.
        if (line.empty() || line.front() == '#') continue;
        // Only the first equals sign splits, so "url=a=b" gives key "url" and value "a=b". A line
        // with no equals sign or no key is logged and skipped; it does not fail the load.
        const auto eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
        if (key.empty()) {
            log_warning("Settings: ignored line " + std::to_string(number) + " of " + path);
            continue;
        }
        const std::string_view value = trim(line.substr(eq + 1));
        if (check) {
            if (std::string why = check(key, value); !why.empty())
                return fail(path + ":" + std::to_string(number) + ": " + why);
        }
        // A key repeated in the file keeps its last value.
        loaded[std::string(key)] = std::string(value);
    }
    // Locked only for the merge, so reading and the check callback run without it. Keys from
    // earlier loads that this file does not name stay in place.
    std::lock_guard lock(mu_);
    for (auto& [k, v] : loaded) file_[k] = std::move(v);
    return true;
}

void Settings::clear() {
    std::lock_guard lock(mu_);
    file_.clear();
    explicit_.clear();
}

namespace {

// Beyond this many characters a word is taken as no misspelling of anything: the search stays cheap on any input.
constexpr std::size_t kMaxNearLength = 256;

// The edit distance of a and b when it is at most `most`, else most + 1; stops as soon as a row exceeds it.
std::size_t edit_distance_within(std::string_view a, std::string_view b, std::size_t most) {
    // The distance is never below the difference in length, so such pairs are settled without
    // building a row.
    const std::size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
    if (longer - shorter > most) return most + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row stands in for the whole table: diag keeps the value up and to the left, which
        // the write to row[j - 1] has already replaced.
        std::size_t diag = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
            best = std::min(best, row[j]);
        }
        // Values in later rows cannot fall below the smallest of this one, so the limit is out of
        // reach.
        if (best > most) return most + 1;
    }
    return std::min(row[b.size()], most + 1);
}

}  // namespace

std::vector<std::string_view> nearest_names(std::string_view word, std::span<const std::string_view> names,
                                            std::size_t most, std::size_t within) {
    std::vector<std::string_view> out;
    if (word.size() > kMaxNearLength) return out;
    // Zero asks for a limit scaled to the word: 5 letters allow 2 edits, 12 letters allow 4.
    if (within == 0) within = std::max<std::size_t>(2, word.size() / 3);
    std::vector<std::pair<std::size_t, std::string_view>> near;
    for (std::string_view n : names)
        if (const std::size_t d = edit_distance_within(word, n, within); d <= within) near.push_back({d, n});
    // Stable, so names at equal distance keep the order of the table. The results are views into
    // the caller's names.
    std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, n] : near) {
        if (out.size() == most) break;
        out.push_back(n);
    }
    return out;
}

// Returns an empty string for a known key, else a message with suggestions where there are some.
std::string unknown_setting(std::string_view key, std::span<const SettingKey> known) {
    for (const auto& k : known)
        if (k.key == key) return {};
    // The closest few, else those of the same group ("adnet.").
    std::vector<std::string_view> keys;
    for (const auto& k : known) keys.push_back(k.key);
    std::string list;
    int shown = 0;
    for (std::string_view k : nearest_names(key, keys)) list += std::string(shown++ ? ", " : "") + std::string(k);
    if (list.empty()) {
        // "adnet.foo" gives the group "adnet."; a key without a dot gives an empty group and so no
        // suggestions here.
        const std::string_view group = key.substr(0, key.find('.') == std::string_view::npos ? 0 : key.find('.') + 1);
        for (const auto& k : known)
            if (!group.empty() && k.key.substr(0, group.size()) == group && shown < 3)
                list += std::string(shown++ ? ", " : "") + std::string(k.key);
    }
    std::string out = "unknown setting \"" + std::string(key) + "\"";
    if (!list.empty()) out += " (nearest known: " + list + ")";
    return out;
}

namespace {

// Writes the shortest exact form without an exponent, so 1.0 reads "1" and 0.5 reads "0.5". A
// number too long for the buffer, such as 1e100, falls back to std::to_string.
std::string plain(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string joined(std::span<const std::string_view> names) {
    std::string out;
    for (std::string_view n : names) out += std::string(out.empty() ? "" : ", ") + std::string(n);
    return out;
}

constexpr std::string_view kEveryWords[] = {"1", "true", "yes", "all"};
constexpr std::string_view kNoneWords[] = {"0", "false", "no", "none"};

// Compares exactly, so callers that ignore case must lower the word first.
bool among(std::string_view w, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// The value as the readers take it: whole, in range, nothing after it.
template <class T>
bool number_in(std::string_view v, double lo, double hi) {
    T out{};
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // Parsing has to reach the end of the text: "12px" fails, and so does "1.5" read as a whole
    // number. The isfinite test turns away "inf" and "nan", which from_chars accepts for doubles.
    return !v.empty() && ec == std::errc() && p == v.data() + v.size() && std::isfinite(double(out)) && out >= lo &&
           out <= hi;
}

}  // namespace

std::string setting_form_text(const SettingForm& f) {
    switch (f.kind) {
        case SettingForm::Text: return "any text";
        case SettingForm::Number: return std::string(f.what) + " from " + plain(f.lo) + " to " + plain(f.hi);
        case SettingForm::Whole: return "a whole number from " + plain(f.lo) + " to " + plain(f.hi);
        case SettingForm::Names:
            return "all (1, true, yes), none (0, false, no) or " +
                   (f.names.size() == 1 ? joined(f.names) : "a comma-separated list of " + joined(f.names));
        case SettingForm::OneOf: return "one of " + joined(f.names);
    }
    return {};
}

// Empty means the value fits the key's form. Numbers and name lists are judged after trimming.
std::string bad_setting_value(const SettingKey& key, std::string_view value) {
    const SettingForm& f = key.form;
    const std::string_view v = trim(value);
    bool ok = true;
    switch (f.kind) {
        case SettingForm::Text: break;
        case SettingForm::Number: ok = number_in<double>(v, f.lo, f.hi); break;
        case SettingForm::Whole: ok = number_in<long long>(v, f.lo, f.hi); break;
        case SettingForm::Names: {
            const std::string l = lower(v);
            ok = !l.empty();
            if (ok && (among(l, kEveryWords) || among(l, kNoneWords))) break;
            // Takes one comma-separated piece at a time and stops at the first one not listed. For
            // "a, b" it checks "a", then "b"; a trailing comma leaves an empty last piece, which
            // must itself be listed to pass. The value was lowered, so f.names has to be in lower
            // case to match. The words for all and none count only as the entire value.
            for (std::string_view rest = l; ok;) {
                const auto comma = rest.find(',');
                ok = among(trim(rest.substr(0, comma)), f.names);
                if (comma == std::string_view::npos) break;
                rest.remove_prefix(comma + 1);
            }
            break;
        }
        // Read as written, case and spaces included.
        case SettingForm::OneOf: ok = among(value, f.names); break;
    }
    if (ok) return {};
    return "setting \"" + std::string(key.key) + "\" takes " + setting_form_text(f) + ", not \"" + std::string(value) +
           "\"";
}

// With known bound, this has the shape load_file wants for its check.
std::string check_setting(std::string_view key, std::string_view value, std::span<const SettingKey> known) {
    for (const auto& k : known)
        if (k.key == key) return bad_setting_value(k, value);
    return unknown_setting(key, known);
}

namespace {

// values holds no duplicates, is ordered longest first, and is touched only under mu.
struct Secrets {
    std::mutex mu;
    std::vector<std::string> values;
};

Secrets& secrets() {
    static Secrets* s = new Secrets;  // never destroyed: objects torn down at exit still log
    return *s;
}

}  // namespace

void add_secret(std::string value) {
    // Very short values would mask ordinary text, and an empty one would match at every position,
    // so masking would never end.
    if (value.size() < 4) return;
    auto& s = secrets();
    std::lock_guard lock(s.mu);
    if (std::find(s.values.begin(), s.values.end(), value) != s.values.end()) return;
    s.values.push_back(std::move(value));
    // Longest first, so a value holding a shorter one is masked whole.
    std::stable_sort(s.values.begin(), s.values.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
}

std::string mask_secrets(std::string text) {
    auto& s = secrets();
    std::lock_guard lock(s.mu);
    for (const auto& v : s.values)
        for (auto at = text.find(v); at != std::string::npos; at = text.find(v, at + 3))
            text.replace(at, v.size(), "***");
    return text;
}

// Text masked from here on shows the values registered earlier.
void clear_secrets() {
    auto& s = secrets();
    std::lock_guard lock(s.mu);
    s.values.clear();
}

// One shared instance, created on first use and never destroyed, so code running during exit can
// still read settings.
Settings& settings() {
    static Settings* instance = new Settings;
    return *instance;
}

}  // namespace eng
