/*
 * Loads level texts, answer key and layout from a folder of TOML files and checks what can be
 * looked up afterwards and what is reported when a file is wrong. Tests that only read share one
 * set loaded from the clean fixture, while tests that damage files work on a FixtureCopy of their
 * own and load that. Lookups write into a GameState filled with placeholders, so a field left
 * alone still shows its placeholder. The texts quoted here must stand word for word in the
 * fixture, because edits are made by finding them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "content/level_picture.h"
#include "content/level_set.h"
#include "content_fixture.h"

namespace {

using content::LevelSet;
using content_test::FixtureCopy;
using content_test::line_of;
using content_test::read_file;
using content_test::write_file;

// These texts differ from the fixture's, so a field that a lookup did not write can be recognised.
flow::GameState placeholders() {
    flow::GameState s;
    s.text = "This level is not completed";
    s.options = {"This would be option A", "This would be option B", "This would be option C",
                 "This would be option D"};
    s.outcomes = {"Blabla", "BlehBleh", "Blerg Blerg", "Blerg Blerg"};
    return s;
}

// Compares only the texts a lookup writes; other fields of GameState do not count.
bool same_texts(const flow::GameState& x, const flow::GameState& y) {
    return x.text == y.text && x.options == y.options && x.outcomes == y.outcomes;
}

// Loaded once, on the first call, and then shared; it is const, so no test can change it for the
// others. A fixture that fails to load is reported in the test that happened to call first.
const LevelSet& good_set() {
    static const LevelSet set = [] {
        LevelSet s;
        std::vector<std::string> errors;
        EXPECT_TRUE(content_test::load_levels(s, content_test::good_fixture(), errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        return s;
    }();
    return set;
}

// The fixture has variants for level 1 text and o3, level 5 a3, and level 6 o4 and a4. Options and
// outcomes count from 0 here, so o3 is options[2] and a4 is outcomes[3].
TEST(ContentLevelSet, LookupWritesTheVariantsOnlyOnIos) {
    const LevelSet& set = good_set();
    for (rt::PlatformKind kind :
         {rt::PlatformKind::ios, rt::PlatformKind::android, rt::PlatformKind::other}) {
        // Android and the other platforms must both get the ordinary text, so a single flag
        // decides every expectation below.
        const bool ios = kind == rt::PlatformKind::ios;
        flow::GameState s = placeholders();
        set.lookup(1, kind, s);
        EXPECT_EQ(s.text, ios ? "Tito espera el autobús bajo la lluvia.#Llega lleno hasta la "
                                "misma puerta.#¿Qué haría Tito?"
                              : "Tito espera el autobús bajo la lluvia.#Llega lleno hasta la "
                                "dichosa puerta.#¿Qué haría Tito?");
        EXPECT_EQ(s.options[2], ios ? "c) Hablar con el conductor" : "c) Gritar al conductor");
        EXPECT_EQ(s.options[0], "a) Subir a empujones");
        EXPECT_EQ(s.outcomes[3],
                  "Tito va andando bajo la lluvia. Llega empapado y el autobús lleno le "
                  "adelanta en la esquina.");

        set.lookup(5, kind, s);
        // The word stands in the ordinary outcome only: not finding it must coincide with iOS. The
        // check on level 6 below runs the other way, with a word that only the variant has.
        EXPECT_EQ(s.outcomes[2].find("culo") == std::string::npos, ios);
        set.lookup(6, kind, s);
        EXPECT_EQ(s.options[3], ios ? "d) Soltar un grito muy alto" : "d) Soltar un taco muy alto");
        EXPECT_EQ(s.outcomes[3].find("grita") != std::string::npos, ios);
        EXPECT_EQ(s.text.rfind("Tito está en la sala", 0), 0u);

        // Every field of a level without variants is the same on every kind.
        flow::GameState two = placeholders(), two_ios = placeholders();
        // Looked up for the kind of this round and again for iOS, since level 2 must not depend on
        // the platform.
        set.lookup(2, kind, two);
        set.lookup(2, rt::PlatformKind::ios, two_ios);
        EXPECT_TRUE(same_texts(two, two_ios));
        EXPECT_EQ(two.outcomes[2], "Tito se queda el viernes. Y el siguiente. Y el otro.");
    }
}

// 0, -1 and 101 lie outside 1 to 100, 2.5 is no whole number, and 7 and 21 are possible levels the
// fixture has no record of. 1e300 does not fit an int and NaN fails every comparison, so both have
// to be turned away before the number is converted.
TEST(ContentLevelSet, LevelsWithoutARecordWriteNothing) {
    const LevelSet& set = good_set();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double level : {0.0, 21.0, 101.0, 2.5, -1.0, 7.0, 1e300, nan}) {
        for (rt::PlatformKind kind :
             {rt::PlatformKind::ios, rt::PlatformKind::android, rt::PlatformKind::other}) {
            flow::GameState s = placeholders();
            set.lookup(level, kind, s);
            EXPECT_TRUE(same_texts(s, placeholders())) << "level " << level;
        }
    }
}

// Options count from 1 in the answer key. A level without an entry, such as 7 or 10, gives nullopt
// and not 0, as does a number that is no level.
TEST(ContentLevelSet, RightOption) {
    const LevelSet& set = good_set();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, std::optional<int>>> cases = {{1, 2},
                                                                      {2, 1},
                                                                      {4, 4},
                                                                      {6, 1},
                                                                      {10, std::nullopt},
                                                                      {0, std::nullopt},
                                                                      {101, std::nullopt},
                                                                      {2.5, std::nullopt},
                                                                      {7, std::nullopt},
                                                                      {nan, std::nullopt}};
    for (const auto& [level, option] : cases) EXPECT_EQ(set.right_option(level), option) << level;
}

// The name comes from the number alone, with no set loaded. 99.999 must give no name: it is
// neither rounded up to 100 nor cut to 99.
TEST(ContentLevelSet, LevelPictureName) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, std::optional<std::string>>> cases = {
        {1, "s_1"},
        {57, "s_57"},
        {100, "s_100"},
        {0, std::nullopt},
        {101, std::nullopt},
        {2.5, std::nullopt},
        {-3, std::nullopt},
        {nan, std::nullopt},
        {1e300, std::nullopt},
        {99.999, std::nullopt}};
    for (const auto& [level, name] : cases)
        EXPECT_EQ(content::level_picture_name(level), name) << level;
}

// Three parts give a.a.a. The 100000 parts used below make a key of 199999 characters, far deeper
// than a parser could follow by calling itself once for each part without using a great deal of
// stack.
std::string dotted_key(int parts) {
    std::string key = "a";
    for (int i = 1; i < parts; ++i) key += ".a";
    return key;
}

// One edit to a clean copy and the error it must cause. `from` has to stand in the file as
// written, and only its first occurrence is replaced.
struct BrokenFile {
    std::string name;
    std::string file;
    std::string from;  // empty: the whole file becomes `to`
    std::string to;
    std::string marker;  // where the error must point: the line of this text in the new file
    std::string message;
};

// Every case makes one edit in a fresh copy, loads it, and looks for an error that begins with
// path, line and colon and contains the expected words. The line is worked out from the marker
// after the edit, so cases need not change when lines of the fixture move.
TEST(ContentLevelSet, BrokenFilesGiveFileLineErrors) {
    const std::vector<BrokenFile> cases = {
        {"unknown key", "block_01.toml", "o4 = \"d) Ir andando\"",
         "o4 = \"d) Ir andando\"\ncolor = \"rojo\"", "color", "unknown key \"color\""},
        {"field twice", "block_01.toml", "o2 = \"b) Esperar al siguiente\"",
         "o2 = \"b) Esperar al siguiente\"\no2 = \"b) Otra\"", "b) Otra",
         "level 1 field o2: not valid TOML"},
        {"missing field", "block_01.toml",
         "a4 = \"Tito va andando bajo la lluvia. Llega empapado y el autobús lleno le adelanta "
         "en la esquina.\"\n",
         "", "[[level]]", "level 1 has no field a4"},
        {"wrong block", "block_01.toml", "number = 5", "number = 7", "number = 7",
         "level 7 is in the wrong block"},
        {"number too big", "block_01.toml", "number = 5", "number = 101", "number = 101",
         "outside 1 to 100"},
        {"number zero", "block_01.toml", "number = 5", "number = 0", "number = 0",
         "outside 1 to 100"},
        {"number not whole", "block_01.toml", "number = 5", "number = \"5\"", "number = \"5\"",
         "whole number"},
        {"no number", "block_01.toml", "number = 5\n", "", "[[level]]\ntext = \"Tito va",
         "has no number"},
        {"level twice", "block_01.toml", "number = 4", "number = 3",
         "number = 3\ntext = \"La familia", "level 3 is given twice"},
        {"variant without a place", "block_01.toml", "o1 = \"a) Mirar al suelo\"",
         "o1 = \"a) Mirar al suelo\"\no1_ios = \"a) Mirar\"", "o1_ios",
         "level 2 field o1 has no iOS variant"},
        {"field not a text", "block_01.toml", "a4 = \"Tito se come la barra.", "a4 = 3\nx4 = \"",
         "a4 = 3", "must be a text"},
        {"not UTF-8", "block_01.toml", "Y el siguiente.", "Y el sig\xff\xfeiente.", "sig\xff",
         "level 2 field a3: not valid TOML"},
        {"binary junk", "block_01.toml", "",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff\xfe\x80[[",
                     13),
         "\x7f", "not valid TOML"},
        {"level as a single table", "block_02.toml", "", "[level]\nnumber = 6\n", "[level]",
         "list of tables"},
        {"answer outside 1..4", "answers.toml", "3 = 3", "3 = 5", "3 = 5",
         "right option must be a whole number 1 to 4"},
        {"answer for no level", "answers.toml", "3 = 3", "0 = 3", "0 = 3", "not a level number"},
        {"answer given twice", "answers.toml", "3 = 3", "3 = 3\n03 = 1", "03 = 1",
         "level 3 has a second answer-key entry"},
        {"answer key twice in TOML", "answers.toml", "3 = 3", "3 = 3\n3 = 1", "3 = 1",
         "level 3 answer key: not valid TOML"},
        {"answers without table", "answers.toml", "[answers]", "[answer]", "[answer]",
         "unknown key \"answer\""},
        {"epilogue key", "epilogue.toml", "text = ", "texto = ", "texto", "unknown key"},
        {"deeply dotted key", "block_02.toml", "", "[" + dotted_key(100000) + "]\n", "[a.",
         "too many dotted parts"},
        {"block beyond 20", "block_21.toml", "", "", "", "not a block of the game"},
        {"blocks that miss levels", "levels.toml", "count = 20", "count = 19", "count = 19",
         "19 blocks of 5 levels are not the game's 100 levels"},
        {"block size not a number", "levels.toml", "levels = 5", "levels = \"5\"",
         "levels = ", "[blocks] levels must be a whole number from 1 to 100"},
        {"layout without blocks", "levels.toml", "[blocks]", "[block]", "[block]",
         "unknown table \"block\""},
        {"variant of no field", "levels.toml", "5 = [\"a3\"]", "5 = [\"a5\"]",
         "5 = ", "level 5: a variant is of text, o1 to o4 or a1 to a4"},
        {"variant of no level", "levels.toml", "6 = [", "101 = [", "101 = [",
         "[ios_variants] takes lines like"},
        {"variant not a list", "levels.toml", "6 = [\"o4\", \"a4\"]", "6 = \"o4\"",
         "6 = ", "[ios_variants] takes lines like"},
    };
    for (const BrokenFile& c : cases) {
        FixtureCopy copy;
        // An empty `from` overwrites the file or creates it: block_21.toml is not in the clean set
        // and comes into being here, empty.
        if (c.from.empty())
            write_file(copy.dir() / c.file, c.to);
        else
            ASSERT_TRUE(copy.replace(c.file, c.from, c.to)) << c.name;
        const std::string text = read_file(copy.dir() / c.file);
        const int line = c.marker.empty() ? 1 : line_of(text, c.marker);
        // line_of gives 0 for a marker that is not in the file, which is a mistake in the case and
        // not in the loader.
        ASSERT_GT(line, 0) << c.name;
        LevelSet set;
        std::vector<std::string> errors;
        EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors)) << c.name;
        const std::string where = copy.path(c.file) + ":" + std::to_string(line) + ": ";
        // One matching error is enough, since a single edit may cause several. Searching backwards
        // from position 0 finds the text only at the very start of the message.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(where, 0) == 0 && e.find(c.message) != std::string::npos;
        });
        // All messages are gathered so that a failure shows what the loader said instead.
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        EXPECT_TRUE(found) << c.name << ": expected " << where << "..." << c.message
                           << "; got:" << all;
        // What stayed readable is still served.
        if (c.file == "answers.toml" || c.file == "epilogue.toml" || c.file == "block_21.toml") {
            // Level 2 stands in block_01.toml, which these cases leave alone, so it must be there
            // although the load as a whole returned false.
            EXPECT_NE(set.record(2), nullptr) << c.name;
        }
    }
}

// The iOS variants are the layout's: another whitelist lets other fields carry one,
// and the messages name the fields it gives.
TEST(ContentLevelSet, TheLayoutSaysWhichFieldsHaveAnIosVariant) {
    FixtureCopy copy;
    // Level 2 o1 is put on the layout's list, and the next edit gives the block that variant. The
    // same edit of the block without this one is an error, as the case "variant without a place"
    // shows.
    ASSERT_TRUE(copy.replace("levels.toml", "5 = [\"a3\"]", "2 = [\"o1\"]\n5 = [\"a3\"]"));
    ASSERT_TRUE(copy.replace("block_01.toml", "o1 = \"a) Mirar al suelo\"",
                             "o1 = \"a) Mirar al suelo\"\no1_ios = \"a) Mirar\""));
    LevelSet set;
    std::vector<std::string> errors;
    ASSERT_TRUE(content_test::load_levels(set, copy.dir(), errors)) << errors.front();
    EXPECT_TRUE(set.has_ios_variant(2, content::Field::o1));
    EXPECT_FALSE(set.has_ios_variant(2, content::Field::o2));
    // The fields are listed in order of level, with "and" between two of the same level.
    EXPECT_EQ(set.ios_variant_fields(),
              "level 1 text and o3, level 2 o1, level 5 a3, level 6 o4 "
              "and a4");
    flow::GameState ios = placeholders(), other = placeholders();
    set.lookup(2, rt::PlatformKind::ios, ios);
    set.lookup(2, rt::PlatformKind::android, other);
    EXPECT_EQ(ios.options[0], "a) Mirar");
    EXPECT_EQ(other.options[0], "a) Mirar al suelo");

    // Without level 6 in the list, its variants are refused where they stand.
    ASSERT_TRUE(copy.replace("levels.toml", "6 = [\"o4\", \"a4\"]\n", ""));
    // Cleared so that the count below covers this load alone. The set is loaded again in place.
    errors.clear();
    EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors));
    // One error for each variant that lost its place: o4_ios and a4_ios of level 6.
    ASSERT_EQ(errors.size(), 2u);
    // The fields named in brackets follow the layout as it now is: level 2 o1 has joined and level
    // 6 is gone.
    EXPECT_NE(errors[0].find("level 6 field o4 has no iOS variant in the game (only level 1 text "
                             "and o3, level 2 o1, level 5 a3): remove o4_ios"),
              std::string::npos)
        << errors[0];
}

TEST(ContentLevelSet, WithoutItsLayoutTheSetIsNotReadAndSaysWhatTheFileGives) {
    FixtureCopy copy;
    content_test::fs::remove(copy.dir() / "levels.toml");
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(copy.path("levels.toml") + ":1: missing: it gives the blocks", 0), 0u)
        << errors[0];
    EXPECT_TRUE(set.records().empty());
}

// Two files are removed but only answers.toml is reported. Level 3 keeps its texts and merely has
// no right option.
TEST(ContentLevelSet, MissingFilesAndFolder) {
    FixtureCopy copy;
    content_test::fs::remove(copy.dir() / "answers.toml");
    content_test::fs::remove(copy.dir() / "block_02.toml");
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(copy.path("answers.toml") + ":1: missing", 0), 0u) << errors[0];
    EXPECT_NE(set.record(3), nullptr);
    EXPECT_EQ(set.record(6), nullptr);  // a missing block is no error
    EXPECT_EQ(set.right_option(3), std::nullopt);

    errors.clear();
    // The set still holds records from the load above; a load from a folder that does not exist
    // must drop them and give a single error.
    EXPECT_FALSE(content_test::load_levels(set, copy.dir() / "nowhere", errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(set.records().empty());
}

// Cut and damaged copies of a real block: the loader reports or loads, and never crashes.
TEST(ContentLevelSet, DamagedFilesNeverCrash) {
    FixtureCopy copy;
    const std::string good = read_file(copy.dir() / "block_01.toml");
    std::vector<std::string> variants;
    // Cut after every 11th byte, beginning with the empty file, so the text breaks off inside
    // keys, strings and headers alike.
    for (size_t cut = 0; cut < good.size(); cut += 11) variants.push_back(good.substr(0, cut));
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. The nine bytes are ones that mean something to TOML or break UTF-8.
    const std::string nasty = std::string("\0\xff\"[=\n\xc3#\\", 9);
    for (size_t at = 0; at < good.size(); at += 23)
        for (char c : nasty) {
            // One byte is overwritten and the length stays the same, so the damage sits in an
            // otherwise intact file.
            std::string v = good;
            v[at] = c;
            variants.push_back(v);
        }
    // The fixed seed gives the same junk on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        // Lengths run from 0 to 599 bytes, and any byte value may occur.
        std::string junk(size_t(random() % 600), '\0');
        for (char& c : junk) c = char(random() % 256);
        variants.push_back(junk);
    }
    for (const std::string& v : variants) {
        // Each variant overwrites the whole block, so one copy serves for all of them and no
        // damage adds up.
        write_file(copy.dir() / "block_01.toml", v);
        LevelSet set;
        std::vector<std::string> errors;
        const bool ok = content_test::load_levels(set, copy.dir(), errors);
        // Some variants may still be valid files, so neither result is demanded; what must hold is
        // that load returns true exactly when it reported nothing.
        EXPECT_EQ(ok, errors.empty());
        for (const std::string& e : errors) EXPECT_EQ(e.rfind(copy.dir().string(), 0), 0u) << e;
        flow::GameState s = placeholders();
        // Run after failed loads too, to read from a set that was filled only in part. The texts
        // are not checked; the calls only have to return.
        for (double level : {1.0, 2.0, 3.0, 4.0, 5.0}) set.lookup(level, rt::PlatformKind::ios, s);
    }
}

}  // namespace
