#pragma once
// What the screens say to a player who cannot see them: the labels of their
// descriptions, in Spanish like everything else the game shows.
#include <string>
#include <string_view>

namespace flow {

inline constexpr std::string_view title_heading_label = "¿Qué haría Tito?";
inline constexpr std::string_view start_label = "Toca para empezar";
inline constexpr std::string_view levels_heading_label = "Elige nivel";
inline constexpr std::string_view level_label = "Nivel";
inline constexpr std::string_view of_label = "de";
inline constexpr std::string_view locked_label = "bloqueado";
inline constexpr std::string_view previous_page_label = "Página anterior";
inline constexpr std::string_view next_page_label = "Página siguiente";
inline constexpr std::string_view special_level_label = "Nivel especial";
inline constexpr std::string_view music_label = "Música";
inline constexpr std::string_view facebook_label = "Tito en Facebook";
inline constexpr std::string_view twitter_label = "Tito en Twitter";
inline constexpr std::string_view rate_label = "Valóranos";
inline constexpr std::string_view share_label = "Comparte el juego";
inline constexpr std::string_view picture_label = "Dibujo del nivel";
inline constexpr std::string_view right_label = "¡BIEN!";
inline constexpr std::string_view wrong_label = "¡MAL!";
inline constexpr std::string_view ready_label = "Listo";
inline constexpr std::string_view menu_spoken = "Menú";
inline constexpr std::string_view retry_spoken = "Reintentar";
inline constexpr std::string_view repeat_spoken = "Repetir";
inline constexpr std::string_view next_level_spoken = "¡Siguiente!";
inline constexpr std::string_view bonus_heading_label = "¡Nivel especial!";
inline constexpr std::string_view bonus_picture_label = "Dibujo del nivel especial";

// A text as it is read: a "#" line break is a space.
inline std::string spoken(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '#') c = ' ';
    return out;
}

// "Nivel 7"
inline std::string level_name(std::string_view number) {
    return std::string(level_label) + " " + std::string(number);
}

}  // namespace flow
