/*
 * Writes a pointer script by drawing weighted random actions from a seeded generator until the
 * frame budget is spent. act picks an action, the gestures break it into down, move, up, tap and
 * wait, and those write through line, which charges the frames and slips in the periodic dump,
 * draws and shot commands. Nothing here knows what the game shows; positions are guesses at where
 * buttons may be. The order of random draws is part of the result, so adding or moving one changes
 * what each seed produces.
 */
#include "monkey_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

namespace monkey {

namespace {

// A point in canvas units; outside() also makes ones that lie off the canvas.
struct Spot {
    double x, y;
};

// Where the buttons stand on the canvas (600 x 1024), screen by screen.
constexpr std::array level_slots{Spot{190, 250}, Spot{410, 250}, Spot{190, 380}, Spot{410, 380},
                                 Spot{190, 510}, Spot{410, 510}, Spot{190, 640}, Spot{410, 640},
                                 Spot{190, 770}, Spot{410, 770}};
constexpr Spot next_arrow{540, 510}, previous_arrow{60, 510}, special_level{60, 60};
constexpr std::array select_extras{Spot{540, 60}, Spot{120, 900}, Spot{240, 900}, Spot{360, 900},
                                   Spot{480, 900}};
// Heights of the option rows. button() and play_level() draw the x themselves, as the rows are
// wide.
constexpr std::array option_band_y{708.0, 787.0, 866.0, 945.0};
constexpr Spot ready{560, 990};
constexpr std::array result_buttons{Spot{150, 800}, Spot{450, 800}, Spot{425, 920}};
constexpr Spot bonus_menu{300, 900};

// Good for one script: run() uses up the budget and moves the text out.
class Monkey {
  public:
    Monkey(std::uint64_t seed, long frames, const std::string& shot_file)
        : rng_(seed), left_(frames), shot_file_(shot_file) {}

    std::string run(ScriptStats* stats) {
        next_dump_ = gap();
        next_draws_ = gap();
        while (left_ > 0) act();
        // The last frame's state, which also shows that the script ran to its end.
        out_ += "dump\n";
        // Counted by hand because this dump does not pass through line().
        ++stats_.commands;
        ++stats_.dumps;
        if (stats) *stats = stats_;
        // A member is not moved on return by itself, so std::move saves copying the whole script.
        return std::move(out_);
    }

  private:
    std::mt19937_64 rng_;
    long left_;
    std::string shot_file_;
    std::string out_;
    ScriptStats stats_;
    // Frames left until each periodic command is due; line() counts them down.
    long next_dump_ = 0, next_draws_ = 0, next_shot_ = shot_every;

    // The generator's own mapping from raw numbers, so that a seed gives the
    // same script whatever the standard library's distributions do.
    long below(long n) { return n <= 1 ? 0 : static_cast<long>(rng_() % std::uint64_t(n)); }
    // Both ends can come up: between(1, 12) is 1 plus a number from 0 to 11.
    long between(long lo, long hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    double real(double lo, double hi) {
        // The top 53 of the 64 bits fit a double exactly, and dividing by 2^53 gives a fraction
        // from 0 up to, but not including, 1.
        return lo + (hi - lo) * double(rng_() >> 11) / double(std::uint64_t(1) << 53);
    }
    long gap() { return between(2'000, 20'000); }

    // Writes one command and charges its cost in frames. Callers keep the cost within left_, so
    // the budget ends at exactly 0. The commands added below cost no frames.
    void line(const std::string& text, long cost) {
        out_ += text;
        out_ += '\n';
        ++stats_.commands;
        stats_.frames += cost;
        left_ -= cost;
        next_dump_ -= cost;
        next_draws_ -= cost;
        next_shot_ -= cost;
        // A long wait may take the countdown far below zero, and still one dump is written before
        // a new gap starts. With the budget spent none is added, as run() ends on a dump anyway.
        if (next_dump_ <= 0 && left_ > 0) {
            out_ += "dump\n";
            ++stats_.commands;
            ++stats_.dumps;
            next_dump_ = gap();
        }
        if (next_draws_ <= 0 && left_ > 0) {
            out_ += "draws\n";
            ++stats_.commands;
            ++stats_.draws;
            next_draws_ = gap();
        }
        // Shots draw no random number, so asking for them leaves a seed's gestures unchanged.
        if (next_shot_ <= 0 && left_ > 0 && !shot_file_.empty()) {
            out_ += "shot " + shot_file_ + "\n";
            ++stats_.commands;
            ++stats_.shots;
            next_shot_ = shot_every;
        }
    }

    static std::string coordinate(double v) {
        char buf[32];
        // Positions are multiples of a quarter, so two decimals write them exactly: 190 gives
        // "190" and 190.25 gives "190.25".
        if (v == std::floor(v))
            std::snprintf(buf, sizeof buf, "%.0f", v);
        else
            std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }

    void pointer(const char* what, Spot s) {
        // Once the budget is spent the rest of a gesture writes nothing, so a script may end with
        // the pointer still down.
        if (left_ <= 0) return;
        line(std::string(what) + " " + coordinate(s.x) + " " + coordinate(s.y), 1);
    }
    void down(Spot s) { pointer("down", s); }
    void move(Spot s) { pointer("move", s); }
    void up(Spot s) { pointer("up", s); }
    void tap(Spot s) {
        // A tap takes two frames. With one left, a move takes its place and uses that frame up.
        if (left_ >= 2)
            line("tap " + coordinate(s.x) + " " + coordinate(s.y), 2);
        else
            move(s);
    }
    void wait(long n) {
        // Cut to what is left, so a wait cannot overrun the budget.
        n = std::min(n, left_);
        if (n > 0) line("frames " + std::to_string(n), n);
    }

    // Mostly whole canvas units, now and then a fraction.
    double snap(double v) { return chance(85) ? std::round(v) : std::round(v * 4) / 4; }
    Spot near(Spot s, double spread) {
        // Braces evaluate from left to right, so x is drawn before y with any compiler. Passing
        // both as function arguments would leave that order open.
        return {snap(s.x + real(-spread, spread)), snap(s.y + real(-spread, spread))};
    }
    Spot anywhere() { return {snap(real(0, 600)), snap(real(0, 1024))}; }

    Spot outside() {
        switch (below(6)) {
            case 0:
                // Rounding can bring a value onto the edge itself: -0.3 may become 0. The other
                // axis runs past both ends, so corners are reached too.
                return {snap(real(-400, -0.25)), snap(real(-200, 1200))};
            case 1:
                return {snap(real(600.25, 1000)), snap(real(-200, 1200))};
            case 2:
                return {snap(real(-100, 700)), snap(real(-400, -0.25))};
            case 3:
                return {snap(real(-100, 700)), snap(real(1024.25, 1500))};
            case 4: {  // on or just past an edge
                // One unit before the canvas, its first edge, the last quarter unit inside, the
                // far edge and one unit past it. x and y are drawn separately, so some pairs lie
                // inside the canvas.
                constexpr std::array xs{-1.0, 0.0, 599.75, 600.0, 601.0};
                constexpr std::array ys{-1.0, 0.0, 1023.75, 1024.0, 1025.0};
                return {xs[size_t(below(xs.size()))], ys[size_t(below(ys.size()))]};
            }
            default: {  // far away
                // Both axes share the distance, but each draws its own sign.
                const double far = chance(50) ? 1e6 : 1e5;
                return {chance(50) ? -far : far, chance(50) ? -far : far};
            }
        }
    }

    Spot button() {
        // Out of 20: level slots 5, next arrow 2, previous arrow 1, special level 1, select extras
        // 2, option rows 3, ready 2, result buttons 3 and bonus menu 1.
        switch (below(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                return level_slots[size_t(below(level_slots.size()))];
            case 5:
            case 6:
                return next_arrow;
            case 7:
                return previous_arrow;
            case 8:
                return special_level;
            case 9:
            case 10:
                return select_extras[size_t(below(select_extras.size()))];
            case 11:
            case 12:
            case 13:
                return {real(150, 450), option_band_y[size_t(below(option_band_y.size()))]};
            case 14:
            case 15:
                return ready;
            case 16:
            case 17:
            case 18:
                return result_buttons[size_t(below(result_buttons.size()))];
            default:
                return bonus_menu;
        }
    }
    // Mostly close to the button's middle; the wider spread of 40 also gives presses near or past
    // its rim.
    Spot aim() { return near(button(), chance(70) ? 12 : 40); }

    long short_wait() { return between(1, 12); }

    void hold() {
        const Spot at =
            chance(60) ? near(level_slots[size_t(below(level_slots.size()))], 15) : aim();
        down(at);
        const long held = between(10, 60);
        // Half of the holds keep still. The others tremble within about 3 units of the first
        // point; each move starts from that point again, so the pointer does not drift away.
        if (chance(50)) {
            wait(held);
        } else {
            // Without the budget test the loop would go on drawing random numbers for moves that
            // are no longer written.
            for (long i = 0; i < held && left_ > 0; ++i) move(near(at, 3));
        }
        up(chance(75) ? at : anywhere());
    }

    void drag() {
        const Spot from = chance(70) ? aim() : anywhere();
        // Ends outside in 15 of 100 drags; the rest split evenly between a button and any point.
        const Spot to = chance(15) ? outside() : chance(50) ? aim() : anywhere();
        down(from);
        const long steps = between(2, 10);
        for (long i = 1; i <= steps && left_ > 0; ++i) {
            // Stays below 1, so the last move stops short of the target and the release makes the
            // final jump: 4 steps give 0.2, 0.4, 0.6 and 0.8.
            const double t = double(i) / double(steps + 1);
            move(near({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 6));
            if (chance(20)) wait(short_wait());
        }
        up(to);
    }

    void slide_off() {
        const Spot from = aim();
        // A full turn in radians, so any direction can come up, and a distance of 80 to 260 units.
        const double angle = real(0, 6.283185307179586), reach = real(80, 260);
        const Spot to{snap(from.x + reach * std::cos(angle)),
                      snap(from.y + reach * std::sin(angle))};
        down(from);
        if (chance(50)) wait(short_wait());
        const long steps = between(1, 4);
        for (long i = 1; i <= steps; ++i) {
            // Reaches 1, unlike in drag(): the last move is already at the target and the release
            // happens there.
            const double t = double(i) / double(steps);
            move({snap(from.x + (to.x - from.x) * t), snap(from.y + (to.y - from.y) * t)});
        }
        if (chance(30)) wait(short_wait());
        up(to);
    }

    // Answers, waits for the outcome (or not quite), takes the ready button and
    // one of the result buttons.
    void play_level() {
        wait(between(14, 30));
        // The rows are 79 apart, so 25 units either way stays nearest to the chosen one: 708 gives
        // at most 733, while the next starts at 762.
        tap({snap(real(120, 480)), snap(option_band_y[size_t(below(4))] + real(-25, 25))});
        // One time in five the wait is short, so the next tap may come before the outcome is
        // complete.
        wait(chance(80) ? between(150, 700) : between(1, 150));
        tap(near(ready, 10));
        wait(between(5, 14));
        // The three buttons get 5, 3 and 2 chances in 10.
        const long pick = below(10);
        tap(near(result_buttons[pick < 5 ? 0 : pick < 8 ? 1 : 2], 15));
        wait(short_wait());
    }

    // On a fresh level select screen: turns to some page (or stays) and opens or
    // holds one of its levels.
    void choose_level() {
        wait(between(14, 20));
        // One time in five the page stays; otherwise the arrow is tapped 1 to 10 times.
        const long turns = chance(20) ? 0 : between(1, 10);
        for (long i = 0; i < turns; ++i) {
            tap(near(next_arrow, 8));
            if (chance(30)) wait(short_wait());
        }
        if (chance(30)) tap(near(previous_arrow, 8));
        // Of the taps, the first slot gets 37 in 100: the 30 set aside for it and a tenth of the
        // other 70.
        if (chance(40)) {
            hold();
        } else {
            // Level 1 is the one always open.
            tap(near(level_slots[chance(30) ? 0 : size_t(below(level_slots.size()))], 15));
        }
    }

    void visit_bonus() {
        wait(between(14, 20));
        tap(near(special_level, 10));
        wait(between(20, 300));
        tap(near(bonus_menu, 15));
    }

    void act() {
        // The limits below are running totals, so an action's share is the distance from the limit
        // before: hold() has 42 - 34 = 8 in 100. Each branch spends at least one frame, which is
        // what lets the loop in run() end.
        const long pick = below(100);
        if (pick < 23) {
            tap(aim());
        } else if (pick < 30) {
            tap(anywhere());
        } else if (pick < 34) {
            tap(outside());
        } else if (pick < 42) {
            hold();
        } else if (pick < 48) {
            drag();
        } else if (pick < 53) {
            slide_off();
        } else if (pick < 55) {
            // A release that may have no press before it.
            up(chance(50) ? anywhere() : outside());
        } else if (pick < 57) {
            down(chance(50) ? aim() : anywhere());  // left down: what follows is held
        } else if (pick < 59) {
            move(chance(80) ? anywhere() : outside());
        } else if (pick < 75) {
            // Half of the waits are short, 7 in 20 run from 13 to 120 frames, and 3 in 20 from 200
            // to 800.
            const long kind = below(20);
            wait(kind < 10 ? short_wait() : kind < 17 ? between(13, 120) : between(200, 800));
        } else if (pick < 87) {
            play_level();
        } else if (pick < 97) {
            choose_level();
        } else {
            visit_bonus();
        }
    }
};

}  // namespace

std::string make_script(std::uint64_t seed, long frames, ScriptStats* stats,
                        const std::string& shot_file) {
    // A new Monkey for each call, so equal arguments give equal scripts. stats may be null.
    return Monkey(seed, frames, shot_file).run(stats);
}

}  // namespace monkey
