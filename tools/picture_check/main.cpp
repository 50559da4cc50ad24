// picture_check [--allow LIST] LEVEL.svg...: fails when a level picture puts a
// prop in no hand and on no surface, an arm on no shoulder, a head on no torso
// or on two, a hat off a head, leaves Tito out of a frame, cuts something at
// the frame's edge without saying so, or names no kind of shot.
// picture_check --shots LEVEL.svg...: counts each level's kinds of shot, and the set's.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture_check.h"

namespace {

// "s_1.svg: close 1, medium 3, wide 1" a level, then the whole set's counts.
int print_shots(const std::vector<const char*>& files) {
    using namespace picture_check;
    std::map<std::string, int> all;
    int unnamed = 0;
    for (const char* file : files) {
        std::map<std::string, int> level;
        for (const std::string& kind : shots_of(file)) ++level[kind.empty() ? "none" : kind];
        std::string line = std::filesystem::path(file).filename().string() + ":";
        const char* sep = " ";
        for (const auto& [kind, n] : level) {
            line += sep + kind + " " + std::to_string(n);
            sep = ", ";
            all[kind] += n;
        }
        unnamed += level.count("none") ? level["none"] : 0;
        std::printf("%s\n", line.c_str());
    }
    std::string line = "all " + std::to_string(files.size()) + " levels:";
    const char* sep = " ";
    for (const auto& [kind, n] : all) {
        line += sep + kind + " " + std::to_string(n);
        sep = ", ";
    }
    std::printf("%s\n", line.c_str());
    return unnamed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace picture_check;
    std::vector<Finding> problems;
    std::optional<AllowList> allow;
    std::vector<const char*> files;
    bool shots = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0) {
            shots = true;
        } else if (std::strcmp(argv[i], "--allow") == 0 && i + 1 < argc) {
            allow = read_allow_list(argv[++i], problems);
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: picture_check [--allow LIST | --shots] LEVEL.svg...\n");
            return 2;
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: picture_check [--allow LIST | --shots] LEVEL.svg...\n");
        return 2;
    }
    if (shots) return print_shots(files);
    for (const char* file : files) {
        std::vector<Finding> found = check_picture(file);
        if (allow) found = apply_allow_list(*allow, file, std::move(found));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const Finding& f : problems) std::fprintf(stderr, "%s\n", format(f).c_str());
    return problems.empty() ? 0 : 1;
}
