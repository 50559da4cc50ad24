/*
 * Tracing wrappers write their line before they forward the call, so a request stands in the trace
 * ahead of whatever the inner service does with it.
 */
#include "runtime/tracing_services.h"

namespace rt {

void TracingSound::play(std::string_view name, bool loop, int priority) {
    trace_.line("sound " + std::string(name) + (loop ? " loop " : " once ") +
                std::to_string(priority));
    inner_.play(name, loop, priority);
}

void TracingSound::stop(std::string_view name) {
    trace_.line("stop " + std::string(name));
    inner_.stop(name);
}

void TracingLinks::open_url(std::string_view address) {
    trace_.line("url " + Trace::quote(address));
    inner_.open_url(address);
}

ShareResult TracingLinks::share(std::string_view text, const CanvasRect& from) {
    trace_.line("share " + Trace::quote(text));
    return inner_.share(text, from);
}

void SilentSound::play(std::string_view name, bool loop, int) {
    // Only loops are remembered, once per name, so a single stop() ends a loop that was started
    // twice.
    if (loop) looping_.insert(std::string(name));
}

}  // namespace rt
