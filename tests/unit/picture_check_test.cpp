/*
 * Runs the picture checker on SVG fixtures and compares the findings it returns with the ones
 * expected. check_picture gives a list that is empty for a good picture, and it reports a file it
 * cannot read in the same list. The allow-list test then chains the calls: read_allow_list parses
 * the exceptions, and apply_allow_list filters a picture's findings by them and may add findings
 * of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture_check.h"

namespace {

using picture_check::Finding;

const std::filesystem::path kFixtures =
    std::filesystem::path(GAME_SOURCE_DIR) / "tests/fixtures/pictures";

// One formatted finding to a line, for failure messages.
std::string all(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += picture_check::format(f) + "\n";
    return out;
}

TEST(PictureCheck, EveryJointInPlacePasses) {
    // Mirrored, rotated and scaled parts, x/y after a transform, xlink:href,
    // drawn hands, resting props, intended crops and half bodies.
    auto findings = picture_check::check_picture(kFixtures / "good.svg");
    EXPECT_TRUE(findings.empty()) << all(findings);
}

// One faulty fixture and its one finding. The message need only contain says, while the other
// fields are compared whole; part is empty where the finding names none, as for bad_transform.svg.
struct BadCase {
    const char* fixture;
    const char* rule;
    int line;
    int frame;
    const char* part;
    const char* says;
};

class PictureCheckBad : public testing::TestWithParam<BadCase> {};

TEST_P(PictureCheckBad, NamesFileLineFrameAndPart) {
    const BadCase& c = GetParam();
    auto findings = picture_check::check_picture(kFixtures / c.fixture);
    // Exactly one: a single fault must not set off further findings from other rules. It also
    // guards front() below.
    ASSERT_EQ(findings.size(), 1u) << all(findings);
    const Finding& f = findings.front();
    EXPECT_EQ(f.rule, c.rule);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(f.frame, c.frame);
    EXPECT_EQ(f.part, c.part);
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
    // The printed form must hold place and frame together; for the first row that is
    // "floating_prop.svg:5: frame 0".
    EXPECT_NE(picture_check::format(f).find(std::string(c.fixture) + ":" + std::to_string(c.line) +
                                            ": frame " + std::to_string(c.frame)),
              std::string::npos)
        << picture_check::format(f);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PictureCheckBad,
    testing::Values(
        BadCase{"floating_prop.svg", "held", 5, 0, "phone",
                "grip at 350,240 is in no hand (the nearest hand is at 330,240)"},
        BadCase{"two_bodies.svg", "one-body", 6, 0, "head", "one head on 2 bodies"},
        BadCase{"loose_arm.svg", "shoulder", 4, 0, "arm",
                "starts at 330,210, on no body's shoulder"},
        BadCase{"third_arm.svg", "shoulder", 6, 0, "arm", "a second arm on the same shoulder"},
        BadCase{"hat_off.svg", "on-head", 4, 0, "hat",
                "sit on no head (the nearest head's point is 300,80)"},
        BadCase{"missing_part.svg", "source", 3, 0, "no_such_part", "no part 'no_such_part'"},
        BadCase{"missing_file.svg", "source", 3, 0, "body",
                "the parts file 'parts/no_such_file.svg' cannot be read"},
        BadCase{"bad_transform.svg", "source", 3, 0, "", "cannot read transform=\"rotate(ten)\""},
        BadCase{"bad_points.svg", "source", 3, 0, "bad_points", "is not a list of x,y points"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // GoogleTest wants unique names of letters, digits and underscores, so the name stops
        // before the dot: "third_arm.svg" runs as "third_arm". A fixture can therefore stand in
        // one row only.
        std::string name = info.param.fixture;
        return name.substr(0, name.find('.'));
    });

TEST(PictureCheck, CutsOnlyWhereTheSourceSaysSo) {
    auto findings = picture_check::check_picture(kFixtures / "cut_person.svg");
    ASSERT_EQ(findings.size(), 2u) << all(findings);
    // The frame number doubles as the index, so the findings must come in frame order. The message
    // has to quote the attribute that would declare the crop as intended.
    for (int frame : {0, 1}) {
        EXPECT_EQ(findings[frame].frame, frame);
        EXPECT_EQ(findings[frame].rule, "edge");
        EXPECT_EQ(findings[frame].part, "body");
        EXPECT_NE(findings[frame].message.find("cut by the right edge"), std::string::npos);
        EXPECT_NE(findings[frame].message.find("data-crop=\"right\""), std::string::npos);
    }
}

// A malformed file and an absent one are reported alike, as a single "source" finding.
TEST(PictureCheck, UnreadableSourceIsAFindingNotACrash) {
    for (const char* name : {"broken.svg", "no_such_file.svg"}) {
        auto findings = picture_check::check_picture(kFixtures / name);
        ASSERT_EQ(findings.size(), 1u) << name;
        EXPECT_EQ(findings[0].rule, "source");
        EXPECT_NE(findings[0].message.find("cannot read this SVG"), std::string::npos);
    }
}

TEST(PictureCheck, AllowListLetsThroughOnlyWhatItNamesAndShrinks) {
    std::vector<Finding> problems;
    auto allow = picture_check::read_allow_list(kFixtures / "unchecked.txt", problems);
    // The line naming no known rule is refused with its line.
    ASSERT_EQ(problems.size(), 2u) << all(problems);
    // Bad lines are reported through problems while the good ones still come back in allow, which
    // the steps below use.
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_NE(problems[0].message.find("unknown rule 'sideways'"), std::string::npos);
    EXPECT_NE(problems[1].message.find("names no rule"), std::string::npos);

    // This picture breaks "held" once, as the table above shows, and the list excuses it, so
    // nothing is left.
    auto floating = kFixtures / "floating_prop.svg";
    EXPECT_TRUE(
        picture_check::apply_allow_list(allow, floating, picture_check::check_picture(floating))
            .empty());

    // Allowed to break 'held', which it no longer does: the list must shrink.
    auto cut = kFixtures / "cut_person.svg";
    // Unfiltered, this picture gives two "edge" findings. Both are excused, and the one that comes
    // back is new: it reports the list's entry for "held", which matched nothing.
    auto left = picture_check::apply_allow_list(allow, cut, picture_check::check_picture(cut));
    ASSERT_EQ(left.size(), 1u) << all(left);
    EXPECT_EQ(left[0].line, 3);
    EXPECT_NE(left[0].message.find("no longer breaks 'held'"), std::string::npos);

    // A level not on the list keeps every finding.
    auto arm = kFixtures / "loose_arm.svg";
    // The picture's one "shoulder" finding comes through untouched.
    EXPECT_EQ(picture_check::apply_allow_list(allow, arm, picture_check::check_picture(arm)).size(),
              1u);
}

}  // namespace
