#include "engine/settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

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

bool Settings::load_file(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path);
  if (!in) return false;
  std::map<std::string, std::string, std::less<>> loaded;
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
    loaded[std::string(key)] = std::string(trim(line.substr(eq + 1)));
  }
  if (in.bad()) return false;
  std::lock_guard lock(mu_);
  for (auto& [k, v] : loaded) file_[k] = std::move(v);
  return true;
}

void Settings::clear() {
  std::lock_guard lock(mu_);
  file_.clear();
  explicit_.clear();
}

Settings& settings() {
  static Settings* instance = new Settings;
  return *instance;
}

}  // namespace eng
