/*
 * Runs the picture checker on SVG fixtures and pins down what it reports: the rule, the source
 * line, the frame, the part and a piece of the message. check_picture turns a file into a list of
 * findings; most tests compare that list directly, and the allow-list test passes it on to
 * apply_allow_list to see what is left. Frames count from 0, and -1 marks a finding about the
 * picture as a whole. The expected line numbers point into the fixtures, so adding or removing a
 * line there means changing the numbers here.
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

// Streamed into the assertions on the number of findings, so a wrong count shows what was really
// found.
std::string all(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += picture_check::format(f) + "\n";
    return out;
}

TEST(PictureCheck, EveryJointInPlacePasses) {
    // Mirrored, rotated and scaled parts, x/y after a transform, xlink:href,
    // drawn hands, resting props, intended crops and half bodies; things on a
    // floor, a table, a wall and a shelf the scene draws, in a hand and thrown.
    auto findings = picture_check::check_picture(kFixtures / "good.svg");
    EXPECT_TRUE(findings.empty()) << all(findings);
}

// One faulty fixture and the single finding it must give. An empty part means that the finding
// names no part, as when a whole frame lacks its kind of shot; says is only a piece of the
// message.
struct BadCase {
    const char* fixture;
    const char* rule;
    int line;
    int frame;
    const char* part;
    const char* says;
};

class PictureCheckBad : public testing::TestWithParam<BadCase> {};

// Each fixture must break one rule and nothing else, so a checker change that reports the same
// fault twice fails here too. The count is asserted first because front() on an empty list is
// undefined. The last check covers the printed form: for loose_arm.svg it must contain
// "loose_arm.svg:4: frame 0".
TEST_P(PictureCheckBad, NamesFileLineFrameAndPart) {
    const BadCase& c = GetParam();
    auto findings = picture_check::check_picture(kFixtures / c.fixture);
    ASSERT_EQ(findings.size(), 1u) << all(findings);
    const Finding& f = findings.front();
    EXPECT_EQ(f.rule, c.rule);
    EXPECT_EQ(f.line, c.line);
    EXPECT_EQ(f.frame, c.frame);
    EXPECT_EQ(f.part, c.part);
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
    EXPECT_NE(picture_check::format(f).find(std::string(c.fixture) + ":" + std::to_string(c.line) +
                                            ": frame " + std::to_string(c.frame)),
              std::string::npos)
        << picture_check::format(f);
}

// Every row becomes a test of its own, so one failing fixture does not stop the others. A new
// fault needs its fixture file and a row here.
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
        BadCase{"bad_points.svg", "source", 3, 0, "bad_points", "is not a list of x,y points"},
        BadCase{"bad_floor.svg", "source", 3, 0, "",
                "data-floor=\"low\" is not a list of y values"},
        BadCase{"no_torso.svg", "torso", 4, 0, "other_head",
                "the head has no torso under its neck at 420,416"},
        BadCase{"no_tito.svg", "tito", 2, 0, "", "Tito is not in this frame"},
        // A close-up is no exception: a hand rising from the frame's edge is joined to no one.
        BadCase{"loose_hand.svg", "shoulder", 5, 0, "hand",
                "a loose arm from the frame's edge, at 450,330, on no body's shoulder"},
        BadCase{"floating_cup.svg", "contact", 5, 0, "cup",
                "its bottom at 250,202 is on no floor line, seat or table top"},
        // Saying where it lies is not enough: it must really reach the table.
        BadCase{"false_rest.svg", "contact", 5, 0, "phone",
                "its bottom at 400,220 is on no floor line, seat or table top"},
        BadCase{"sign_in_air.svg", "contact", 5, 0, "sign", "and its box on no wall"},
        BadCase{"no_shot.svg", "shot", 2, 0, "", "the frame names no kind of shot"},
        BadCase{"bad_shot.svg", "shot", 2, 0, "", "data-shot=\"closeup\" is no kind of shot"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // Googletest allows no dot in a test name, so the name is cut at the first one:
        // "floating_prop.svg" gives "floating_prop". Names must also be unique within the suite,
        // so two rows cannot share a fixture.
        std::string name = info.param.fixture;
        return name.substr(0, name.find('.'));
    });

TEST(PictureCheck, CutsOnlyWhereTheSourceSaysSo) {
    auto findings = picture_check::check_picture(kFixtures / "cut_person.svg");
    ASSERT_EQ(findings.size(), 2u) << all(findings);
    // The frame number doubles as the index, which holds because there is one finding for each of
    // the two frames, in frame order. The message must also quote the data-crop value that
    // concerns this edge.
    for (int frame : {0, 1}) {
        EXPECT_EQ(findings[frame].frame, frame);
        EXPECT_EQ(findings[frame].rule, "edge");
        EXPECT_EQ(findings[frame].part, "body");
        EXPECT_NE(findings[frame].message.find("cut by the right edge"), std::string::npos);
        EXPECT_NE(findings[frame].message.find("data-crop=\"right\""), std::string::npos);
    }
}

// The same "edge" rule for things other than people: a prop, a speech bubble and a sign, each in a
// frame of its own and each cut by a different edge.
TEST(PictureCheck, PropsSignsAndBubblesAreCutOnlyWhereTheSourceSaysSo) {
    auto findings = picture_check::check_picture(kFixtures / "cut_things.svg");
    ASSERT_EQ(findings.size(), 3u) << all(findings);
    struct Want {
        int frame, line;
        const char *part, *says;
    } want[] = {{0, 5, "table", "the prop is cut by the right edge"},
                {1, 9, "bubble", "the speech bubble is cut by the top edge"},
                {2, 15, "sign", "the sign is cut by the left edge"}};
    // Findings are matched to the rows by position, so they must come in frame order: 0, 1, 2.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(findings[i].rule, "edge");
        EXPECT_EQ(findings[i].frame, want[i].frame);
        EXPECT_EQ(findings[i].line, want[i].line);
        EXPECT_EQ(findings[i].part, want[i].part);
        EXPECT_NE(findings[i].message.find(want[i].says), std::string::npos) << findings[i].message;
    }
}

TEST(PictureCheck, ALevelNeedsMoreThanOneKindOfShot) {
    auto findings = picture_check::check_picture(kFixtures / "one_shot.svg");
    ASSERT_EQ(findings.size(), 1u) << all(findings);
    EXPECT_EQ(findings[0].rule, "shot");
    // The fault lies in the three frames taken together, so no single frame is named.
    EXPECT_EQ(findings[0].frame, -1);
    EXPECT_NE(findings[0].message.find("all 3 frames are 'medium' shots"), std::string::npos);

    // One entry per frame, in order. Three different kinds here are why good.svg does not break
    // the rule that one_shot.svg breaks.
    EXPECT_EQ(picture_check::shots_of(kFixtures / "good.svg"),
              (std::vector<std::string>{"wide", "close", "medium"}));
    // A frame that names no kind still takes its place as an empty string, so the list keeps one
    // entry for it instead of coming back empty.
    EXPECT_EQ(picture_check::shots_of(kFixtures / "no_shot.svg"), std::vector<std::string>{""});
}

// A file that is not there is reported the same way as one that cannot be parsed: one "source"
// finding, with no exception reaching the caller.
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
    // Faults in the list itself are added to problems, while the entries that could be read are
    // still returned and used below.
    auto allow = picture_check::read_allow_list(kFixtures / "unchecked.txt", problems);
    // The line naming no known rule is refused with its line.
    ASSERT_EQ(problems.size(), 2u) << all(problems);
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_NE(problems[0].message.find("unknown rule 'sideways'"), std::string::npos);
    EXPECT_NE(problems[1].message.find("names no rule"), std::string::npos);

    // The only finding of floating_prop.svg is of the rule 'held', which the list allows for it,
    // so nothing is left.
    auto floating = kFixtures / "floating_prop.svg";
    EXPECT_TRUE(
        picture_check::apply_allow_list(allow, floating, picture_check::check_picture(floating))
            .empty());

    // Allowed to break 'held', which it no longer does: the list must shrink.
    auto cut = kFixtures / "cut_person.svg";
    // The two "edge" findings of cut_person.svg are let through, and one new finding takes their
    // place, for the 'held' entry that matched nothing.
    auto left = picture_check::apply_allow_list(allow, cut, picture_check::check_picture(cut));
    ASSERT_EQ(left.size(), 1u) << all(left);
    EXPECT_EQ(left[0].line, 3);
    EXPECT_NE(left[0].message.find("no longer breaks 'held'"), std::string::npos);

    // A level not on the list keeps every finding.
    auto arm = kFixtures / "loose_arm.svg";
    // One finding goes in and the same number comes out.
    EXPECT_EQ(picture_check::apply_allow_list(allow, arm, picture_check::check_picture(arm)).size(),
              1u);
}

}  // namespace
