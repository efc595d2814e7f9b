#include "engine/object_tree.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/player_script.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace eng {

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A name as a script writes it: quoted when it holds a space or "#" (or always); a control character (a newline
// would break the tree's lines) is escaped inside quotes as \n, \t or \xNN, and then so are "\" and the quote.
std::string shown_name(const std::string& name, bool always_quoted = false) {
    const bool controls = std::any_of(name.begin(), name.end(), is_control);
    const bool quoted = always_quoted || name.empty() || name.find_first_of(" #") != std::string::npos;
    if (!controls) return quoted ? "\"" + name + "\"" : name;
    std::string out = "\"";
    for (char c : name) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (is_control(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else out += c;
    }
    return out + '"';
}

void write_object(const GameObject& o, int depth, std::ostream& os) {
    if (o.destroyed()) return;
    os << std::string(std::size_t(depth) * 2, ' ') << shown_name(o.name()) << "  [";
    const char* sep = "";
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        os << sep << c->type().name;
        // The picture a renderer shows often says what a prop is where its name does not ("try" shows "tray").
        const std::string* shows = nullptr;
        if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) shows = &r->sprite;
        else if (auto* i = dynamic_cast<const Image*>(c.get())) shows = &i->sprite;
        if (shows && !shows->empty()) os << ' ' << shown_name(*shows, true);
        os << (c->enabled() ? "" : " (off)");
        sep = ", ";
    }
    os << ']';
    if (!o.active_self()) os << "  inactive";
    else if (player_armed(o)) os << "  armed";
    os << '\n';
    for (const auto& child : o.children()) write_object(*child, depth + 1, os);
}

}  // namespace

void write_object_tree(const World& w, std::ostream& os) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", w.time());
    os << "objects of " << w.scene_name() << " at " << t << " s (frame " << w.frame() << "):\n";
    for (const auto& root : w.scene_roots()) write_object(*root, 0, os);
    if (w.kept_roots().empty()) return;
    os << "kept from earlier scenes:\n";
    for (const auto& root : w.kept_roots()) write_object(*root, 0, os);
}

}  // namespace eng
