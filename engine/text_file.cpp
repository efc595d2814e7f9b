/*
 * Reads a file in 64 KiB chunks and checks the running size after each, so an endless file
 * overshoots the limit by at most one chunk.
 */
#include "engine/text_file.h"

#include <filesystem>
#include <fstream>

namespace eng {

TextFile read_text_file(const std::string& path, std::string& out, std::size_t limit) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return TextFile::Folder;
    std::ifstream in(path, std::ios::binary);
    if (!in) return TextFile::Unreadable;
    out.clear();
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        out.append(buf, std::size_t(in.gcount()));
        if (out.size() > limit) {
            out.clear();
            return TextFile::TooLarge;
        }
    }
    // Reaching end of file also sets failbit, so only badbit marks a real read error.
    if (in.bad()) return TextFile::Unreadable;
    return TextFile::Ok;
}

std::string too_large_text(std::size_t limit) { return "is larger than " + std::to_string(limit >> 20) + " MiB"; }

}  // namespace eng
