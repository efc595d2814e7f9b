/*
 * Gives crafting scene scripts their shared actions on objects looked up by name: sounds, fades,
 * flip loops, the ending and the road to the next scene. The fades change alpha by one step per
 * call, so the pace comes from how often the caller runs them. The ending and the flip loop are
 * step lists that wait between actions, with running loops recorded in flipping_ so that one is
 * not started twice. Stir checkpoints and swipe reading stand apart as free helpers that a script
 * polls itself.
 */
#include "game/crafting/common/CraftScene.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/registry.h"
#include "game/shell/FirebaseAnalytics.h"
#include "game/shell/GameManager.h"

void CraftScene::play(std::string_view name) {
    eng::GameObject& o = obj(name);
    auto* ps = o.get<eng::ParticleSystem>();
    auto* au = o.get<eng::AudioSource>();
    if (!ps && !au) throw eng::LookupError("particle system or audio source on \"" + std::string(name) + "\"");
    if (ps) ps->play();
    if (au) au->play();
}

void CraftScene::stop(std::string_view name) {
    eng::GameObject& o = obj(name);
    auto* ps = o.get<eng::ParticleSystem>();
    auto* au = o.get<eng::AudioSource>();
    if (!ps && !au) throw eng::LookupError("particle system or audio source on \"" + std::string(name) + "\"");
    if (ps) ps->stop();
    if (au) au->stop();
}

eng::TweenBuilder CraftScene::move_into(std::string_view child, std::string_view parent, float x, float y, float dur) {
    eng::TweenBuilder t = move(child, x, y, dur);
    reparent(child, parent);
    return t;
}

void CraftScene::win_sound_play(int k) {
    int n = eng::random().range(1, k);
    obj("complete_sound" + std::to_string(n)).require<eng::AudioSource>().play();
}

void CraftScene::disarm(std::string_view name, bool keep_collider) {
    eng::GameObject& o = obj(name);
    // The match is by registered type name including bases, so a scene's own companion goes too if
    // its registration names DragCompanion as a base.
    for (auto& c : o.components())
        if (!c->destroyed() && c->type().is_a("DragCompanion")) eng::world().destroy(*c);
    if (!keep_collider)
        if (auto* box = o.get<eng::BoxCollider>()) eng::world().destroy(*box);
}

void CraftScene::tap_fade(std::initializer_list<std::string_view> rising,
                          std::initializer_list<std::string_view> falling, float step) {
    // Sprites are judged one by one here, so one that has reached its end stays put while the
    // others go on; cross_fade stops them all instead.
    for (auto n : rising) {
        auto& s = sprite(n);
        if (s.color.a < 1.f) s.set_white_alpha(s.color.a + step);
    }
    for (auto n : falling) {
        auto& s = sprite(n);
        if (s.color.a > 0.f) s.set_white_alpha(s.color.a - step);
    }
}

bool CraftScene::can_fade(std::span<const std::string_view> names, float delta) {
    for (auto n : names) {
        float a = alpha(n);
        // A delta of zero is treated as lowering. The limit is tested before the step, so alpha
        // 0.995 still accepts a step of 0.01 and is written as 1.005. An empty list returns true.
        if (delta > 0 ? !(a < 1.f) : !(a > 0.f)) return false;
    }
    return true;
}

bool CraftScene::fade_together(std::span<const std::string_view> names, float delta) {
    if (!can_fade(names, delta)) return false;
    for (auto n : names) set_white_alpha(n, alpha(n) + delta);
    return true;
}

bool CraftScene::cross_fade(std::initializer_list<std::string_view> rising,
                            std::initializer_list<std::string_view> falling, float step) {
    // Both lists are checked in full before the first write, so a refused tap leaves no sprite
    // half a step ahead of the others.
    for (auto n : rising)
        if (!(alpha(n) < 1.f)) return false;
    for (auto n : falling)
        if (!(alpha(n) > 0.f)) return false;
    for (auto n : rising) set_white_alpha(n, alpha(n) + step);
    for (auto n : falling) set_white_alpha(n, alpha(n) - step);
    return true;
}

void CraftScene::confetti() {
    play("p2");
    play("p1");
    play("p3");
}

eng::Steps CraftScene::confetti_ending(double settle) {
    confetti();
    co_await eng::wait(settle);
    show_next();
}

void CraftScene::log_start() const { FirebaseAnalytics::LogEvent(info().start.name, info().start.param, "started"); }
void CraftScene::log_end() const { FirebaseAnalytics::LogEvent(info().end.name, info().end.param, "completed"); }

void CraftScene::take_road() const {
    const SceneInfo& i = info();
    if (i.level_key) {
        GameManager::Instance().Level_name = i.level_key;
        eng::world().load_scene("ZEF_Loading");
    } else {
        eng::world().load_scene(i.next_scene);
    }
}

void CraftScene::Next_btn() {
    log_end();
    take_road();
}

void CraftScene::start_flip_loop(std::vector<std::string> sprite_names, const bool* stop) {
    // The first name is the loop's key: a second call with the same first sprite is ignored even
    // if the rest of the list differs. The empty check must come first because front() needs an
    // element.
    if (sprite_names.empty() || std::find(flipping_.begin(), flipping_.end(), sprite_names.front()) != flipping_.end())
        return;
    mix_anim(std::move(sprite_names), stop ? stop : &mix_helper);
}

eng::Steps CraftScene::mix_anim(std::vector<std::string> sprite_names, const bool* stop) {
    flipping_.push_back(sprite_names.front());
    // Lives in the step list's frame, so the key leaves flipping_ however the loop ends, including
    // a sprite lookup that throws. Without this a failed loop would block later starts for the
    // same sprite.
    struct Running {
        std::vector<std::string>& list;
        std::string key;
        ~Running() { list.erase(std::find(list.begin(), list.end(), key)); }
    } running{flipping_, sprite_names.front()};
    // The flag is read only at the end of a cycle, so sprites finish unmirrored: set at 0.1 s, it
    // still lets them flip at 0.2 s and return at 0.4 s before the loop ends. A flag set and
    // cleared again within one cycle goes unnoticed. The pointer must stay valid as long as the
    // loop runs.
    for (;;) {
        co_await eng::wait(0.2);
        for (auto& n : sprite_names) sprite(n).flip_x = true;
        co_await eng::wait(0.2);
        for (auto& n : sprite_names) sprite(n).flip_x = false;
        if (*stop) break;
    }
}

const StirCheckpoint* checkpoint_at(std::span<const StirCheckpoint> checkpoints, int a) {
    for (const StirCheckpoint& c : checkpoints)
        if (c.a == a) return &c;
    return nullptr;
}

void run_checkpoint(const StirCheckpoint& c, float mask_y, float mask_time) {
    for (auto [name, a] : c.fades) CraftScene::fade(name, a, 0.3f);
    CraftScene::move("DepthMask", c.mask_x, mask_y, mask_time);
}

bool SwipeReader::poll() {
    auto& in = eng::world().input();
    if (in.button_down(0)) firstPressPos = in.mouse_position();
    if (!in.button_up(0)) return false;
    secondPressPos = in.mouse_position();
    eng::Vec2 d = secondPressPos - firstPressPos;
    float len = d.length();
    // A release at the press point gives a zero direction, which is neither left nor right. A
    // swipe of (40, 10) becomes about (0.97, 0.24) and reads as right, while (30, 40) becomes
    // (0.6, 0.8) and is too steep for either.
    currentSwipe = len > 0.00001f ? d * (1.f / len) : eng::Vec2{0, 0};
    return true;
}

namespace {
const auto reg = eng::register_type<CraftScene>("CraftScene").method("Next_btn", &CraftScene::Next_btn);
}
