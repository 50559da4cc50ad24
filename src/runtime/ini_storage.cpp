#include "runtime/ini_storage.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
// Emitted here whole: other files include the header without its implementation.
template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/number_text.h"
#include "runtime/trace.h"
#include "runtime/trim.h"

namespace rt {

namespace fs = std::filesystem;

std::optional<double> parse_ini_number(std::string_view text) {
    text = trim(text);
    // Other INI writers quote their values.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = trim(text.substr(1, text.size() - 2));
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    // from_chars would take "inf" and "nan"; only digits may start a number.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    return parse_decimal(text);
}

std::string format_ini_number(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    // The shortest text that reads back the same number.
    return shortest_text(value);
}

namespace {

// The names a save writes through before the file takes it: "juego.ini.tmp."
// and six letters or digits of mkstemp's; "juego.ini.tmp" alone is the one
// earlier versions wrote through. A crash can leave either behind.
constexpr std::string_view temporary_infix = ".tmp";

bool own_temporary(std::string_view name, std::string_view file) {
    if (name.size() < file.size() || name.substr(0, file.size()) != file) return false;
    name.remove_prefix(file.size());
    if (name.substr(0, temporary_infix.size()) != temporary_infix) return false;
    name.remove_prefix(temporary_infix.size());
    if (name.empty()) return true;
    if (name.size() != 7 || name[0] != '.') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Only files and links go: a folder of that name is somebody else's.
void remove_stale_temporaries(const fs::path& folder, const std::string& file) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        const fs::file_type kind = it->symlink_status(kind_ec).type();
        if (kind_ec || (kind != fs::file_type::regular && kind != fs::file_type::symlink)) continue;
        if (own_temporary(it->path().filename().string(), file)) {
            std::error_code gone;
            fs::remove(it->path(), gone);
        }
    }
}

// The data goes to a temporary file of a fresh name beside the file, which
// mkstemp creates where nothing is (O_EXCL: never through a link planted
// under that name), and then takes the file's name.
bool write_file_atomically(const fs::path& path, const std::string& data, std::string& why) {
    std::string tmp = path.string() + std::string(temporary_infix) + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    auto fail = [&] {
        why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // mkstemp makes the file the user's alone; a file saved before keeps its mode.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 0777);
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return fail();
        }
        done += size_t(n);
    }
    if (::fsync(fd) != 0) return fail();
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A section header without its "]" would take the following lines into its name,
// and each save would write them back into it once more: the file would grow
// without end. It becomes a whole header of a section that nothing reads, so
// its keys stay apart from the section before, as they read before.
void keep_damaged_headers_apart(std::string& data) {
    std::string out;
    bool changed = false;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos) end = data.size();
        std::string_view line(data.data() + start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        const bool damaged = first != std::string_view::npos && line[first] == '[' &&
                             line.find(']') == std::string_view::npos;
        if (damaged)
            while (line.back() == ' ' || line.back() == '\t') line.remove_suffix(1);
        out += line;
        if (damaged) {
            out += " (damaged)]";
            changed = true;
        }
        size_t next = end;
        while (next < data.size() && (data[next] == '\r' || data[next] == '\n')) ++next;
        out.append(data, end, next - end);
        start = next;
    }
    if (changed) data = std::move(out);
}

class IniFileImpl : public IniFile {
  public:
    IniFileImpl(fs::path path, std::string name, Trace* trace, std::ostream* messages,
                IniStorage::FileState& state)
        : path_(std::move(path)),
          name_(std::move(name)),
          trace_(trace),
          messages_(messages),
          state_(&state),
          unsaved_(&state.unsaved) {
        const IniStorage::Unsaved& unsaved = state.unsaved;
        setup();
        read_file();
        // What this run wrote but could not save still holds, over the file.
        for (const auto& [at, text] : unsaved)
            ini_.SetValue(at.first.c_str(), at.second.c_str(), text.c_str());
    }

    void read_file() {
        if (path_.empty()) return;
        std::error_code ec;
        const auto size = fs::file_size(path_, ec);
        if (ec) return;  // a missing file is an empty store
        if (size > IniStorage::max_file_size) {
            // Read as missing; never overwritten: the first save moves it aside.
            too_big_ = true;
            return;
        }
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in && !in.eof()) {
            readable_ = false;
            return;
        }
        load(text.str());
    }

    IniFileImpl(std::string_view text, std::string* saved) : saved_(saved) {
        setup();
        if (text.size() > IniStorage::max_file_size)
            readable_ = false;
        else
            load(std::string(text));
    }

    double read(std::string_view section, std::string_view key, double fallback) override {
        const char* v = ini_.GetValue(std::string(section).c_str(), std::string(key).c_str());
        if (!v) return fallback;
        return parse_ini_number(v).value_or(fallback);
    }

    void write(std::string_view section, std::string_view key, double value) override {
        const std::string text = format_ini_number(value);
        ini_.SetValue(std::string(section).c_str(), std::string(key).c_str(), text.c_str());
        writes_.push_back({{std::string(section), std::string(key)}, text});
    }

    void close() override {
        if (closed_) return;
        closed_ = true;
        if (writes_.empty()) return;
        bool saved = false;
        std::string why;
        if (saved_ && readable_) {
            std::string data;
            if (ini_.Save(data) >= 0) *saved_ = std::move(data);
        } else if (!path_.empty() && readable_) {
            if (!state_->swept) {
                state_->swept = true;
                remove_stale_temporaries(path_.parent_path(), name_);
            }
            std::string data;
            saved = (!too_big_ || move_aside()) && ini_.Save(data) >= 0 &&
                    write_file_atomically(path_, data, why);
        } else if (!path_.empty()) {
            why = "it cannot be read, so it is left as it is";
        }
        // A save that failed (full disk, read-only folder, nowhere to save)
        // loses nothing for the rest of the run: the game reads it back, and
        // the next save that works writes it along.
        if (unsaved_ && saved) {
            unsaved_->clear();
        } else if (unsaved_) {
            for (const auto& [at, text] : writes_) (*unsaved_)[at] = text;
            if (!path_.empty()) tell_unsaved(why);
        }
        // The outcome of a write is never looked at; the trace shows the attempt.
        if (trace_)
            for (const auto& [at, text] : writes_)
                trace_->line("write " + name_ + " " + at.first + " " + at.second + " " + text);
    }

    ~IniFileImpl() override { close(); }

  private:
    // Keeps the file too big to read under a name of its own, never over another file.
    bool move_aside() {
        std::error_code ec;
        for (int attempt = 1; attempt <= 100; ++attempt) {
            const std::string aside = IniStorage::aside_name(name_, attempt);
            const fs::path to = path_.parent_path() / aside;
            if (fs::exists(to, ec) || ec) continue;
            fs::rename(path_, to, ec);
            if (ec) break;
            tell(path_.string() + ": larger than the " +
                     std::to_string(IniStorage::max_file_size / (1024 * 1024)) +
                     " MiB the game reads; kept as " + aside + ", progress goes to a fresh " +
                     name_,
                 "moved " + name_ + " " + aside);
            return true;
        }
        std::string why;
        if (ec) {
            why = " (";
            why += ec.message();
            why += ')';
        }
        tell(path_.string() + ": larger than the " +
                 std::to_string(IniStorage::max_file_size / (1024 * 1024)) +
                 " MiB the game reads, and it cannot be moved aside" + why +
                 "; progress of this run is not saved: move the file away to save again",
             {});
        state_->said_unsaved = true;
        return false;
    }

    void tell(const std::string& message, const std::string& trace_line) {
        if (state_->told) return;
        state_->told = true;
        if (messages_) *messages_ << message << std::endl;
        if (trace_ && !trace_line.empty()) trace_->line(trace_line);
    }

    // Once a run for each file, whatever fails next: the trace's line, and the
    // reason on standard error unless the player was told already.
    void tell_unsaved(const std::string& why) {
        if (state_->told_unsaved) return;
        state_->told_unsaved = true;
        if (messages_ && !state_->said_unsaved)
            *messages_ << path_.string() << ": not saved" << (why.empty() ? "" : " (" + why + ")")
                       << "; progress is kept for this run only" << std::endl;
        if (trace_) trace_->line("unsaved " + name_ + " " + Trace::quote(unsaved_notice));
    }

    void setup() {
        ini_.SetUnicode(true);
        ini_.SetMultiKey(false);
        ini_.SetSpaces(false);
    }
    void load(std::string data) {
        // A byte order mark past the start (two files joined) would become one at the start
        // of a saved file, where it is skipped, and the line behind it would change meaning.
        // Dropped as the text is copied, so that dropping one cannot join the bytes around
        // it into another.
        const std::string_view mark = "\xEF\xBB\xBF";
        const size_t first = data.rfind(mark, 0) == 0 ? mark.size() : 0;
        size_t kept = first;
        for (size_t i = first; i < data.size(); ++i) {
            data[kept++] = data[i];
            if (kept >= first + mark.size() &&
                data.compare(kept - mark.size(), mark.size(), mark) == 0)
                kept -= mark.size();
        }
        data.resize(kept);
        keep_damaged_headers_apart(data);
        if (ini_.LoadData(data.data(), data.size()) < 0) readable_ = false;
    }

    fs::path path_;
    std::string* saved_ = nullptr;
    std::string name_;
    Trace* trace_ = nullptr;
    std::ostream* messages_ = nullptr;
    IniStorage::FileState* state_ = nullptr;
    CSimpleIniA ini_;
    bool readable_ = true;
    bool too_big_ = false;
    bool closed_ = false;
    IniStorage::Unsaved* unsaved_ = nullptr;
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> writes_;
};

}  // namespace

IniStorage::IniStorage(std::string folder, Trace* trace, std::ostream* messages)
    : folder_(std::move(folder)), trace_(trace), messages_(messages) {}

std::unique_ptr<IniFile> IniStorage::open(std::string_view file_name) {
    fs::path path;
    if (!folder_.empty()) path = fs::path(folder_) / std::string(file_name);
    return std::make_unique<IniFileImpl>(std::move(path), std::string(file_name), trace_, messages_,
                                         files_[std::string(file_name)]);
}

std::string IniStorage::aside_name(std::string_view file_name, int attempt) {
    std::string name(file_name);
    name += ".too-big";
    if (attempt > 1) {
        name += '.';
        name += std::to_string(attempt);
    }
    return name;
}

std::unique_ptr<IniFile> open_ini_text(std::string_view text, std::string* saved) {
    return std::make_unique<IniFileImpl>(text, saved);
}

}  // namespace rt
