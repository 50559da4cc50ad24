#pragma once
// Checks how a level picture puts its people and things together: every prop
// in a hand or on a surface, every arm on a shoulder, one torso under each head,
// Tito in every frame, hats and glasses on heads, nothing cut by the frame's
// edge by accident, and a named kind of shot for every frame. The parts library
// describes its joints and surfaces with data-* attributes
// (assets/pictures/parts/README.md).

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace picture_check {

// The rules, by the names an allow list uses.
inline constexpr const char* kHeld = "held";
inline constexpr const char* kOneBody = "one-body";
inline constexpr const char* kShoulder = "shoulder";
inline constexpr const char* kEdge = "edge";
inline constexpr const char* kOnHead = "on-head";
inline constexpr const char* kTorso = "torso";
inline constexpr const char* kTito = "tito";
inline constexpr const char* kContact = "contact";
inline constexpr const char* kShot = "shot";
// Not a drawing rule: a reference or attribute the check cannot read.
inline constexpr const char* kSource = "source";

bool is_rule(const std::string& name);

struct Finding {
    std::string file;
    int line = 0;
    int frame = -1;  // -1: not inside a frame
    std::string part;
    std::string rule;
    std::string message;
};

// "file:line: frame N: part 'id': message"
std::string format(const Finding& finding);

// The kinds of shot a frame names in data-shot.
inline constexpr const char* kShotKinds[] = {"wide", "medium", "close", "over", "high", "low"};

// Each frame's data-shot, in order ("" where a frame names none).
std::vector<std::string> shots_of(const std::filesystem::path& svg);

std::vector<Finding> check_picture(const std::filesystem::path& svg);

// Levels still waiting for their redraw: one line per file, "s_5.svg held edge".
struct AllowList {
    struct Entry {
        std::set<std::string> rules;
        int line = 0;
    };
    std::string file;
    std::vector<std::pair<std::string, Entry>> entries;
    const Entry* find(const std::string& name) const;
};

// Reads an allow list; a line it cannot use becomes a finding naming its line.
AllowList read_allow_list(const std::filesystem::path& path, std::vector<Finding>& problems);

// Drops the findings the allow list lets through and reports entries that
// allow a rule their file no longer breaks, so the list shrinks with the redraws.
std::vector<Finding> apply_allow_list(const AllowList& allow, const std::filesystem::path& svg,
                                      std::vector<Finding> findings);

}  // namespace picture_check
