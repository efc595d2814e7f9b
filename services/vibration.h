#pragma once

namespace svc {

// The device's vibration stand-in: records each single vibration in the trace (kind "vibrate").
class Vibration {
public:
    void vibrate();
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    int count_ = 0;
};

Vibration& vibration();

}  // namespace svc
