/*
 * Runs ContentLint over folders of level content and checks what it reports: nothing for the good
 * fixture, and the expected finding after edits that break a rule. A test that edits makes its own
 * FixtureCopy, calls replace() on it, passes the folder to check_folder() and only then reads
 * findings(), error_count() or summary(). Expected lines are looked up in the edited file, so the
 * tables carry marker texts and no line numbers. The good set's size, 7 levels with 28 outcomes,
 * is written into several expected messages, so changing the fixture can move them.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "content_lint.h"
#include "level/typewriter.h"
#include "lint_fixture.h"
#include "runtime/utf8.h"

namespace {

using content_test::FixtureCopy;
using content_test::line_of;
using content_test::read_file;

class ContentLintTest : public lint_test::LintFixture {
  protected:
    static std::string all(const lint::ContentLint& lint) {
        std::string out;
        for (const lint::Finding& f : lint.findings()) out += "\n  " + f.format();
        return out;
    }
};

TEST_F(ContentLintTest, CleanSetPasses) {
    lint::ContentLint lint(*fonts_, *speller_);
    lint.check_folder(content_test::good_fixture().string());
    EXPECT_TRUE(lint.findings().empty()) << all(lint);
    EXPECT_NE(lint.summary().find("7 of 100 levels"), std::string::npos) << lint.summary();
    // The right options add up to 2 + 2 + 1 + 1 = 6 for 7 levels, because level 10 has none; a row
    // further down gives it an answer key and expects an error.
    EXPECT_NE(lint.summary().find("right option: a 2 [22]  b 2 [21]  c 1 [27]  d 1 [29]"),
              std::string::npos)
        << lint.summary();
}

// One edit to the good set and the finding it must cause. The first three strings feed replace(),
// the rest say where the finding stands and what its text contains. The from text has to occur in
// the fixture file exactly, quotes and accents included, or the test stops at that row.
struct BrokenRecord {
    std::string file;
    std::string from;
    std::string to;
    std::string marker;  // the error names the line of this text in the broken file
    std::string label;   // "level N field F" or "level N answer key"
    std::string rule;
};

// Builds an outcome of known length. One repetition is 15 characters with its trailing space, so
// 27 x 15 = 405, and the 5 of "Bien." make 410.
std::string long_outcome() {
    std::string s;
    for (int i = 0; i < 27; ++i) s += "Tito es listo. ";
    return s + "Bien.";
}

TEST_F(ContentLintTest, BrokenRecordsNameLevelFieldAndRule) {
    // A row below expects the literal "has 410 characters", so a changed helper stops the test
    // here and not as a puzzling missing finding.
    ASSERT_EQ(rt::char_count(long_outcome()), 410u);
    const std::vector<BrokenRecord> cases = {
        {"block_01.toml", "o1 = \"a) Mirar al suelo\"", "o1 = \"Mirar al suelo\"", "o1 = \"Mirar",
         "level 2 field o1", "must begin with the prefix \"a) \""},
        {"block_01.toml", "o1 = \"a) Mirar al suelo\"", "o1 = \"a) mirar al suelo\"", "o1 = \"a) m",
         "level 2 field o1", "capital letter"},
        {"block_01.toml", "#¿Qué hace Tito?\"", "#Tito no sabe qué hacer.\"", "no sabe",
         "level 2 field text", "end with \"?\""},
        {"block_01.toml", "El jefe de Tito pregunta quién quiere#",
         "El jefe de Tito pregunta a todos quién quiere ya#", "a todos", "level 2 field text",
         "line 1 has 48 characters"},
        {"block_01.toml", "text = \"El jefe de Tito pregunta quién quiere#",
         "text = \"ES#EL#JEFE#DE#TITO#Y#PREGUNTA#", "ES#EL", "level 2 field text", "has 9 lines"},
        {"block_01.toml", "Tito está en la cola del súper con una barra#",
         "TITO ESPERA EN LA COLA DEL SUPER CON UNA BARRA#", "TITO ESPERA", "level 3 field text",
         "wide in f_gd_q"},
        {"block_01.toml", "b) Colarse sin decir nada",
         "b) MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ MAMÁ", "MAMÁ", "level 3 field o2",
         "wide in f_gd_a"},
        {"block_01.toml", "a) Leerlos todos", "a) Leerlos#todos#de una vez", "a) Leerlos#",
         "level 4 field o1", "a label is one line, or two"},
        {"block_01.toml", "o1 = \"a) Mirar al suelo\"",
         "o1 = \"a) Mirar al suelo\"\no1_ios = \"a) Mirar\"", "o1_ios", "level 2 field o1",
         "has no iOS variant"},
        {"block_01.toml", "o3_ios = \"c) Hablar con el conductor\"\n", "",
         "o3 = ", "level 1 field o3", "needs its milder iOS variant o3_ios"},
        {"block_01.toml", "o3_ios = \"c) Hablar", "o3_ios = \"d) Hablar", "o3_ios",
         "level 1 field o3_ios", "letter prefix"},
        {"block_01.toml", "hasta la misma puerta.#", "hasta la misma puerta de atrás.#", "de atrás",
         "level 1 field text_ios", "characters longer"},
        {"block_01.toml", "trescientos mensajes. Eran", "trescientos mensages. Eran", "mensages",
         "level 4 field a1", "unknown word \"mensages\""},
        {"block_01.toml", "Nadie escucha el audio.", "Nadie escucha el audio. ¿Lo oirá mañana.",
         "oirá", "level 4 field a3", "\"¿\" is not closed by \"?\""},
        {"block_01.toml", "Nadie escucha el audio.", "Nadie escucha el audio! Nunca.", "audio!",
         "level 4 field a3", "without its opening \"¡\""},
        {"block_01.toml", "Tito se come la barra.",
         "Tito se come la b\xff"
         "rra.",
         "b\xff", "level 3 field a4", "UTF-8"},
        {"block_01.toml", "con los trescientos", "con lòs trescientos", "lòs", "level 4 field a1",
         "character U+00F2"},
        {"block_01.toml",
         "a3 = \"Nadie escucha el audio. Su tía contesta con otro de doce minutos.\"",
         "a3 = \"" + long_outcome() + "\"", "Tito es listo.", "level 4 field a3",
         "has 410 characters"},
        {"block_01.toml", "Tito se come la barra.", "Tito se come#la barra.", "come#",
         "level 3 field a4", "no \"#\" in an outcome"},
        {"block_01.toml", "Tito se come la barra.",
         "MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM "
         "MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM "
         "MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM "
         "MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMM",
         "MMMM", "level 3 field a4", "below the screen's bottom"},
        {"block_01.toml", "Ganan los dos.", "Ganan los dos. Aprende de Tito.", "Ganan",
         "level 3 field a1", "written exactly \"¡Aprende de Tito!\""},
        {"block_02.toml", "Con eso paga el café.", "Con eso paga el café. ¡Aprende de Tito!",
         "paga el café", "level 10 field a1", "none of its outcomes carries the catchphrase"},
        {"answers.toml", "2 = 1", "2 = 1\n2 = 3", "2 = 3", "level 2 answer key", "key given twice"},
        {"answers.toml", "6 = 1", "6 = 1\n10 = 2", "10 = 2", "level 10 answer key",
         "level 10 has no right option"},
        {"answers.toml", "4 = 4\n", "", "", "level 4 answer key", "missing: add 4 ="},
        {"answers.toml", "5 = 2", "5 = 0", "5 = 0", "level 5", "whole number 1 to 4"},
        {"epilogue.toml", "casi.", "casi. Adiós.", "text", "epilogue field text",
         "has 354 characters"},
        {"block_01.toml", "a3 = \"Tito se queda el viernes. Y el siguiente. Y el otro.\"",
         "a3 = \"\"", "a3 = \"\"", "level 2 field a3", "the outcome is empty"},
        {"block_01.toml", "El jefe elige a otro. Tito es un crack. ¡Aprende de Tito!",
         "El jefe elige a otro.", "El jefe elige", "level 2 field a1",
         "must end with \"Tito es un crack. ¡Aprende de Tito!\""},
        {"block_01.toml", "que le atienda.", "que le atienda. Tito es un crack.", "que le atienda",
         "level 2 field a2", "only the right option's outcome ends with it"},
        {"block_02.toml", "Con eso paga el café.", "Con eso paga el café. Tito es un crack.",
         "paga el café", "level 10 field a1", "carries the catchphrase or the praise"},
        {"block_01.toml", "Tito paga el pan con la cara roja.",
         "La cajera dice: “Siguiente.” Tito paga el pan.", "Siguiente", "level 3 field a2",
         "a full stop stands inside the closing quote"},
        {"block_01.toml", "pregunta quién quiere#quedarse el viernes por la tarde.#",
         "pregunta: “¿Quién#se queda el viernes por la tarde?”#", "¿Quién#", "level 2 field text",
         "splits the opening of a quotation"},
        {"block_01.toml", "text = \"Tito va al gimnasio por primera vez.#",
         "text = \"Vas al gimnasio por primera vez. Estás nervioso.#", "Tito levanta el peso",
         "level 5 field a1", "speaks to the player (\"tú\") but this outcome tells of Tito"},
        {"block_02.toml", "Ahora sabe quién ganó", "Ahora sabes quién ganó", "Ahora sabes",
         "level 6 field a2", "the question tells of Tito but this outcome speaks to the player"},
        {"scenes.md", "Setting: supermarket", "Setting: office.", "Setting: office.",
         "level 3 setting", "shares its setting \"office\" with level 2"},
        {"scenes.md", "Setting: living room\n", "", "## Level 4", "level 4 setting",
         "the scenes entry has no setting tag"},
        {"scenes.md", "Setting: gym", "Setting: gym\nSetting: street", "Setting: street",
         "level 5 setting", "a second setting tag"},
        {"block_02.toml", "Una revista de hace diez años.", "Una revista de hace diez minutos.",
         "Una revista", "level 6 field a2",
         "the stock phrase \"diez minutos\" passes its allowed count (2, tics.toml)"},
        {"block_01.toml", "Tito paga el pan con la cara roja.",
         "La cajera: “Siguiente” Tito paga el pan.", "Siguiente", "level 3 field a2",
         "a quotation ends its sentence with no full stop after the closing mark"},
        {"cast.toml", "3 = []", "3 = [\"boss\"]", "3 = [", "level 3 cast",
         "\"boss\" is also in level 2: neighbouring levels"},
        {"cast.toml", "10 = [\"mother\"]", "10 = []", "10 = [", "level 10 cast",
         "bring in Tito's mother but the cast lacks \"mother\""},
        {"cast.toml", "5 = []\n", "", "", "level 5 cast", "no entry; add 5 ="},
    };
    for (const BrokenRecord& c : cases) {
        // A fresh copy for each row keeps edits from piling up, so a finding can be put down to
        // this row's change.
        FixtureCopy copy;
        // Without this, a row whose text no longer matches would lint an unbroken set and fail as
        // if the rule were missing. ASSERT leaves the whole test, so later rows do not run.
        ASSERT_TRUE(copy.replace(c.file, c.from, c.to)) << c.label << ": " << c.rule;
        // The file is read after the edit because a replacement may add or remove lines: "2 = 1\n2
        // = 3" puts the duplicate key one line lower, and that is the line the error must name.
        const int line = c.marker.empty() ? 1 : line_of(read_file(copy.dir() / c.file), c.marker);
        ASSERT_GT(line, 0) << c.label << ": " << c.rule;
        lint::ContentLint lint(*fonts_, *speller_);
        lint.check_folder(copy.dir().string());
        const std::string where = copy.path(c.file) + ":" + std::to_string(line) + ": ";
        // One edit may break more than one rule, so it is enough that some finding fits; others do
        // not fail the row.
        const bool found = std::any_of(lint.findings().begin(), lint.findings().end(),
                                       [&](const lint::Finding& f) {
                                           const std::string text = f.format();
                                           // rfind with position 0 can match only at the very
                                           // start, which makes it a prefix test. f.error keeps a
                                           // warning with the same words from passing.
                                           return f.error && text.rfind(where, 0) == 0 &&
                                                  text.find(c.label) != std::string::npos &&
                                                  text.find(c.rule) != std::string::npos;
                                       });
        EXPECT_TRUE(found) << "expected " << where << c.label << ": ..." << c.rule
                           << "; got:" << all(lint);
        EXPECT_GT(lint.error_count(), 0);
    }
}

// The good set gives no findings, so the single one here comes from the edit. The extra space must
// be reported without counting as an error: the test fails if the lint grows stricter and also if
// it passes over the space in silence.
TEST_F(ContentLintTest, AllowedExceptionsAreWarningsOnly) {
    FixtureCopy copy;
    // A label with one space before its prefix: the game has one.
    ASSERT_TRUE(
        copy.replace("block_01.toml", "\"d) Proponer al becario\"", "\" d) Proponer al becario\""));
    lint::ContentLint lint(*fonts_, *speller_);
    lint.check_folder(copy.dir().string());
    EXPECT_EQ(lint.error_count(), 0) << all(lint);
    EXPECT_EQ(lint.findings().size(), 1u) << all(lint);
    for (const lint::Finding& f : lint.findings())
        EXPECT_NE(f.format().find("warning: level 2 field "), std::string::npos) << f.format();
}

// Renaming the heading takes away level 6's entry while its record stays in block_02.toml. The
// stray entry for level 7 must not add an error of its own, since exactly one is expected.
TEST_F(ContentLintTest, ALevelWithoutAScenesEntryIsNamedAtItsRecord) {
    FixtureCopy copy;
    ASSERT_TRUE(
        copy.replace("scenes.md", "## Level 6: the waiting room", "## Level 7: the waiting room"));
    lint::ContentLint lint(*fonts_, *speller_);
    lint.check_folder(copy.dir().string());
    const std::string where =
        copy.path("block_02.toml") + ":" +
        std::to_string(line_of(read_file(copy.dir() / "block_02.toml"), "[[level]]")) + ": ";
    // An ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(lint.error_count(), 1) << all(lint);
    // The error also has to be the first finding, ahead of any warning.
    EXPECT_EQ(lint.findings().front().format().rfind(where + "level 6 setting: has no entry in the "
                                                             "scenes files",
                                                     0),
              0u)
        << all(lint);
}

// Edits that together push one share over its limit. They go in order onto a single copy, since
// some limits are passed only after several outcomes change.
struct VoiceShare {
    std::vector<std::pair<std::string, std::string>> edits;  // in block_01.toml
    std::string finding;  // names the level from which the share is over its limit
};

// The limits follow from 7 levels and 28 outcomes: 25 % of 28 is 7, 40 % is 11.2 and becomes 11,
// and one level in eight still allows 1. A share belongs to the whole set, so the level named is
// where the count passes the limit, not the one edited: an extra restated verb in level 2 makes
// level 5 field a3 the eighth.
TEST_F(ContentLintTest, VoiceSharesOverTheirLimitNameTheLevelWhereTheyPassIt) {
    {
        lint::ContentLint lint(*fonts_, *speller_);
        lint.check_folder(content_test::good_fixture().string());
        EXPECT_NE(lint.summary().find("voice: mother in 1 levels [at most 1]; phones in 0 levels "
                                      "[at most 4]; opening \"Tito\" + the option's verb: 7 of "
                                      "28 outcomes [at most 14]; closing on a short fragment: 2 "
                                      "[at most 4]; neighbours sharing a setting: 0 [0]"),
                  std::string::npos)
            << lint.summary();
    }
    // The cases count up from the summary above. Level 4's aunt turned mother joins level 10,
    // giving 2 levels against 1. Three added fragments ("Otra vez.", "Muy roja.", "Ni el gato.")
    // bring 2 to 5 against 4. The fourth case concerns one level only, where two edits make all
    // four outcomes open alike.
    const std::vector<VoiceShare> cases = {
        {{{"Su tía le llama", "Su madre le llama"}},
         "level 10 mother: Tito's mother is in 2 levels (4, 10); at most one level in eight (1)"},
        {{{"a2 = \"El jefe le pide el justificante.",
           "a2 = \"Tito dice que tiene médico. El jefe le pide el justificante."}},
         "level 5 field a3: 8 of 28 outcomes restate their option's own verb in their first "
         "words; at most 25 % (7)"},
        {{{"a3 = \"El conductor no le oye.", "a3 = \"Tito grita. El conductor no le oye."},
          {"a2 = \"La señora le ve.", "a2 = \"Tito se cuela. La señora le ve."},
          {"a3 = \"Nadie escucha el audio.", "a3 = \"Tito no oye nada. Nadie escucha el audio."},
          {"a2 = \"Poco a poco:", "a2 = \"Tito va poco a poco:"}},
         "level 5 field a3: 12 of 28 outcomes open with \"Tito\"; at most 40 % (11)"},
        {{{"a2 = \"La señora le ve.", "a2 = \"Tito se cuela. La señora le ve."},
          {"a3 = \"La señora le deja", "a3 = \"Tito pregunta. La señora le deja"}},
         "level 3 field a1: all four outcomes open with \"Tito\""},
        {{{"mojado y sin voz.", "mojado y sin voz. Otra vez."},
          {"con la cara roja.", "con la cara roja. Muy roja."},
          {"no es de la familia.", "no es de la familia. Ni el gato."}},
         "level 4 outcomes: 5 of 28 outcomes close on a fragment of three words or fewer"},
        {{{"Tito sube a empujones", "Tito sube con el móvil a empujones"},
          {"Tito mira al suelo", "Tito mira el móvil"},
          {"Tito suspira.", "Tito mira el móvil y suspira."},
          {"Eran fotos de un gato.", "Eran fotos de un gato en el móvil."},
          {"Tito levanta el peso", "Tito deja el móvil y levanta el peso"}},
         ""},
    };
    for (const VoiceShare& c : cases) {
        FixtureCopy copy;
        for (const auto& [from, to] : c.edits)
            ASSERT_TRUE(copy.replace("block_01.toml", from, to)) << from;
        lint::ContentLint lint(*fonts_, *speller_);
        lint.check_folder(copy.dir().string());
        if (c.finding.empty()) {
            // Phones are counted, and over four they only warn.
            EXPECT_EQ(lint.error_count(), 0) << all(lint);
            // The five edits put "móvil" into five different levels, so the count rises from 0 to
            // 5.
            EXPECT_NE(lint.summary().find("phones in 5 levels [at most 4]"), std::string::npos)
                << lint.summary();
            // Going on to the search would prove nothing, since an empty string is found in any
            // message.
            continue;
        }
        const bool found = std::any_of(
            lint.findings().begin(), lint.findings().end(), [&](const lint::Finding& f) {
                // The message is searched and not format(), so file and line are not checked here;
                // the text itself names the level.
                return f.error && f.message.find(c.finding) != std::string::npos;
            });
        EXPECT_TRUE(found) << "expected " << c.finding << "; got:" << all(lint);
    }
}

}  // namespace
