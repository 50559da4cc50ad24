/*
 * Runs one question from the opening of the screen to the typed outcome. Creation loads the level
 * and fills the shared game state with texts, and a timer then opens the screen for answers. A
 * release or a key ends in answer(), which takes one option, stores it in the shared state for the
 * verdict stamp and the picture, and starts both the typing and the timer that brings the ready
 * button. Drawing, description and dump all follow the phase.
 */
#include "level/level_controller.h"

#include <array>

#include "content/level_picture.h"
#include "content/level_set.h"
#include "content/picture_notes.h"
#include "flow/canvas.h"
#include "flow/game_state.h"
#include "flow/names.h"
#include "flow/progress_store.h"
#include "flow/spoken_texts.h"
#include "flow/text_styles.h"
#include "level/depths.h"
#include "level/epilogue_panel.h"
#include "level/level_layout.h"
#include "runtime/trace.h"
#include "runtime/world.h"

namespace level {

namespace {

// The heights that answer with one option, and where its label is drawn.
struct Band {
    double above, below;  // open bounds
    double label_y;
};
constexpr std::array<Band, 4> bands = {{
    {640, 760, 708},
    {773, 838, 787},
    {851, 916, 866},
    {930, 995, 945},
}};

constexpr int ready_slot = 0;
constexpr int answer_enable_slot = 1;
// Frames after creation in which releases and answer keys are ignored.
constexpr int answer_guard_frames = 15;

// iOS waits five frames longer for the ready button, as the game has always
// been timed there: the iOS traces and playthrough count from it.
constexpr int ready_delay = 20;
constexpr int ready_delay_ios = 25;

constexpr double question_x = flow::canvas.width / 2;
constexpr double question_y = 571;
constexpr double option_x = 20;
using layout::number_x;
using layout::number_y;
using layout::picture_x;
using layout::picture_y;
// The ready button starts off the bottom right corner and rises into it.
constexpr double ready_x = flow::canvas.width;
constexpr double ready_y = flow::canvas.height + 98;
constexpr double centre_x = flow::canvas.width / 2;
constexpr double centre_y = flow::canvas.height / 2;

}  // namespace

// A release at 800 lies between 773 and 838 and gives 2; one at 765 falls between the first two
// bands and gives 0, which answer() ignores.
int LevelController::option_at(double y) {
    for (size_t k = 0; k < bands.size(); ++k)
        if (y > bands[k].above && y < bands[k].below) return int(k) + 1;
    return 0;
}

void LevelController::on_create(rt::World& world) {
    depth = depths::controller;
    flow::GameState& game = flow::state(world);

    world.create(flow::kinds::white_flash, centre_x, centre_y);
    // Comes before the lookup below, which picks its texts by game.level.
    flow::load_current_level(world);
    time_to_ready_ = world.platform() == rt::PlatformKind::ios ? ready_delay_ios : ready_delay;

    // These stay on the screen when the world holds no level set. Options and outcomes need four
    // entries each, since drawing and answer() index them by band.
    game.text = "This level is not completed";
    game.options = {"This would be option A", "This would be option B", "This would be option C",
                    "This would be option D"};
    game.outcomes = {"Blabla", "BlehBleh", "Blerg Blerg", "Blerg Blerg"};

    // 0 means no answer yet and is also the picture frame drawn until one is given.
    game.option = 0;
    phase_ = Phase::guarded;
    set_timer(answer_enable_slot, answer_guard_frames);

    if (const auto* levels = world.find_data<content::LevelSet>())
        levels->lookup(game.level, world.platform(), game);

    // A panel's own creation writes the epilogue into the same shared text, so the question holds
    // only if this runs after it.
    for (EpiloguePanel* panel : world.each<EpiloguePanel>()) panel->restart(game.text);
}

void LevelController::on_timer(rt::World& world, int slot) {
    if (slot == answer_enable_slot && phase_ == Phase::guarded) phase_ = Phase::answering;
    if (slot == ready_slot) world.create(flow::kinds::ready_button, ready_x, ready_y);
}

void LevelController::on_released_anywhere(rt::World& world) {
    answer(world, option_at(world.pointer().y));
}

void LevelController::on_key(rt::World& world, rt::Key key) {
    using rt::Key;
    // Answer keys pass through the same phase test as a release, while back works in every phase.
    switch (key) {
        case Key::back:
            world.switch_to(flow::screens::level_select);
            break;
        case Key::a:
        case Key::one:
            answer(world, 1);
            break;
        case Key::b:
        case Key::two:
            answer(world, 2);
            break;
        case Key::c:
        case Key::three:
            answer(world, 3);
            break;
        case Key::d:
        case Key::four:
            answer(world, 4);
            break;
        default:
            break;
    }
}

// Only the first valid option counts, as the phase leaves answering at once. The option must be
// stored before the stamp is created, because the stamp judges it on creation. Option 3 types
// outcomes[2].
void LevelController::answer(rt::World& world, int k) {
    if (phase_ != Phase::answering || k == 0) return;
    phase_ = Phase::answered;
    flow::state(world).option = k;
    world.create(flow::kinds::white_flash, centre_x, centre_y);
    world.create(flow::kinds::verdict_stamp, centre_x, centre_y);
    set_timer(ready_slot, time_to_ready_);
    typed_.restart(flow::state(world).outcomes[size_t(k - 1)]);
}

void LevelController::draw_question(rt::World& world) {
    const flow::GameState& game = flow::state(world);
    world.draw_text(question_x, question_y, game.text,
                    flow::centred(flow::fonts::question, rt::colors::black));
    const rt::TextStyle option{flow::fonts::answer, flow::colors::dark_grey, rt::HAlign::left,
                               rt::VAlign::middle};
    for (size_t k = 0; k < bands.size(); ++k)
        world.draw_text(option_x, bands[k].label_y, game.options[k], option);
}

void LevelController::on_update(rt::World&) {
    // The count grows by 0.8 an update, so the first character shows after the second one.
    if (phase_ == Phase::answered) typed_.advance();
}

void LevelController::on_draw(rt::World& world) {
    const flow::GameState& game = flow::state(world);
    switch (phase_) {
        case Phase::guarded:
        case Phase::answering:
            draw_question(world);
            break;
        case Phase::answered:
            typed_.draw(world);
            break;
    }

    if (const auto name = content::level_picture_name(game.level))
        world.draw_picture(world.picture(*name), game.option, picture_x, picture_y);

    // As the game holds it: "7", or "2.5" for a level the store gave as 2.5.
    world.draw_text(
        number_x, number_y, rt::Trace::number(game.level),
        {flow::fonts::answer, flow::colors::mid_grey, rt::HAlign::left, rt::VAlign::top});
}

void LevelController::on_describe(rt::World& world) {
    const flow::GameState& game = flow::state(world);
    const std::string number = rt::Trace::number(game.level);
    world.describe(rt::Role::text, flow::level_name(number), {0, 0, 60, 30});
    const auto* notes = world.find_data<content::PictureNotes>();
    const std::string* note = notes ? notes->note(game.level, game.option) : nullptr;
    world.describe(rt::Role::image, note ? *note : std::string(flow::picture_label) + " " + number,
                   {0, 6, 600, 466});
    // Once answered, the question and the options are no longer described, and the outcome is,
    // from its first typed character.
    if (phase_ == Phase::answered) {
        if (typed_.started())
            world.describe(rt::Role::live_text, typed_.text(), {50, 550, 550, 1000});
        return;
    }
    world.describe(rt::Role::text, flow::spoken(game.text), {0, 480, 600, bands[0].above},
                   rt::Availability::live, {}, true);
    const rt::Availability state =
        phase_ == Phase::answering ? rt::Availability::live : rt::Availability::not_yet;
    // The bounds are open, so the first button's box starts at 641, not 640.
    for (size_t k = 0; k < bands.size(); ++k)
        world.describe(rt::Role::button, flow::spoken(game.options[k]),
                       {0, bands[k].above + 1, 600, bands[k].below}, state);
}

void LevelController::dump_fields(rt::FieldWriter& w) const {
    w.number("time_to_ready", time_to_ready_);
    // Dumped as the three flags it stands for.
    w.number("can_answer", phase_ == Phase::guarded ? 0 : 1);
    // The three flags read 0 0 0 while guarded, 1 0 0 while answering and 1 1 1 once answered.
    w.number("touched", phase_ == Phase::answered ? 1 : 0);
    w.number("answer", phase_ == Phase::answered ? 1 : 0);
    typed_.dump_fields(w);
}

}  // namespace level
