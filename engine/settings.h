#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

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
  void clear();  // forgets set() and file values; the environment stays

  static std::string env_name(std::string_view key);

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::string, std::less<>> file_;
  std::map<std::string, std::string, std::less<>> explicit_;
};

Settings& settings();

}  // namespace eng
