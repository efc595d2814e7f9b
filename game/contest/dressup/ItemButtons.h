#pragma once
#include <string>

#include "engine/object.h"

// The item buttons of the dress-up scene's wardrobe and makeup panels: "<category>_<n>", icon on child 0, price
// tag on child 1, bought once "<button name>_buy" is 1.
namespace du {

// "<category>_<n>[_<rest>]": the parts before the first "_" and between the first and the second.
std::string category_of(const std::string& name);
std::string number_of(const std::string& name);
bool bought(const eng::GameObject& item);
// The button's icon sprite and a scale set at once (a tween of 0 s).
void set_icon(eng::GameObject& button, const char* sprite, eng::Vec3 scale);

}  // namespace du
