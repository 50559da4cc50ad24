#pragma once
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace rt {

// What a renderer holds for drawing, by key, each with the frame that last
// used it, so that what no frame uses any more can be let go of.
template <class Key, class Value, class Hash = std::hash<Key>>
class FrameAged {
  public:
    struct Held {
        Value value;
        long last_used = 0;
    };

    // The value held for `key`, or the one `make()` gives, held from now on;
    // either way used in this frame.
    template <class Make>
    Value& use(const Key& key, Make make) {
        auto it = held_.find(key);
        if (it == held_.end()) {
            Value made = make();
            it = held_.emplace(key, Held{std::move(made), frame_}).first;
        }
        it->second.last_used = frame_;
        return it->second.value;
    }
    // Used in this frame, if held.
    void mark(const Key& key) {
        if (auto it = held_.find(key); it != held_.end()) it->second.last_used = frame_;
    }
    // A frame begins; with `again`, what the last one used is used once more.
    void next_frame(bool again) {
        ++frame_;
        if (again)
            for (auto& [key, h] : held_)
                if (h.last_used == frame_ - 1) h.last_used = frame_;
    }
    // Lets go of every value for which `drop(value, frames since it was used)`.
    template <class Drop>
    void drop_if(Drop drop) {
        std::erase_if(held_, [&](auto& entry) {
            return drop(entry.second.value, frame_ - entry.second.last_used);
        });
    }
    // Whether something held that `ages(value)` was not used in this frame.
    template <class Ages>
    bool anything_aging(Ages ages) const {
        return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
            return entry.second.last_used != frame_ && ages(entry.second.value);
        });
    }
    // Whether `test(value)` holds for something used in this frame.
    template <class Test>
    bool any_used_now(Test test) const {
        return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
            return entry.second.last_used == frame_ && test(entry.second.value);
        });
    }
    template <class Test>
    bool any(Test test) const {
        return std::any_of(held_.begin(), held_.end(),
                           [&](const auto& entry) { return test(entry.second.value); });
    }
    void clear() { held_.clear(); }

  private:
    std::unordered_map<Key, Held, Hash> held_;
    long frame_ = 0;
};

}  // namespace rt
