/*
 * Checks the main menu's intro, its Play button and its outgoing links. Timing tests use a menu
 * built in code, where the number of cake decorations and a left-out prop can be chosen, while the
 * end positions and the buttons are checked on the real scene. The intro is observed through
 * traced sound and particle events, whose times shift with the number of decorations. Links are
 * read from traced url events.
 */
#include "engine/components.h"
#include "game/shell/Links.h"
#include "game/shell/MainMenu.h"
#include "tests/shell/shell_fixture.h"

using eng::GameObject;
using eng::world;

namespace {

class MainMenuTest : public ShellTest {
protected:
    // The menu's props in code, the cake with `decorations` children; `skip` names one object left out.
    static void build_menu(int decorations, const std::string& skip = {}) {
        world().load_scene_built("menu", [&](eng::World& w) {
            // Yields null for the skipped name. Comparing with a std::string compares the text,
            // not the pointers.
            auto make = [&](const char* n) -> GameObject* { return n == skip ? nullptr : &w.create(n); };
            GameObject* cake = make("Cake");
            // A skipped cake has no parent to offer, so the decorations are then left out too.
            for (int i = 0; cake && i < decorations; ++i)
                w.create("deco" + std::to_string(i), cake).set_local_scale({0, 0, 1});
            GameObject* doll = make("Doll");
            GameObject* glass = make("Glass");
            GameObject* bag = make("Bag");
            GameObject* polish = make("Polish");
            GameObject* kit = make("SmallKit");
            GameObject* title = make("Title");
            // The confetti and the entry sound are not handed to the menu as references, unlike
            // the props below, so their object names matter.
            if (GameObject* c = make("ConfettiExplosionRainbow (1)")) c->add<eng::ParticleSystem>();
            if (GameObject* e = make("Entry")) e->add<eng::AudioSource>().clip = "entry";
            auto& m = w.create("MainMenu").add<MainMenu>();
            // A skipped prop leaves its reference unset, which is the state the test of a missing
            // prop needs.
            auto set = [](eng::Ref<GameObject>& f, GameObject* o) {
                if (o) f = o->ref();
            };
            set(m.Cake, cake), set(m.Doll, doll), set(m.Glass, glass), set(m.Bag, bag);
            set(m.Polish, polish), set(m.SmallKit, kit), set(m.Title, title);
        });
    }
    static std::vector<double> times_of(const std::vector<eng::TraceEvent>& evs) {
        std::vector<double> out;
        for (auto& e : evs) out.push_back(e.t);
        return out;
    }
    // The sizes are asserted first so that the loop cannot index past the end of want. A failed
    // assertion leaves this helper only, and the calling test goes on.
    static void expect_times(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "#" << i;
    }
};

}  // namespace

TEST_F(MainMenuTest, IntroTimelineDependsOnTheCakeDecorations) {
    struct Case {
        const char* name;
        int n;
    };
    for (const Case& c :
         {Case{"three decorations", 3}, Case{"a cake without children", 0}, Case{"one decoration", 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        build_menu(c.n);
        run_until(4.0);
        // Each decoration delays the later steps by 0.15 seconds. With three, k is 0.45, so the
        // sounds come at 0.15, 0.45, 0.9 and 1.5 and the confetti at 2.35. With none, the second
        // and third sounds fall together at 0.45.
        const double k = 0.15 * c.n;
        expect_times(times_of(of("sound", "object", "Entry")), {0.15, 0.45, 0.45 + k, 1.05 + k});
        expect_times(times_of(of("particles", "object", "ConfettiExplosionRainbow (1)")), {1.9 + k});
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(MainMenuTest, GlassFollowsTheDollAtOnceWithoutDecorations) {
    build_menu(0);
    // The glass is still at rest at 0.3 seconds and has moved one frame later, since no
    // decorations stand between the doll's step and its own.
    run_until(0.3);
    EXPECT_FLOAT_EQ(world().find("Glass").local_position().x, 0.f);
    frames(1);
    // The glass's move began in the frame the doll's did.
    EXPECT_NE(world().find("Glass").local_position().x, 0.f);
}

TEST_F(MainMenuTest, SceneIntroEndsWithEveryPropInPlace) {
    world().load_scene("ZEF_MainMenu");
    run_until(5.0);
    auto pos = [](const char* n) { return world().find(n).local_position(); };
    EXPECT_FLOAT_EQ(pos("Cake").x, 1.22f);
    EXPECT_FLOAT_EQ(pos("Doll").x, 2.13f);
    EXPECT_FLOAT_EQ(pos("Glass").x, -2.45f);
    EXPECT_FLOAT_EQ(pos("Bag").y, -3.07f);
    EXPECT_FLOAT_EQ(pos("Title").x, -0.32f);
    EXPECT_FLOAT_EQ(pos("Title").y, 3.34f);
    GameObject& cake = world().find("Cake");
    // Without this the loop over the decorations could pass by checking nothing.
    ASSERT_GT(cake.child_count(), 0u);
    for (std::size_t i = 0; i < cake.child_count(); ++i) EXPECT_FLOAT_EQ(cake.child(i).local_scale().x, 1.f);
    EXPECT_FLOAT_EQ(world().find("Polish").local_scale().x, 1.f);
    EXPECT_FLOAT_EQ(world().find("SmallKit").local_scale().y, 1.f);
    EXPECT_EQ(of("particles", "object", "ConfettiExplosionRainbow (1)").size(), 1u);
    EXPECT_TRUE(errors().empty());
}

// The title's step comes after the fourth sound and before the confetti. With two decorations that
// sound plays at 1.35 seconds and the confetti would follow at 2.2, so running to 4.0 covers both.
TEST_F(MainMenuTest, MissingPropStopsTheIntroAtThatStep) {
    build_menu(2, "Title");
    run_until(4.0);
    EXPECT_EQ(of("sound", "object", "Entry").size(), 4u);
    EXPECT_TRUE(of("particles").empty());
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(MainMenuTest, PlayDuringTheIntroLeavesThroughTheLoader) {
    world().load_scene("ZEF_MainMenu");
    // At this time the intro is still under way, as its confetti is not due before 1.9 seconds.
    run_until(0.5);
    click("Play");
    EXPECT_EQ(world().scene_name(), "ZEF_Loading");
    EXPECT_EQ(GameManager::Instance().Level_name, "selection");
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirAddresses) {
    world().platform().app_id = "com.example.cosmetics";
    struct Case {
        const char* button;
        std::string url;
    };
    const Case cases[] = {
        {"rate", std::string(links::kStoreListingPrefix) + "com.example.cosmetics"},
        {"Privacy", links::kPrivacyPolicy},
        {"More_Game", links::kDeveloperPage},
    };
    world().load_scene("ZEF_MainMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Clearing the trace leaves each case with its own url event alone, so exactly one can be
        // expected.
        eng::trace().clear();
        click(c.button);
        auto urls = of("url");
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0].data["url"], c.url);
    }
    // Opening an address leaves the menu scene in place.
    EXPECT_EQ(world().scene_name(), "ZEF_MainMenu");
}

TEST_F(MainMenuTest, RateLinkEndsInTheRunningAppsIdentifier) {
    // Two different identifiers show that the link is put together from the platform's current
    // value and not from a fixed one.
    for (const char* id : {"com.sweetkit.cosmetickit", "org.other.build"}) {
        SCOPED_TRACE(id);
        SetUp();
        world().platform().app_id = id;
        // This menu has neither props nor buttons, so rate() is called directly and must work
        // without them.
        world().load_scene_built("menu", [](eng::World& w) { w.create("MainMenu").add<MainMenu>(); });
        world().find_object_of_type<MainMenu>()->rate();
        std::string url = of("url").back().data["url"];
        EXPECT_TRUE(url.ends_with(id)) << url;
    }
}

TEST_F(MainMenuTest, MoreGamesComponentOpensTheDeveloperPage) {
    world().load_scene_built("any", [](eng::World& w) { w.create("More").add<More_game_Script>(); });
    world().find_object_of_type<More_game_Script>()->More_Game();
    EXPECT_EQ(of("url").back().data["url"], links::kDeveloperPage);
}
