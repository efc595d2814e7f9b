#include "engine/file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace eng {

std::string error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

namespace {

// Read, not set and put back: for that moment another thread's new files would get no mask at all.
mode_t process_umask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

FileOutput::FileOutput(std::string path) : path_(std::move(path)) {}

FileOutput::~FileOutput() { discard(); }

bool FileOutput::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path_, ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // A device or a pipe is no file to replace, and its folder is no place for a temporary one.
        write_path_ = path_;
        return true;
    }
    const fs::path p(path_);
    std::string pattern = (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        why_ = error_text(errno);
        return false;
    }
    // mkstemp makes the file private; the output gets the permissions a newly created file would get.
    ::fchmod(fd, 0666 & ~process_umask());
    ::close(fd);
    write_path_ = name.data();
    temporary_ = true;
    return true;
}

bool FileOutput::commit() {
    if (!temporary_) return why_.empty();
    if (std::rename(write_path_.c_str(), path_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    temporary_ = false;
    return true;
}

void FileOutput::fail(int error) {
    why_ = error_text(error ? error : EIO);
    discard();
}

void FileOutput::discard() {
    if (temporary_) std::remove(write_path_.c_str());
    temporary_ = false;
}

}  // namespace eng
