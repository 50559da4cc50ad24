// The guard against deeply dotted keys looks only at keys: dots in comments and texts, and
// lines joined inside a text, neither reject a good file nor move the line of an error.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/level_set.h"
#include "content_fixture.h"

namespace {

using content::LevelSet;
using content_test::FixtureCopy;

// Were one of these runs read as a key, its 200 dots would make 201 parts, far more than the 101
// that the test below expects to be refused.
const std::string many_dots(200, '.');

TEST(ContentKeyScan, DotsInCommentsAndTextsLoad) {
    using Edit = std::pair<std::string, std::string>;  // the first `from` becomes `to`
    // Both strings must match the fixture letter for letter, or replace() finds nothing and the
    // case stops.
    const std::string o1 = "o1 = \"a) Subir a empujones\"";
    const std::string o2 = "o2 = \"b) Esperar al siguiente\"";
    const struct Case {
        const char* name;
        std::vector<Edit> edits;
    } cases[] = {
        {"row of dots under a heading",
         {{"[[level]]", "# Levels\n# " + many_dots + "\n[[level]]"}}},
        {"comment after a value", {{"number = 1", "number = 1  # " + many_dots}}},
        {"ellipses in a text", {{o1, "o1 = \"a) Subir a empujones" + many_dots + "\""}}},
        {"apostrophe in a comment, then ellipses in a text",
         {{"[[level]]", "# Tito's bus\n[[level]]"},
          {o2, "o2 = \"b) Esperar al bus de O'Donnell" + many_dots + "\""}}},
        {"ellipses in a multi-line text",
         {{o1, "o1 = \"\"\"a) Subir \\\n" + many_dots + " a empujones\"\"\""}}},
    };
    for (const Case& c : cases) {
        FixtureCopy copy;
        // Edits apply in order to one copy, and a missing `from` ends the test, so a case cannot
        // pass on an unedited file.
        for (const auto& [from, to] : c.edits)
            ASSERT_TRUE(copy.replace("block_01.toml", from, to)) << c.name;
        LevelSet set;
        std::vector<std::string> errors;
        EXPECT_TRUE(content_test::load_levels(set, copy.dir(), errors))
            << c.name << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_NE(set.record(1), nullptr) << c.name;
    }
}

TEST(ContentKeyScan, ADeeplyDottedKeyAfterJoinedLinesIsReportedOnItsLine) {
    FixtureCopy copy;
    std::string key = "a";
    // The key ends up with 101 parts: the first "a" and 100 times ".a".
    for (int i = 0; i < 100; ++i) key += ".a";
    ASSERT_TRUE(copy.replace("block_01.toml", "o1 = \"a) Subir a empujones\"",
                             "o1 = \"\"\"a) Subir \\\na empujones\"\"\"\n" + key + " = 1"));
    const std::string text = content_test::read_file(copy.dir() / "block_01.toml");
    const int line = content_test::line_of(text, key);
    LevelSet set;
    std::vector<std::string> errors;
    EXPECT_FALSE(content_test::load_levels(set, copy.dir(), errors));
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 matches just at the start, so the first error must open with this
    // path, line and message.
    EXPECT_EQ(errors.front().rfind(copy.path("block_01.toml") + ":" + std::to_string(line) +
                                       ": a key of too many dotted parts",
                                   0),
              0u)
        << errors.front();
}

}  // namespace
