#pragma once
#include <array>
#include <span>

#include "game/crafting/common/CraftScene.h"

// What the batter-and-oven scripts share: the ingredients poured from above the bowl and the butter tipped in, each
// sent out afterwards; the batter poured from the bowl onto the tray; and the oven's door and knobs.
class BatterScene : public CraftScene {
public:
    struct Pour {
        const char* prop;
        const char* particles;
        const char* sound;
        const char* content;
        const char* next;  // null: the stirring is set up instead
    };
    static const std::array<Pour, 4> kPours;  // flour, jug, the bowl of a further ingredient, sugar

    eng::Ref<eng::GameObject> obj;  // the beater "bitter", whose x movement the stir counter counts
    bool moxer_helper = false;      // stroke counting is on
    int strokes() const { return stir_.a; }

protected:
    // One frame of beating while counting is on: at most one stroke; returns the checkpoint the count rests on.
    const StirCheckpoint* beat(std::span<const StirCheckpoint> checkpoints);
    // True on the frame the count reaches 130: counting stops, the flicker's stop flag is set, the beater's companion
    // and collider go, its sound stops (the release that would stop it reaches no companion) and a win sound plays.
    bool beaten();
    void mix_flicker();  // the batter's mixing flicker, one loop at a time
    // A poured ingredient (a row of kPours): tipped over the bowl, poured, righted and sent out to (gone_x, 0.69).
    eng::Steps pour_out(int row, float gone_x);
    // The butter plate tipped, its butter slid into the bowl, the plate righted and sent out to (gone_x, 0.69).
    eng::Steps butter_out(float gone_x);
    // The bowl tipped over the tray and the batter poured (the bowl's own mixture shrinking too when
    // `empty_bowl`), the bowl sent out to (gone_x, 0.64) and the tray slid towards the oven.
    eng::Steps batter_out(bool empty_bowl, float gone_x);
    static void turn_knob(const char* knob, float z);
    static void open_door();
    static constexpr float kKnobTurn = -89.44701f;

private:
    StirCounter stir_;
};
