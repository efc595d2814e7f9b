#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Raised by every lookup that finds nothing; the engine catches it around each call into game code,
// logs one line and ends only that handler or step list.
class LookupError : public std::runtime_error {
public:
    explicit LookupError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
