#pragma once
#include "engine/object.h"

// Keeps its object alive across scene loads. It looks for no earlier copy: each load of its scene keeps one more.
class DontDestroy : public eng::Component {
public:
    void awake() override;
};
