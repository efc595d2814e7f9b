#pragma once
#include <iosfwd>

namespace eng {

class World;

// The loaded scene's objects (then those kept from earlier scenes) as an indented tree, one object a line: its name
// as a player script writes it (quoted when it holds a space), its components ("(off)" when disabled; a renderer
// with the sprite it shows), and whether it is inactive or armed (ready for the player: what "until armed" waits
// for). For a reader writing a script.
void write_object_tree(const World& w, std::ostream& os);

}  // namespace eng
