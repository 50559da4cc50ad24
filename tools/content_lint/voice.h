#pragma once
#include <string>
#include <string_view>
#include <vector>

// The parts of the game's voice that a program can tell from the words alone.
// Each test errs on the side of not finding: a level it cannot read is let through.
namespace lint::voice {

inline constexpr std::string_view praise_and_catchphrase = "Tito es un crack. ¡Aprende de Tito!";

// The words of a text outside its “…” quotations, lower case, accents kept.
std::vector<std::string> words_outside_quotes(std::string_view text);

// Whether an outcome opens with "Tito" and a form of the option's own verb
// ("b) Pedirle que lo baje" and "Tito se lo pide con...").
bool opens_with_own_verb(std::string_view outcome, std::string_view option_label);

// Whether one of the first words of an outcome, outside its quotations, is a form of the
// option's own verb ("c) Cambiarse de cola" and "Justo cuando Tito se cambia de cola...").
bool restates_own_verb(std::string_view outcome, std::string_view option_label);

// Whether an outcome opens with Tito's name.
bool opens_with_tito(std::string_view outcome);

// The byte offset of a closing quote that ends its sentence with no full stop after it
// (“¿Tienes prisa?”#, “Vivo” Tito...), or npos.
size_t unstopped_quote(std::string_view text);

// Whether the outcome, its praise and catchphrase set aside, ends on a fragment of at most
// three words ("Dos veces.", "Yo sí.").
bool closes_on_fragment(std::string_view outcome);

// Whether a question speaks to the player ("Estás en...", "te suena", "en tu lugar")
// outside its quotations.
bool speaks_to_player(std::string_view text);

// Whether an outcome tells of the player in the second person outside its quotations.
bool tells_of_player(std::string_view outcome);

// Whether an outcome, its praise and catchphrase set aside, tells of Tito by name outside
// its quotations.
bool tells_of_tito(std::string_view outcome);

// Whether a text brings in Tito's mother.
bool names_mother(std::string_view text);

// Whether a text brings in a phone.
bool names_phone(std::string_view text);

// What is wrong with the quotation marks of a text, or "" when nothing is.
std::string quote_fault(std::string_view text);

}  // namespace lint::voice
