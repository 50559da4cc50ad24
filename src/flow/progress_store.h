#pragma once
// The progress store: every access of the game to juego.ini and game.ini.
// Each one opens the file, reads or writes, and closes it within the call.

namespace rt {
class World;
}

namespace flow {

inline constexpr const char* progress_file = "juego.ini";
inline constexpr const char* special_file = "game.ini";

// Sections "1".."100", key "cleared" (default 1 for "1", 0 for the others) into n1..n100.
void load_cleared_flags(rt::World& world);
// "what"/"level" with default 1 into level.
void load_current_level(rt::World& world);
// Writes the chosen level to "what"/"level".
void store_chosen_level(rt::World& world, double draw_number);
// Adds 1 to level unless it is 100 or more, then writes it to "what"/"level".
void store_next_level(rt::World& world);
// After a right answer on a phone: 1 into "cleared" of section level + 1, for levels 1..99.
void mark_next_level_cleared(rt::World& world);
// Writes the special level's number to game.ini "what"/"esp_level".
void store_special_level(rt::World& world, double draw_number);

}  // namespace flow
