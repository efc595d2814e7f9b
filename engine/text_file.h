#pragma once
#include <cstddef>
#include <string>

namespace eng {

// The largest player script, included script or settings file read: far beyond any real one, and small enough
// that a wrong path (a disk image, /dev/zero) is refused after a few MiB instead of filling memory.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t(4) << 20;

enum class TextFile { Ok, Folder, Unreadable, TooLarge };

// The whole text of a file of at most `limit` bytes into `out`; a longer (or endless) file stops being read one
// byte past the limit. A folder opens as a file on Linux and reads as empty, so it is told apart.
TextFile read_text_file(const std::string& path, std::string& out, std::size_t limit = kMaxTextFileBytes);

// "is larger than 4 MiB", for an error line.
std::string too_large_text(std::size_t limit = kMaxTextFileBytes);

}  // namespace eng
