/*
 * Tests two users of the scratch card: a painting sequence that passes from shape to shape, and
 * spa props dragged over a face. In the painting tests the held pointer runs the current brush
 * along its path, and OnComplete hands over to the next shape after a wait during which input is
 * ignored. In the spa tests the props listen to one card, whose progress is 1 when cleared and 0
 * when whole, and a report of 0 retires the brush prop. Both fixtures take one step after
 * building, so the components have started before a test acts.
 */
#include "game/shell/Scratch.h"

#include "engine/sprites.h"
#include "tests/shell/components_fixture.h"

using namespace eng;

namespace {

// Shapes in a row: a brush with a path, a dotted outline and a card holder with its card as a child.
class BrushDrawTest : public ComponentsTest {
protected:
    // Points into the current world and is set again by each build(), so a pointer kept from an
    // earlier scene must not be used.
    BrushDraw* draw = nullptr;
    void build(std::vector<BrushType> types, float move_speed = 60) {
        sprites().add({"card", {2, 2}});
        world().load_scene_built("paint", [&](World& w) {
            auto& mgr = w.create("manager");
            draw = &mgr.add<BrushDraw>();
            draw->types = types;
            draw->moveSpeed = move_speed;
            for (std::size_t i = 0; i < types.size(); ++i) {
                std::string n = std::to_string(i);
                auto& b = w.create("brush" + n);
                // Brush i starts at (i, -1) and its path leads up to (i, 1), so progress shows in
                // y and each brush has a start of its own.
                b.set_position({float(i), -1, 0});
                auto& path = b.add<TweenPath>();
                path.points = {{float(i), 1, 0}};
                // The path starts switched off, so movement shows that BrushDraw has enabled it.
                path.set_enabled(false);
                b.set_active(i == 0);
                auto& outline = w.create("outline" + n);
                auto& r = outline.add<SpriteRenderer>();
                // Transparent and inactive to begin with, so both the showing and the fade of an
                // outline can be seen.
                r.color = Color::white(0);
                outline.set_active(false);
                auto& holder = w.create("holder" + n);
                auto& card = w.create("card" + n, &holder);
                card.add<SpriteRenderer>().sprite = "card";
                // Input is off on every card at first, and BrushDraw must enable it on the card
                // whose turn it is.
                card.add<ScratchCard>().input_enabled = false;
                // These three lists and types belong together by index: entry i of each describes
                // shape i, so all must have the same length and order.
                draw->brushes.push_back(b.ref());
                draw->scratchCardManager.push_back(holder.ref());
                draw->dottedSprites.push_back(r.ref<SpriteRenderer>());
            }
        });
        world().step();
    }
    // Walks over all objects because the tests also ask for inactive brushes and outlines. The
    // first match is returned, and the name has to exist.
    static GameObject& obj(const std::string& n) {
        GameObject* found = nullptr;
        world().for_each([&](GameObject& o) {
            if (!found && o.name() == n) found = &o;
        });
        return *found;
    }
    static bool card_input(int i) { return obj("card" + std::to_string(i)).get<ScratchCard>()->input_enabled; }
    static bool path_on(int i) { return obj("brush" + std::to_string(i)).get<TweenPath>()->enabled(); }
    static float outline_alpha(int i) { return obj("outline" + std::to_string(i)).get<SpriteRenderer>()->color.a; }
    // Presses away from the shapes, since holding the pointer anywhere is enough to run the brush.
    // The step lets the change take effect before the caller checks it.
    static void hold(bool down) {
        if (down) world().input().press_world({5, 5});
        else world().input().release();
        world().step();
    }
};

TEST_F(BrushDrawTest, TheFirstShapeIsPreparedAndItsBrushRunsWhileHeld) {
    build({BrushType::Draw, BrushType::Draw});
    EXPECT_EQ(draw->maxBrushes, 2);
    EXPECT_TRUE(obj("brush0").active_self());
    EXPECT_TRUE(obj("outline0").active_self());
    EXPECT_EQ(outline_alpha(0), 1.f);
    EXPECT_TRUE(card_input(0));
    EXPECT_FALSE(card_input(1));
    EXPECT_EQ(draw->startPositions[1], (Vec3{1, -1, 0}));

    hold(true);
    EXPECT_TRUE(path_on(0));
    world().run_for(0.5);
    float y = obj("brush0").position().y;
    EXPECT_GT(y, -1.f);
    hold(false);
    EXPECT_FALSE(path_on(0));
    world().run_for(0.5);
    EXPECT_FLOAT_EQ(obj("brush0").position().y, y) << "stops when the pointer is up";
}

TEST_F(BrushDrawTest, FinishingAShapeHandsOverToTheNextAfterItsGlide) {
    struct Case {
        const char* name;
        std::vector<BrushType> types;
        // The two flags follow the type of each shape: a finished Draw shape hides its outline and
        // a finished Color shape keeps it, while the next outline appears for Draw and stays
        // hidden for Color.
        bool done_outline_hidden, next_outline_shown;
    } cases[] = {
        {"draw to draw", {BrushType::Draw, BrushType::Draw}, true, true},
        {"draw to colour", {BrushType::Draw, BrushType::Color}, true, false},
        {"colour to draw", {BrushType::Color, BrushType::Draw}, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(c.types);
        hold(true);
        world().run_for(0.5);
        hold(false);
        // The next brush appears where this one stopped and not at its own start, so the place is
        // noted before the handover.
        Vec3 finished_at = obj("brush0").position();
        // Called directly, so the shape ends at a chosen moment without its card having to be
        // painted.
        draw->OnComplete();
        EXPECT_TRUE(draw->isCompleted);
        EXPECT_EQ(draw->brushCounter, 1);
        EXPECT_EQ(obj("brush1").position(), finished_at);
        EXPECT_FALSE(obj("brush0").active_self());
        EXPECT_TRUE(obj("brush1").active_self());
        EXPECT_FALSE(card_input(0));
        EXPECT_EQ(obj("outline0").active_self(), !c.done_outline_hidden);
        EXPECT_EQ(obj("outline1").active_self(), c.next_outline_shown);

        // At 1.9 seconds the handover is still running, so a press must do nothing. Two frames for
        // the press and release and another 0.2 seconds bring it to about 2.13, by which time it
        // has ended.
        world().run_for(1.9);
        hold(true);
        EXPECT_FALSE(path_on(1)) << "the pointer is ignored during the wait and glide";
        EXPECT_FALSE(card_input(1));
        hold(false);
        world().run_for(0.2);
        EXPECT_FALSE(draw->isCompleted);
        EXPECT_TRUE(card_input(1));
        EXPECT_EQ(obj("brush1").position(), (Vec3{1, -1, 0})) << "glided back to its own start";
        if (c.next_outline_shown) {
            // The alpha ends somewhat past 1, so a comparison with exactly 1 would fail here.
            EXPECT_GT(outline_alpha(1), 1.f) << "faded in by the frame time";
        } else {
            EXPECT_EQ(outline_alpha(1), 0.f);
        }
        hold(true);
        EXPECT_TRUE(path_on(1));
        hold(false);
    }
}

TEST_F(BrushDrawTest, AfterTheLastShapeNothingResponds) {
    build({BrushType::Color});
    draw->OnComplete();
    // With a single shape there is no next one to prepare, so the flag stays set and keeps the
    // pointer ignored. The three seconds below outlast the wait that a handover would take.
    EXPECT_TRUE(draw->isCompleted);
    world().run_for(3);
    hold(true);
    world().run_for(0.5);
    EXPECT_FALSE(path_on(0));
    EXPECT_TRUE(draw->isCompleted);
    EXPECT_EQ(error_count(), 0u);
}

class SpaDragTest : public ComponentsTest {
protected:
    ScratchCard* card = nullptr;
    void SetUp() override {
        ComponentsTest::SetUp();
        sprites().add({"face", {2, 2}});
        world().load_scene_built("spa", [&](World& w) {
            auto& face = w.create("face");
            face.add<SpriteRenderer>().sprite = "face";
            card = &face.add<ScratchCard>();
            card->cols = card->rows = 4;
            card->brush_radius = 0.1f;
            w.create("CleaningSound").add<AudioSource>().loop = true;
            w.create("BrushSound").add<AudioSource>().loop = true;
            // The props stand at x 3, 1.5 and 0, all at y -3, below the face and far enough apart
            // to be picked up one at a time.
            float x = 3;
            for (const char* name : {"Cleanser", "Brush", "Sponge"}) {
                auto& prop = w.create(name);
                prop.set_position({x, -3, 0});
                x -= 1.5f;
                prop.add<SpriteRenderer>().sprite = "prop";
                // All three listen to the same card, so a single report reaches each of them and
                // only the brush may react by retiring.
                prop.add<Spa_Drag>().listener = card->ref<ScratchCard>();
            }
        });
        world().step();
    }
    static bool playing(const char* n) { return world().find(n).get<AudioSource>()->is_playing(); }
};

TEST_F(SpaDragTest, PropsFollowThePointerWithTheirSoundAndSpringBack) {
    struct Case {
        const char* prop;
        const char* sound;  // nullptr: drags silently
    } cases[] = {{"Cleanser", "CleaningSound"}, {"Brush", "BrushSound"}, {"Sponge", nullptr}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.prop);
        Vec3 home = world().find(c.prop).position();
        // Grabs the prop 0.2 to the right of its centre. That gap is kept, so moving the pointer
        // to x 0.2 puts the prop at x 0.
        world().input().press_world({home.x + 0.2f, home.y});
        world().step();
        if (c.sound) {
            EXPECT_TRUE(playing(c.sound));
        }
        EXPECT_FALSE(playing("CleaningSound") && playing("BrushSound"));
        world().input().move_world({0.2f, 0.5f});
        world().step();
        Vec3 p = world().find(c.prop).position();
        EXPECT_NEAR(p.x, 0, 1e-5);
        EXPECT_NEAR(p.y, 0.5f, 1e-5);
        world().input().release();
        world().step();
        // One frame after the release the prop is back at exactly its starting place, so the next
        // case begins from an undisturbed scene.
        EXPECT_EQ(world().find(c.prop).position(), home);
        if (c.sound) {
            EXPECT_FALSE(playing(c.sound));
        }
    }
    EXPECT_FALSE(world().platform().multi_touch);
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(SpaDragTest, OnlyAProgressOfExactlyZeroRetiresTheBrush) {
    auto& brush = world().find("Brush");
    // A value just above zero must not count as finished, so the component is still there after a
    // step.
    brush.get<Spa_Drag>()->Complete(0.0001f);
    world().step();
    EXPECT_NE(brush.get<Spa_Drag>(), nullptr);
    // Started by hand, because no drag is under way here and the test needs to see retirement stop
    // the sound.
    world().find("BrushSound").get<AudioSource>()->play();
    // Emptying the card first gives fill() a real change to make, from progress 1 to 0.
    card->clear();
    card->fill();  // reports 0 to every listening prop
    world().step();
    EXPECT_EQ(brush.get<Spa_Drag>(), nullptr);
    EXPECT_EQ(brush.get<BoxCollider>(), nullptr);
    // The cleanser heard the same report and keeps its component, so retirement depends on the
    // prop and not on the report alone.
    EXPECT_NE(world().find("Cleanser").get<Spa_Drag>(), nullptr);
    EXPECT_EQ(card->progress(), 1.f) << "cleared at once";
    EXPECT_FALSE(playing("BrushSound"));
    Vec3 home = brush.position();
    world().input().press_world(home.xy());
    world().step();
    world().input().move_world({0, 0});
    world().step();
    EXPECT_EQ(brush.position(), home) << "a retired brush no longer drags";
    EXPECT_EQ(error_count(), 0u);
}

TEST_F(SpaDragTest, RestoringTheWholeCardWithThePointerRetiresTheBrush) {
    // In this mode the pointer puts the surface back instead of removing it, so the card has to be
    // cleared first to leave something to restore.
    card->mode = ScratchMode::Restore;
    card->clear();
    // The corners of the 2 by 2 face are about 1.41 from its centre, so with a radius of 3 one
    // touch at the centre covers the whole card.
    card->brush_radius = 3;
    world().step();
    // A cleared card stands at progress 1, which must not retire the brush before the drag begins.
    ASSERT_NE(world().find("Brush").get<Spa_Drag>(), nullptr);
    Vec3 home = world().find("Brush").position();
    world().input().press_world(home.xy());
    world().step();
    world().input().move_world({0, 0});
    world().step();
    EXPECT_EQ(world().find("Brush").get<Spa_Drag>(), nullptr);
    // Restoring brought the progress to 0, and retiring the brush then cleared the card again,
    // hence 1 at the end.
    EXPECT_EQ(card->progress(), 1.f);
}

}  // namespace
