#pragma once
#include <string>

namespace eng {

// An output file that appears whole or not at all: it is written to a temporary file beside it and renamed over it
// once complete, so a full disk, a file-size limit or a crash leaves no cut-off file (an earlier one of that name
// stays as it was). A path naming something other than a regular file (/dev/full, a pipe) is written directly.
// Failures carry the system's reason ("No such file or directory", "No space left on device").
class FileOutput {
public:
    explicit FileOutput(std::string path);
    ~FileOutput();  // an output neither committed nor failed is discarded
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // Where to write, once open() said yes.
    const std::string& write_path() const { return write_path_; }
    // Makes the temporary file; false with why() set when it cannot be made (a missing folder, no permission).
    bool open();
    // The written file takes the path's place; false with why() set (the temporary is then removed).
    bool commit();
    // A write failed with this errno: the temporary is removed and why() names the reason.
    void fail(int error);
    const std::string& why() const { return why_; }

private:
    void discard();
    std::string path_, write_path_, why_;
    bool temporary_ = false;
};

// The system's words for an errno value.
std::string error_text(int error);

}  // namespace eng
