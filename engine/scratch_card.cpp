/*
 * Turns pointer drags over a sprite into flipped grid cells and tells subscribers how much is
 * erased. While the button is held, each update passes the path since the last frame to the stroke
 * code, which flips the cells it reaches. Strokes, fills and clears all keep the erased count
 * equal to the number of nonzero cells, then hand the old count to one reporting step. That step
 * stays silent when nothing changed; otherwise it runs code listeners, then progress bindings,
 * then the completion bindings.
 */
#include "engine/scratch_card.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace eng {

void json_to(const nlohmann::json& j, ScratchMode& m, FieldContext&) {
    if (j == "erase") m = ScratchMode::Erase;
    else if (j == "restore") m = ScratchMode::Restore;
    else throw std::runtime_error("expected \"erase\" or \"restore\"");
}

namespace {

// Projects p onto the line and clamps to the ends. With a (0,0), b (4,0) and p (6,0), t is 24/16,
// clamped to 1, so the distance is 2. A zero-length segment gives the distance to a.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).length();
}

const auto reg = register_type<ScratchCard>("ScratchCard")
                     .field("cols", &ScratchCard::cols, 1, kMaxTextureSide)
                     .field("rows", &ScratchCard::rows, 1, kMaxTextureSide)
                     .field("brush", &ScratchCard::brush_radius)
                     .field("mode", &ScratchCard::mode)
                     .field("input", &ScratchCard::input_enabled)
                     .field("filled", &ScratchCard::start_filled)
                     .field("on_progress", &ScratchCard::on_progress)
                     .field("on_completed", &ScratchCard::on_completed)
                     .field("complete_at", &ScratchCard::complete_at)
                     .method("Fill", &ScratchCard::fill)
                     .method("Clear", &ScratchCard::clear);

}  // namespace

void ScratchCard::awake() { ensure_grid(); }

// Keeps the scratches while the cell count is unchanged, so every stroke or fill may call it
// first; a new count starts over from start_filled.
void ScratchCard::ensure_grid() {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    const std::size_t n = std::size_t(cols) * std::size_t(rows);
    if (cells_.size() == n) return;
    cells_.assign(n, start_filled ? 0 : 1);
    erased_ = start_filled ? 0 : int(n);
    // Set without firing anything: a card that starts cleared counts as completed already, and
    // must drop below complete_at before on_completed can run.
    completed_ = progress() >= complete_at;
}

float ScratchCard::progress() const {
    const int total = cols * rows;
    if (total <= 0 || erased_ <= 0) return 0.f;
    if (erased_ >= total) return 1.f;
    return float(erased_) / float(total);
}

bool ScratchCard::cell_erased(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols || row >= rows || cells_.empty()) return false;
    return cells_[std::size_t(row) * std::size_t(cols) + std::size_t(col)] != 0;
}

void ScratchCard::set_all(bool erased) {
    ensure_grid();
    const int before = erased_;
    std::fill(cells_.begin(), cells_.end(), erased ? 1 : 0);
    erased_ = erased ? int(cells_.size()) : 0;
    report(before);
}

void ScratchCard::fill() { set_all(false); }
void ScratchCard::clear() { set_all(true); }

void ScratchCard::stroke(Vec2 a, Vec2 b) {
    ensure_grid();
    auto* r = object().get<SpriteRenderer>();
    if (!r) return;
    Bounds bd = r->bounds();
    if (bd.extents.x <= 0 || bd.extents.y <= 0) return;
    const Vec3 lo = bd.min();
    // Extents are half sizes: an extent of 3.2 over 64 columns gives cells 0.1 wide.
    const float cw = 2 * bd.extents.x / float(cols), ch = 2 * bd.extents.y / float(rows);
    const float rad = std::max(brush_radius, 0.f);
    // Only cells near the segment's box can be touched.
    auto col_of = [&](float x) { return int(std::floor((x - lo.x) / cw)); };
    auto row_of = [&](float y) { return int(std::floor((y - lo.y) / ch)); };
    // A stroke wholly off the card leaves the first index above the last, so the loops do not run.
    int c0 = std::max(0, col_of(std::min(a.x, b.x) - rad)), c1 = std::min(cols - 1, col_of(std::max(a.x, b.x) + rad));
    int r0 = std::max(0, row_of(std::min(a.y, b.y) - rad)), r1 = std::min(rows - 1, row_of(std::max(a.y, b.y) + rad));
    const unsigned char want = mode == ScratchMode::Erase ? 1 : 0;
    const int before = erased_;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            unsigned char& cell = cells_[std::size_t(row) * std::size_t(cols) + std::size_t(col)];
            // Skipping cells already in the wanted state makes each flip count once in erased_.
            if (cell == want) continue;
            Vec2 centre{lo.x + (float(col) + 0.5f) * cw, lo.y + (float(row) + 0.5f) * ch};
            if (segment_distance(centre, a, b) > rad) continue;
            cell = want;
            erased_ += want ? 1 : -1;
        }
    report(before);
}

void ScratchCard::add_progress_listener(std::weak_ptr<void> owner, std::function<void(float)> f) {
    listeners_.push_back({std::move(owner), std::move(f)});
}

void ScratchCard::report(int before) {
    if (erased_ == before) return;
    const float p = progress();
    World& w = World::current();
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    // Copies: a handler may fill or clear the card again, or subscribe more listeners.
    auto ls = listeners_;
    // Checked again because an earlier handler in this loop may have released the owner.
    for (auto& l : ls)
        if (!l.owner.expired()) w.guarded("scratch card progress of \"" + object().name() + "\"", [&] { l.f(p); });
    auto bindings = on_progress;
    for (auto& b : bindings) {
        // Fills in the copy only, so the stored binding stays without an argument and takes the
        // new value next time.
        if (std::holds_alternative<std::monostate>(b.arg)) b.arg = p;
        w.guarded("scratch card progress of \"" + object().name() + "\"", [&] { b.fire(); });
    }
    if (p < complete_at) {
        completed_ = false;
    } else if (!completed_) {
        // Set before the bindings run, so a handler that changes the card does not set off the
        // same completion again.
        completed_ = true;
        auto done = on_completed;
        for (auto& b : done) w.guarded("scratch card completion of \"" + object().name() + "\"", [&] { b.fire(); });
    }
}

void ScratchCard::update() {
    Input& in = World::current().input();
    if (!input_enabled || !in.button(0)) {
        stroking_ = false;
        return;
    }
    Vec2 p = World::current().pointer_world().xy();
    // The first frame of a press stamps a single dot; later frames join the previous point to this
    // one, so a fast drag leaves no gaps. Releasing the button resets stroking_, which keeps
    // separate presses from being joined by a line.
    stroke(stroking_ ? last_ : p, p);
    last_ = p;
    stroking_ = true;
}

}  // namespace eng
