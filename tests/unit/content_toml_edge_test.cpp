// Inputs that reach faults of toml++ 3.3 (marzer/tomlplusplus issues 190 and 294): its
// checks for Unicode whitespace and for the start of a key assume what these break. The
// build of the library the game runs gets them right, and these keep it so: an unquoted
// Spanish text and a table header without a name are reported on their line, and a line
// joined with a backslash may start with an accented letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_set.h"
#include "content_fixture.h"

namespace {

using content::LevelSet;
using content_test::FixtureCopy;

TEST(ContentTomlEdges, BrokenLinesAreReportedWhereTheyStand) {
    struct Case {
        const char* file;
        std::string from, to, marker, message;
    } cases[] = {
        {"block_01.toml", "o1 = \"a) Subir a empujones\"", "o1 = ¡Subir a empujones!", "o1 = ¡",
         "level 1 field o1: not valid TOML"},
        {"block_01.toml", "o1 = \"a) Subir a empujones\"", "o1 = \"a) Subir\" ¿o no?", "o1 = \"a",
         "level 1 field o1: not valid TOML"},
        {"answers.toml", "[answers]", "[&answers]", "[&", "not valid TOML"},
        {"answers.toml", "[answers]", "[[[answers]]]", "[[[", "not valid TOML"},
    };
    for (const Case& c : cases) {
        FixtureCopy copy;
        ASSERT_TRUE(copy.replace(c.file, c.from, c.to)) << c.to;
        const std::string text = content_test::read_file(copy.dir() / c.file);
        const std::string where =
            copy.path(c.file) + ":" + std::to_string(content_test::line_of(text, c.marker)) + ": ";
        LevelSet set;
        std::vector<std::string> errors;
        EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors)) << c.to;
        ASSERT_FALSE(errors.empty()) << c.to;
        EXPECT_EQ(errors.front().rfind(where + c.message, 0), 0u) << c.to << ": " << errors.front();
    }
}

TEST(ContentTomlEdges, AJoinedLineMayStartWithAnAccentedLetter) {
    FixtureCopy copy;
    ASSERT_TRUE(copy.replace("block_01.toml", "o1 = \"a) Subir a empujones\"",
                             "o1 = \"\"\"a) Subir \\\n  ¡a empujones! \\\n\n   ¿o no? \\\n"
                             "árbol\"\"\""));
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_TRUE(content_test::load_levels(set, copy.dir(), errors))
        << (errors.empty() ? "" : errors.front());
    ASSERT_NE(set.record(1), nullptr);
    EXPECT_EQ((*set.record(1))[content::Field::o1].value, "a) Subir ¡a empujones! ¿o no? árbol");
}

}  // namespace
