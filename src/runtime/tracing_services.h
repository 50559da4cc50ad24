#pragma once
#include <set>
#include <string>

#include "runtime/links.h"
#include "runtime/platform_kind.h"
#include "runtime/sound.h"
#include "runtime/trace.h"

namespace rt {

// Writes the trace's sound lines, then hands the call on.
class TracingSound : public Sound {
  public:
    TracingSound(Sound& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override;
    bool is_playing(std::string_view name) override { return inner_.is_playing(name); }

  private:
    Sound& inner_;
    Trace& trace_;
};

// Writes the trace's url and share lines, then hands the call on.
class TracingLinks : public Links {
  public:
    TracingLinks(Links& inner, Trace& trace) : inner_(inner), trace_(trace) {}
    void open_url(std::string_view address) override;
    ShareResult share(std::string_view text, const CanvasRect& from) override;

  private:
    Links& inner_;
    Trace& trace_;
};

// No sound device: a looped sound plays until stopped, an effect is over at once.
class SilentSound : public Sound {
  public:
    void play(std::string_view name, bool loop, int priority) override;
    void stop(std::string_view name) override { looping_.erase(std::string(name)); }
    bool is_playing(std::string_view name) override {
        return looping_.count(std::string(name)) > 0;
    }

  private:
    std::set<std::string> looping_;
};

// Opens nothing; a desktop kind reports the clipboard, as the desktop does.
class NullLinks : public Links {
  public:
    explicit NullLinks(PlatformKind kind) : kind_(kind) {}
    void open_url(std::string_view) override {}
    ShareResult share(std::string_view, const CanvasRect&) override {
        return kind_ == PlatformKind::other ? ShareResult::clipboard : ShareResult::sheet;
    }

  private:
    PlatformKind kind_;
};

}  // namespace rt
