#include "engine/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"
#include "engine/text_file.h"

namespace eng {

namespace {

std::string_view trim(std::string_view s) {
    const auto not_space = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
    while (!s.empty() && !not_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && !not_space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string Settings::env_name(std::string_view key) {
    std::string name = "SWEETKIT_";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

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

bool Settings::load_file(const std::string& path, const std::function<std::string(std::string_view)>& check_key,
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
        const auto eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
        if (key.empty()) {
            log_warning("Settings: ignored line " + std::to_string(number) + " of " + path);
            continue;
        }
        if (check_key) {
            if (std::string why = check_key(key); !why.empty())
                return fail(path + ":" + std::to_string(number) + ": " + why);
        }
        loaded[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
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

std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string_view> nearest_names(std::string_view word, std::span<const std::string_view> names,
                                            std::size_t most) {
    std::vector<std::pair<std::size_t, std::string_view>> near;
    for (std::string_view n : names) near.push_back({edit_distance(word, n), n});
    std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const std::size_t within = std::max<std::size_t>(2, word.size() / 3);
    std::vector<std::string_view> out;
    for (auto& [d, n] : near) {
        if (d > within || out.size() == most) break;
        out.push_back(n);
    }
    return out;
}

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

void clear_secrets() {
    auto& s = secrets();
    std::lock_guard lock(s.mu);
    s.values.clear();
}

Settings& settings() {
    static Settings* instance = new Settings;
    return *instance;
}

}  // namespace eng
