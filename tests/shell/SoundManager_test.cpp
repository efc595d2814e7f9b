/*
 * Builds small scenes in code around the effects player, the music switcher and the settings
 * applier, then checks them by the trace records they leave and by the state of their audio
 * sources. Switch values go into the store before the scene is loaded, because the components take
 * their on or off answer from there. The effects player and the switcher are then reached through
 * their static instance pointers, as other game code would do, while the applier is looked up by
 * type and run by hand. Store, world and instance pointers are shared by the whole process, so a
 * test that loops over cases calls SetUp again for each one.
 */
#include <optional>

#include "engine/components.h"
#include "engine/registry.h"
#include "game/shell/BgSoundScript.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SoundsOnOff_Script.h"
#include "tests/shell/shell_fixture.h"

using eng::AudioSource;
using eng::GameObject;
using eng::world;

namespace {

// An absent value means that its key is never written, which keeps "nothing stored" distinct from
// a stored 0.
struct Stored {
    std::optional<std::string> state;  // "SoundState" / "MusicState"
    std::optional<int> number;         // "Sound" / "Music"
};

// The keys are parameters so that one table of cases serves both the sound pair and the music
// pair. A value missing from the case leaves its key untouched, so the store must hold nothing
// from the case before.
void store_switch(const Stored& s, const char* state_key, const char* int_key) {
    if (s.state) eng::store().set_string(state_key, *s.state);
    if (s.number) eng::store().set_int(int_key, *s.number);
}

// The switch combinations and what the effects player and music switcher make of them.
struct SwitchCase {
    const char* name;
    Stored stored;
    // The answer expected from both services, since each row is run once with the sound keys and
    // once with the music keys.
    bool on;
};
// An exact "on" or "off" text wins over the integer. Any other text is passed over, and then 0
// means off while another number, or no number, means on. So "maybe" with 0 ends as off, but "on"
// with 0 ends as on.
const SwitchCase kSwitchCases[] = {
    {"nothing stored reads as on", {}, true},
    {"integer 1", {std::nullopt, 1}, true},
    {"integer 0", {std::nullopt, 0}, false},
    {"any other integer is on", {std::nullopt, 7}, true},
    // After a settings screen turned the switch off it holds "off" and 1: the text decides.
    {"off text over integer 1", {"off", 1}, false},
    {"on text over integer 0", {"on", 0}, true},
    {"off text alone", {"off", std::nullopt}, false},
    {"unknown text leaves the integer to decide", {"maybe", 0}, false},
    {"empty text leaves the integer to decide", {"", 1}, true},
};

class SoundServicesTest : public ShellTest {
protected:
    // An effects player with its two channels on child objects "Fx" and "FxLoop".
    static SoundManager& make_player(const std::string& name = "SoundManager") {
        // Sound records carry the name of the object that played, so the two child names are what
        // lets a test tell the channels apart.
        GameObject& o = world().create(name);
        auto& fx = world().create("Fx", &o).add<AudioSource>();
        auto& loop = world().create("FxLoop", &o).add<AudioSource>();
        loop.length = 5.f;
        // The sources and clip names are filled in after the component is added, so this has to be
        // finished before anyone calls Play or PlayLoop.
        auto& sm = o.add<SoundManager>();
        sm.source = fx.ref<AudioSource>();
        sm.sourceForLoop = loop.ref<AudioSource>();
        sm.playBtn = "play_btn";
        sm.whiskSound = "whisk";
        return sm;
    }
    // A music switcher whose BGSound has children "Loading", "Gameplay" and "Vs", each with a looping source.
    static BgSoundScript& make_switcher(const std::string& name = "BgSound", bool children_active = false) {
        GameObject& o = world().create(name);
        GameObject& bg = world().create("BGSound", &o);
        // The order of creation fixes the child indices: 0 is Loading, 1 is Gameplay and 2 is Vs.
        // The expected vectors in the tests depend on it.
        for (const char* n : {"Loading", "Gameplay", "Vs"}) {
            GameObject& c = world().create(n, &bg);
            auto& a = c.add<AudioSource>();
            // Gives "Gameplay_music" for the child "Gameplay", the form in which the tests look up
            // sound records.
            a.clip = std::string(n) + "_music";
            a.loop = true;
            // Children that start active let a test prove that a choice switches the other two
            // off, not merely that it switches one on.
            c.set_active(children_active);
        }
        auto& s = o.add<BgSoundScript>();
        s.BGSound = bg.ref();
        return s;
    }
    // Result i belongs to child i of BGSound, so {false, true, false} means that only Gameplay is
    // active. Needs all three children to be present.
    static std::vector<bool> active_children(BgSoundScript& s) {
        std::vector<bool> out;
        for (std::size_t i = 0; i < 3; ++i) out.push_back(s.BGSound->child(i).active_self());
        return out;
    }
};

}  // namespace

TEST_F(SoundServicesTest, EffectsGateFollowsTheStoredSwitch) {
    for (const auto& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once for the whole test body. Calling it again here stops the
        // stored values, records and player of one case from leaking into the next.
        SetUp();
        // Has to come before the scene load, since the player reads its switch when it wakes.
        store_switch(c.stored, "SoundState", "Sound");
        SoundManager* sm = nullptr;
        world().load_scene_built("fixture", [&](eng::World&) { sm = &make_player(); });
        ASSERT_EQ(SoundManager::Instance.get(), sm);
        EXPECT_EQ(sm->CanPlaySound, c.on);
        SoundManager::Instance->Play(SoundManager::Instance->playBtn);
        SoundManager::Instance->PlayLoop(SoundManager::Instance->whiskSound);
        // A refused sound leaves no record at all, so the count alone shows whether the gate was
        // open for each channel.
        EXPECT_EQ(of("sound", "clip", "play_btn").size(), c.on ? 1u : 0u);
        EXPECT_EQ(of("sound", "clip", "whisk").size(), c.on ? 1u : 0u);
    }
}

TEST_F(SoundServicesTest, EffectsPlayOnTheirChannels) {
    world().load_scene_built("fixture", [&](eng::World&) { make_player(); });
    SoundManager& sm = *SoundManager::Instance;
    sm.Play("hit", 0.4f);
    auto shots = of("sound", "clip", "hit");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].data["object"], "Fx");
    EXPECT_FLOAT_EQ(shots[0].data["volume"].get<float>(), 0.4f);
    sm.PlayLoop("whisk");
    EXPECT_EQ(of("sound", "clip", "whisk")[0].data["object"], "FxLoop");
    // The loop channel plays its clip once, not endlessly.
    EXPECT_FALSE(sm.sourceForLoop->loop);
    EXPECT_TRUE(sm.sourceForLoop->is_playing());
}

// The switch gates only the start of a sound. A loop that began while sound was on must still be
// stoppable after it goes off, otherwise it would play on to its end.
TEST_F(SoundServicesTest, StopLoopCutsTheSecondChannelEvenWhenSoundIsOff) {
    world().load_scene_built("fixture", [&](eng::World&) { make_player(); });
    SoundManager& sm = *SoundManager::Instance;
    sm.PlayLoop("whisk");
    // Sets the gate on the live player directly, so the later refusal of "oven" comes from this
    // field and not from the store.
    sm.CanPlaySound = false;
    sm.PlayLoop("oven");
    EXPECT_TRUE(of("sound", "clip", "oven").empty());
    sm.StopLoop();
    EXPECT_FALSE(sm.sourceForLoop->is_playing());
    // Exactly one stop record: the refused PlayLoop did not cut the running "whisk", only StopLoop
    // did.
    EXPECT_EQ(of("sound_stop", "object", "FxLoop").size(), 1u);
}

TEST_F(SoundServicesTest, NewestEffectsPlayerServesAndTheOlderObjectStays) {
    world().load_scene_built("first", [&](eng::World&) { make_player("Player1"); });
    // Kept only to compare addresses. The component behind it is gone after the second load, so it
    // must not be dereferenced.
    SoundManager* first = SoundManager::Instance.get();
    // Changed between the two loads, so a false CanPlaySound on the second player can only come
    // from its own reading of the store.
    eng::store().set_int("Sound", 0);
    world().load_scene_built("second", [&](eng::World&) { make_player("Player2"); });
    frames(1);
    ASSERT_TRUE(SoundManager::Instance);
    EXPECT_NE(SoundManager::Instance.get(), first);
    EXPECT_EQ(SoundManager::Instance->object().name(), "Player2");
    // The newer copy read the switch as it woke.
    EXPECT_FALSE(SoundManager::Instance->CanPlaySound);
    GameObject* old = world().find_or_null("Player1");
    ASSERT_NE(old, nullptr);
    // Only the SoundManager component leaves the older object. The object itself and its "Fx"
    // child with the audio source remain.
    EXPECT_EQ(old->get<SoundManager>(), nullptr);
    EXPECT_NE(old->find_child("Fx")->get<AudioSource>(), nullptr);
    EXPECT_TRUE(errors().empty());
}

TEST_F(SoundServicesTest, CallsBeforeAnyPlayerWokeEndTheHandler) {
    // An empty scene, so no player has set Instance. This also needs an Instance that is not left
    // over from another test.
    world().load_scene_built("fixture", [&](eng::World&) {});
    // The call through the empty Instance ends the handler early: guarded returns false and
    // exactly one error is logged, while the test itself carries on.
    bool reached = world().guarded("caller", [] { SoundManager::Instance->Play("x"); });
    EXPECT_FALSE(reached);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(SoundServicesTest, MusicChoiceFollowsTheStoredSwitch) {
    for (const auto& c : kSwitchCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        store_switch(c.stored, "MusicState", "Music");
        world().load_scene_built("fixture", [&](eng::World&) { make_switcher(); });
        BgSoundScript& s = *BgSoundScript::instance;
        s.GamePlaySound();
        // The choice is recorded in the flags even when music is off. Only the activation of the
        // child and its sound record depend on the switch.
        EXPECT_TRUE(s.isPlayingGameplay);
        EXPECT_FALSE(s.isPlayingLoading || s.isPlayingVsScene);
        EXPECT_EQ(active_children(s), (std::vector<bool>{false, c.on, false}));
        EXPECT_EQ(of("sound", "clip", "Gameplay_music").size(), c.on ? 1u : 0u);
    }
}

TEST_F(SoundServicesTest, EachChoiceLeavesOnlyItsMusicOn) {
    // Starts with all three children active, so the first choice already has two others to turn
    // off.
    world().load_scene_built("fixture", [&](eng::World&) { make_switcher("BgSound", true); });
    BgSoundScript& s = *BgSoundScript::instance;
    struct Step {
        // A pointer to member function, which lets one loop run the three choices on the same
        // switcher, each starting from the state the last one left.
        void (BgSoundScript::*choice)();
        std::vector<bool> active;
    };
    const Step steps[] = {{&BgSoundScript::LoadingSound, {true, false, false}},
                          {&BgSoundScript::VSSceneSound, {false, false, true}},
                          {&BgSoundScript::GamePlaySound, {false, true, false}}};
    for (auto& st : steps) {
        (s.*st.choice)();
        EXPECT_EQ(active_children(s), st.active);
        // Adding the three flags as integers catches both failures: 0 would mean that the choice
        // was lost, 2 or 3 that an older one was not cleared.
        EXPECT_EQ(int(s.isPlayingLoading) + int(s.isPlayingGameplay) + int(s.isPlayingVsScene), 1);
    }
    // StopMusic turns the children off without forgetting the choice. PlayMusic therefore brings
    // back Gameplay, the last of the steps above.
    s.StopMusic();
    EXPECT_EQ(active_children(s), (std::vector<bool>{false, false, false}));
    s.PlayMusic();
    EXPECT_EQ(active_children(s), (std::vector<bool>{false, true, false}));
}

TEST_F(SoundServicesTest, ChoiceWithMusicOffIsRememberedForPlayMusic) {
    eng::store().set_int("Music", 0);
    world().load_scene_built("fixture", [&](eng::World&) { make_switcher(); });
    BgSoundScript& s = *BgSoundScript::instance;
    s.LoadingSound();
    EXPECT_EQ(active_children(s), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(s.isPlayingLoading);
    // The test leaves the stored switch at 0, so it is this call, and not a fresh reading of "on",
    // that starts the remembered Loading music.
    s.PlayMusic();
    EXPECT_EQ(active_children(s), (std::vector<bool>{true, false, false}));
    // One record in total shows that LoadingSound had started nothing while music was off.
    EXPECT_EQ(of("sound", "clip", "Loading_music").size(), 1u);
}

TEST_F(SoundServicesTest, SecondMusicSwitcherRemovesItselfAndTheFirstMusicGoesOn) {
    world().load_scene_built("menu", [&](eng::World&) { make_switcher(); });
    BgSoundScript* first = BgSoundScript::instance.get();
    first->LoadingSound();
    // Uses the same object name as the first switcher, so a surviving duplicate would raise the
    // count below to 2.
    world().load_scene_built("menu", [&](eng::World&) { make_switcher(); });
    frames(2);
    EXPECT_EQ(BgSoundScript::instance.get(), first);
    int copies = 0;
    world().for_each([&](GameObject& o) { copies += o.name() == "BgSound" ? 1 : 0; });
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(first->BGSound->child(0).require<AudioSource>().is_playing());
    // The scene change must not interrupt the music: no stop record of any source is allowed.
    EXPECT_TRUE(of("sound_stop").empty());
    EXPECT_TRUE(errors().empty());
}

// The switcher destroyed in the frame a new one wakes no longer counts: the new one stays and is the one.
TEST_F(SoundServicesTest, ASwitcherOnItsWayOutDoesNotCountAtTheNextOnesWake) {
    // Runs its function on a single update. The exchange empties f before the call, so later
    // frames find nothing to run, and an update before f is assigned does nothing.
    struct Once : eng::Component {
        std::function<void()> f;
        void update() override {
            if (f) std::exchange(f, nullptr)();
        }
    };
    world().load_scene_built("menu", [&](eng::World&) { make_switcher(); });
    BgSoundScript* first = BgSoundScript::instance.get();
    BgSoundScript* second = nullptr;
    world().create("swap").add<Once>().f = [&] {
        // The old switcher is destroyed before the new one is made, within one update. In the
        // reverse order the new one would wake beside a valid first copy and remove itself.
        world().destroy(first->object());
        second = &make_switcher("BgSound2");
    };
    frames(2);
    // Also proves that the swap ran at all, as second is assigned only inside that function.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BgSoundScript::instance.get(), second);
    EXPECT_NE(world().find_or_null("BgSound2"), nullptr);
    EXPECT_EQ(world().find_or_null("BgSound"), nullptr);
    EXPECT_TRUE(errors().empty());
}

namespace {
// A scene with an effect source "Click" and optional music sources.
void build_applier_scene(std::initializer_list<const char*> music) {
    world().load_scene_built("fixture", [&](eng::World& w) {
        w.create("Click").add<AudioSource>().clip = "click";
        for (const char* m : music) {
            auto& a = w.create(m).add<AudioSource>();
            a.clip = std::string(m) + "_clip";
            a.loop = true;
            // The music is already running before the applier is called, so a stop caused by "off"
            // can be seen.
            a.play();
        }
        w.create("Settings").add<SoundsOnOff_Script>();
    });
}
}  // namespace

TEST_F(SoundServicesTest, SoundOffPausesEverySourceButTheMusic) {
    eng::store().set_string("SoundState", "off");
    build_applier_scene({"BG_Sound1"});
    world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
    EXPECT_TRUE(world().listener_paused());
    // Played again after the pause, because the records to be checked must come from sources
    // started under a paused listener. back() picks this newest record over the one made while the
    // scene was built.
    world().find("Click").require<AudioSource>().play();
    world().find("BG_Sound1").require<AudioSource>().play();
    EXPECT_EQ(of("sound", "clip", "click").back().data.value("muted", false), true);
    // An audible sound has no "muted" key at all, so the test looks for the key's absence and not
    // for false.
    EXPECT_FALSE(of("sound", "clip", "BG_Sound1_clip").back().data.contains("muted"));

    eng::store().set_string("SoundState", "on");
    world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
    EXPECT_FALSE(world().listener_paused());
}

TEST_F(SoundServicesTest, MusicOffStopsTheMusicWithTheListenerUnpaused) {
    // With sound on the listener is not paused, so silence in the music can only come from the
    // music switch.
    eng::store().set_string("SoundState", "on");
    eng::store().set_string("MusicState", "off");
    build_applier_scene({"BG_Sound1"});
    world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
    EXPECT_FALSE(world().listener_paused());
    EXPECT_FALSE(world().find("BG_Sound1").require<AudioSource>().is_playing());

    eng::store().set_string("MusicState", "on");
    // The same component reads the store again on each call, and "on" restarts a source that an
    // earlier call had stopped.
    world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
    EXPECT_TRUE(world().find("BG_Sound1").require<AudioSource>().is_playing());
}

// Only one source is treated as the music. BG_Sound1 wins even when it is created second, and
// BG_Sound2 is used only when the first is absent.
TEST_F(SoundServicesTest, ApplierFallsBackToTheSecondMusicAndSkipsMissingMusic) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> music;
        const char* serving;  // nullptr: no music in the scene
    };
    const Case cases[] = {{"first music wins", {"BG_Sound2", "BG_Sound1"}, "BG_Sound1"},
                          {"second music serves alone", {"BG_Sound2"}, "BG_Sound2"},
                          {"no music at all", {}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        eng::store().set_string("SoundState", "off");
        eng::store().set_string("MusicState", "off");
        build_applier_scene(c.music);
        world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
        EXPECT_TRUE(world().listener_paused());
        for (const char* m : c.music) {
            auto& a = world().find(m).require<AudioSource>();
            // Compares as std::string because comparing two const char pointers would compare
            // addresses. The null check comes first, since a scene without music has no serving
            // name.
            bool serving = c.serving && std::string(m) == c.serving;
            EXPECT_EQ(a.ignore_listener_pause, serving) << m;
            // The source that is not serving keeps its playing state although the listener is
            // paused: pausing silences a source but does not stop it.
            EXPECT_EQ(a.is_playing(), !serving) << m;
        }
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(SoundServicesTest, ApplierChangesNothingForUnsetOrUnknownStates) {
    for (const char* v : {"", "OFF", "1"}) {
        SCOPED_TRACE(v);
        SetUp();
        // For the value without characters neither key is written, which is the unset case. The
        // comma keeps both writes under the one condition.
        if (*v) eng::store().set_string("SoundState", v), eng::store().set_string("MusicState", v);
        build_applier_scene({"BG_Sound1"});
        // Paused listener and playing music are the opposite of what "on" and "off" would leave,
        // so acting on an unknown value in either direction would show. "OFF" must not pass for
        // "off".
        world().set_listener_paused(true);
        world().find_object_of_type<SoundsOnOff_Script>()->Call_fun();
        auto& music = world().find("BG_Sound1").require<AudioSource>();
        EXPECT_TRUE(world().listener_paused());
        EXPECT_FALSE(music.ignore_listener_pause);
        EXPECT_TRUE(music.is_playing());
    }
}
