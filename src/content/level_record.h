#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace content {

// The nine text fields of a level, in the order the lookup assigns them.
enum class Field { text, o1, o2, o3, o4, a1, a2, a3, a4 };
inline constexpr size_t field_count = 9;
inline constexpr std::array<Field, field_count> all_fields = {Field::text, Field::o1, Field::o2,
                                                              Field::o3,   Field::o4, Field::a1,
                                                              Field::a2,   Field::a3, Field::a4};

constexpr std::string_view field_name(Field f) {
    constexpr std::array<std::string_view, field_count> names = {"text", "o1", "o2", "o3", "o4",
                                                                 "a1",   "a2", "a3", "a4"};
    return names[static_cast<size_t>(f)];
}

constexpr bool is_option(Field f) {
    return f >= Field::o1 && f <= Field::o4;
}
constexpr bool is_outcome(Field f) {
    return f >= Field::a1;
}
// 0..3 for o1..o4 and a1..a4.
constexpr int field_slot(Field f) {
    return is_option(f) ? int(f) - int(Field::o1) : is_outcome(f) ? int(f) - int(Field::a1) : -1;
}

// One text as written, with the lines where it stands so that a fix can be found.
struct FieldText {
    std::string value;
    int line = 0;
    std::optional<std::string> ios;
    int ios_line = 0;

    const std::string& for_ios(bool ios_kind) const { return ios_kind && ios ? *ios : value; }
};

struct LevelRecord {
    int number = 0;
    std::string file;  // the block file it stands in
    int line = 0;      // the line of its [[level]]
    std::array<FieldText, field_count> fields;

    const FieldText& operator[](Field f) const { return fields[static_cast<size_t>(f)]; }
    FieldText& operator[](Field f) { return fields[static_cast<size_t>(f)]; }
};

struct AnswerEntry {
    int level = 0;
    int option = 0;
    int line = 0;
};

}  // namespace content
