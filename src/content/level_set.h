#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/level_record.h"
#include "flow/game_state.h"
#include "flow/level_number.h"
#include "runtime/platform_kind.h"

namespace rt {
class AssetSource;
}

namespace content {

// The level records, the answer key and the epilogue, read from the levels folder:
// levels.toml (how many block files, how many levels each, which fields have an
// iOS variant), then block_01.toml .. (block k holds levels nk-n+1 .. nk),
// answers.toml and epilogue.toml. Constant once loaded.
class LevelSet {
  public:
    static constexpr int level_count = flow::LevelNumber::last;
    static constexpr const char* layout_file = "levels.toml";

    // A missing block file only leaves its levels without a record. Every problem is
    // appended as "file:line: message"; what could be read is kept all the same.
    // `folder` is the levels folder in the assets ("" for their root).
    bool load(const rt::AssetSource& assets, std::string_view folder,
              std::vector<std::string>& errors);

    // Writes the nine texts of a level that has a record (the iOS variants when `kind`
    // is ios); any other level, whole or not, leaves the state as it was.
    void lookup(double level, rt::PlatformKind kind, flow::GameState& state) const;
    std::optional<int> right_option(double level) const;
    const std::string& epilogue() const { return epilogue_; }

    const LevelRecord* record(double level) const;
    std::vector<const LevelRecord*> records() const;  // ascending level order
    const std::vector<AnswerEntry>& answer_entries() const { return answer_entries_; }
    const std::string& answers_file() const { return answers_file_; }
    bool answers_read() const { return answers_read_; }  // answers.toml was there and parsed
    const std::string& epilogue_file() const { return epilogue_file_; }
    int epilogue_line() const { return epilogue_line_; }

    static std::string block_file_name(int block);  // "block_01.toml"
    int block_count() const { return block_count_; }
    int block_of(int level) const { return (level + levels_per_block_ - 1) / levels_per_block_; }
    // Whether the field of the level carries a milder iOS text, and all of them in words.
    bool has_ios_variant(int level, Field f) const { return ios_variants_.count({level, f}) > 0; }
    const std::string& ios_variant_fields() const { return ios_variant_fields_; }

  private:
    bool load_layout(const rt::AssetSource& assets, const std::string& file,
                     std::vector<std::string>& errors);
    // "block_01.toml .. block_20.toml (block k holds levels 5k-4 to 5k)"
    std::string blocks_in_words() const;
    void load_block(const rt::AssetSource& assets, const std::string& file, int block,
                    std::vector<std::string>& errors);
    void load_answers(const rt::AssetSource& assets, const std::string& file,
                      std::vector<std::string>& errors);
    void load_epilogue(const rt::AssetSource& assets, const std::string& file,
                       std::vector<std::string>& errors);
    static int whole_level(double level);  // 0 when not a whole number 1..100

    int block_count_ = 0;
    int levels_per_block_ = 1;
    std::set<std::pair<int, Field>> ios_variants_;
    std::string ios_variant_fields_;
    std::array<std::optional<LevelRecord>, level_count + 1> table_;
    std::array<std::optional<int>, level_count + 1> key_;
    std::vector<AnswerEntry> answer_entries_;
    std::string epilogue_;
    std::string answers_file_;
    std::string epilogue_file_;
    int epilogue_line_ = 0;
    bool answers_read_ = false;
};

}  // namespace content
