/*
 * Feeds short Spanish sentences to the lint::voice functions and compares each answer with the
 * expected one. The calls need no fixture and share no state: a function gets only the texts
 * passed to it. The tables set accepted wording beside rejected wording, so the rows mark the
 * edges of a rule, such as which verb counts or what a quotation hides. After a change to a rule,
 * the rows on both sides of its edge still have to hold.
 */
#include <gtest/gtest.h>

#include "voice.h"

namespace {

// Shared by two tests, so own_verb is the answer expected from whichever function the test calls.
struct Opening {
    const char* outcome;
    const char* option;
    bool own_verb;
};

// The match is on the verb, not its spelling: "pide" fits "Pedirle" and "dice" fits "Decir", with
// pronouns or "no" allowed before it. The option's first verb decides, so "vuelve a meter" fits
// "Volver a guardarlos". Empty texts and a bare "Tito" give false.
TEST(ContentVoice, OpeningWithTitoAndTheOptionsOwnVerb) {
    const std::vector<Opening> cases = {
        {"Tito canta más alto. El señor sube el volumen.", "a) Cantar más alto que él", true},
        {"Tito se lo pide con toda la educación del mundo.", "b) Pedirle que lo baje", true},
        {"Tito vuelve a meter los 20 € en el abrigo.", "c) Volver a guardarlos", true},
        {"Tito dice que sí.", "a) Decir que sí y pasar", true},
        {"Tito se come las lentejas frías.", "b) Comérselas frías", true},
        {"Tito coge el metro y sale junto a la meta.", "c) Coger el metro hasta la meta", true},
        {"Tito sigue pedaleando sobre la llanta.", "d) Seguir pedaleando sin aire", true},
        {"Tito no toca el horno.", "b) No tocar el horno", true},
        // The consequence, another character, another verb, or no verb in the option.
        {"El señor se los pone, encantado.", "d) Prestarle unos auriculares", false},
        {"Tito se baja y sigue a pie.", "a) Seguir andando con la bici", false},
        {"Tito escribe “Vivo” y deja el móvil.", "c) Contestar: “Vivo”", false},
        {"Tito lo hace todo a tope.", "a) A tope, como antes", false},
        {"Tito canta.", "a) Una canción", false},
        {"", "a) Cantar", false},
        {"Tito", "a) Cantar", false},
        {"Tito canta.", "", false},
    };
    for (const Opening& c : cases)
        EXPECT_EQ(lint::voice::opens_with_own_verb(c.outcome, c.option), c.own_verb)
            << c.outcome << " / " << c.option;
}

// Looser about the start than the test above: "Justo cuando Tito se cambia" counts. The option's
// first verb still decides, so "Pagando" does not match an option that begins with "Proponer".
TEST(ContentVoice, RestatingTheOptionsVerbInTheFirstWords) {
    const std::vector<Opening> cases = {
        {"Justo cuando Tito se cambia de cola, cierran la caja.", "c) Cambiarse de cola", true},
        {"“Sí, señora”. Y Tito pasa.", "a) Decir que sí y pasar", false},
        {"Tito se lo pide con toda la educación del mundo.", "b) Pedirle que lo baje", true},
        {"Pagando a medias, ella sonríe.", "d) Proponer pagar a medias", false},
        {"Tito propone pagar a medias.", "d) Proponer pagar a medias", true},
        {"El señor se los pone, encantado.", "d) Prestarle unos auriculares", false},
        // "como" is not a form of "comer"; a verb far into the outcome is not its opening.
        {"Como siempre, la barra no llega a la caja.", "d) Comerse el pan", false},
        {"La barra no llega a la caja y él se la come.", "d) Comerse el pan", false},
        {"Tito canta.", "a) Una canción", false},
        {"", "a) Cantar", false},
    };
    for (const Opening& c : cases)
        EXPECT_EQ(lint::voice::restates_own_verb(c.outcome, c.option), c.own_verb)
            << c.outcome << " / " << c.option;
    // Tito has to be the whole first word: a comma may follow it, but a longer word or a word in
    // front fails.
    EXPECT_TRUE(lint::voice::opens_with_tito("Tito, en pijama, abre."));
    EXPECT_FALSE(lint::voice::opens_with_tito("Titorro abre."));
    EXPECT_FALSE(lint::voice::opens_with_tito("A Tito le abren."));
}

// The stop is missing when the end, a "#" or a capital follows the closing mark; a comma or a
// lower-case word shows that the sentence goes on. A "?" or "!" inside the quotation does not
// replace the stop after it.
TEST(ContentVoice, AQuotationThatEndsItsSentenceKeepsItsStop) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Le dice: “¿Tienes prisa, hijo?”#¿Qué haría Tito?", true},
        {"Le dice: “¿Tienes prisa, hijo?”.#¿Qué haría Tito?", false},
        {"“Vivo” Tito deja el móvil.", true},
        {"“¿Vivo?”, pregunta. Tito escribe “Vivo” y deja el móvil.", false},
        {"Pone: “Cena: Tito”", true},
        {"“¡Subid!” Media escalera sube.", true},
        {"Sin comillas.", false},
    };
    for (const auto& [text, unstopped] : cases)
        EXPECT_EQ(lint::voice::unstopped_quote(text) != std::string_view::npos, unstopped) << text;
}

TEST(ContentVoice, ClosingOnAShortFragment) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"A la media hora le vuelven a meter en el grupo. Dos veces.", true},
        {"Al volver hay una multa y otra nota de la agente: “Yo sí”.", true},
        {"Es el café más caro de su vida. Tito es un crack. ¡Aprende de Tito!", false},
        {"Todos contentos. Tito es un crack. ¡Aprende de Tito!", true},
        {"El pan de Tito ya está duro. Se podría usar de bastón.", false},
        {"Nadie.", true},
        {"", false},
        {"Tito es un crack. ¡Aprende de Tito!", false},
    };
    for (const auto& [outcome, fragment] : cases)
        EXPECT_EQ(lint::voice::closes_on_fragment(outcome), fragment) << outcome;
}

TEST(ContentVoice, GrammaticalPerson) {
    EXPECT_TRUE(lint::voice::speaks_to_player("Estás en la biblioteca. Te suena el móvil."));
    // Quoted speech does not set the person of the narration, so a "tú" form inside the marks is
    // not addressed to the player.
    EXPECT_FALSE(lint::voice::speaks_to_player("Una señora le dice: “¿Tienes prisa, hijo?”"));
    EXPECT_FALSE(lint::voice::speaks_to_player("Tito espera el autobús."));
    EXPECT_TRUE(lint::voice::tells_of_tito("El guardia mira a Tito."));
    // Tito's name in the fixed praise and catchphrase does not count, or an outcome about the
    // player that ends on them would seem to tell of Tito.
    EXPECT_FALSE(lint::voice::tells_of_tito("Pasas el arco. Tito es un crack. ¡Aprende de Tito!"));
    EXPECT_FALSE(lint::voice::tells_of_tito("Le dicen: “Tito, pasa”."));
    EXPECT_TRUE(lint::voice::tells_of_player("Hasta que te cambias a ella."));
    EXPECT_FALSE(lint::voice::tells_of_player("La señora: “Te lo dije”."));
}

// Here quoted words do count, as “mamá” shows. The mother must be Tito's own, so "La madre del
// novio" is rejected.
TEST(ContentVoice, MotherAndPhones) {
    const std::vector<std::pair<const char*, bool>> mother = {
        {"Su madre le llama.", true},
        {"“Ahora no puedo, mamá”.", true},
        {"Solo lo ve la madre de Tito.", true},
        {"La madre del novio llora.", false},
        {"Tito madruga.", false},
    };
    for (const auto& [text, in] : mother) EXPECT_EQ(lint::voice::names_mother(text), in) << text;
    EXPECT_TRUE(lint::voice::names_phone("Tito deja el móvil."));
    EXPECT_TRUE(lint::voice::names_phone("Suena el teléfono."));
    EXPECT_FALSE(lint::voice::names_phone("Tito llama al timbre."));
}

// An empty result means no fault. The faults here are a full stop just inside the closing mark and
// a "#" after a quotation's first word; a break before the opening mark or later in the quotation
// is accepted.
TEST(ContentVoice, QuotationMarks) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Dice: “Contesta”.", false},
        {"Dice: “¿Estás vivo? Contesta.”", true},
        {"Dice: “Voy…”", false},
        {"“¡Joder!”, dice desde el suelo.", false},
        {"El vendedor: “Hace#fotos y llamadas”.", true},
        {"El vendedor: “¡Hace#fotos!”", true},
        {"El vendedor:#“Hace fotos y llamadas”.", false},
        {"“Para ti, 40 €.#Es una antigüedad”.", false},
        {"Sin comillas.", false},
    };
    for (const auto& [text, fault] : cases)
        EXPECT_EQ(!lint::voice::quote_fault(text).empty(), fault) << text;
}

}  // namespace
