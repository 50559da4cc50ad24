#include "runtime/toml_file.h"

#include "runtime/asset_source.h"

namespace rt {

namespace {

constexpr long max_key_parts = 64;

std::string at(const std::string& file, int line) {
    return file + ":" + std::to_string(line > 0 ? line : 1) + ": ";
}

// toml++ limits nested values but not dotted keys, whose depth its recursion
// cannot take. The line of the first key of too many parts, or 0.
int deeply_dotted_line(const std::string& doc) {
    long dots = 0;
    int line = 1;
    char quote = 0;
    for (size_t i = 0; i < doc.size(); ++i) {
        const char c = doc[i];
        if (c == '\n') {
            ++line;
            dots = 0;
        } else if (quote) {
            // A backslash at the end of a line joins lines in the text, not in the count.
            if (c == '\\' && quote == '"' && i + 1 < doc.size() && doc[i + 1] != '\n')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#') {
            // A comment may hold any dots and quotes, as a row of dots under a heading.
            while (i + 1 < doc.size() && doc[i + 1] != '\n') ++i;
        } else if (c == '.' && ++dots > max_key_parts) {
            return line;
        }
    }
    return 0;
}

}  // namespace

std::optional<toml::table> read_toml_file(const AssetSource& assets, std::string_view file,
                                          std::vector<std::string>& errors, TomlContext context) {
    const std::string path = assets.where(file);
    std::string error;
    // The cap keeps a wrong file (a picture, a dump) from being read whole.
    const std::optional<std::string> text = assets.read(file, max_data_file, error);
    if (!text) {
        errors.push_back(at(path, 1) + error);
        return std::nullopt;
    }
    const std::string& doc = *text;
    if (const int line = deeply_dotted_line(doc)) {
        errors.push_back(at(path, line) +
                         "a key of too many dotted parts: the game's data files use plain keys "
                         "like o1 = \"...\"");
        return std::nullopt;
    }
    try {
        return toml::parse(doc, path);
    } catch (const toml::parse_error& e) {
        std::string hint;
        const std::string_view what = e.description();
        if (what.find("redefine") != std::string_view::npos ||
            what.find("already") != std::string_view::npos)
            hint = " (a key given twice: keep one of them)";
        else if (what.find("utf") != std::string_view::npos ||
                 what.find("UTF") != std::string_view::npos)
            hint = " (save the file as UTF-8)";
        const int line = int(e.source().begin.line);
        errors.push_back(at(path, line) + (context ? context(doc, line) : std::string()) +
                         "not valid TOML: " + std::string(what) + hint);
        return std::nullopt;
    } catch (const std::exception& e) {
        errors.push_back(at(path, 1) + "cannot be read: " + e.what());
        return std::nullopt;
    }
}

std::string toml_where(const std::string& where, const toml::node& node) {
    return where + ":" + std::to_string(node.source().begin.line) + ": ";
}

}  // namespace rt
