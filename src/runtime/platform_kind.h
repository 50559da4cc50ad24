/*
 * Turns a platform into its text name and back, and tells phones from the rest. A new platform
 * needs its name in both functions to survive the round trip.
 */
#pragma once
#include <optional>
#include <string_view>

namespace rt {

enum class PlatformKind { ios, android, other };

constexpr std::string_view platform_name(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::ios:
            return "ios";
        case PlatformKind::android:
            return "android";
        case PlatformKind::other:
            return "other";
    }
    return "other";
}

// The match is exact: "iOS" gives nullopt, not `other`.
inline std::optional<PlatformKind> parse_platform(std::string_view name) {
    if (name == "ios") return PlatformKind::ios;
    if (name == "android") return PlatformKind::android;
    if (name == "other") return PlatformKind::other;
    return std::nullopt;
}

inline bool is_phone(PlatformKind kind) {
    return kind == PlatformKind::ios || kind == PlatformKind::android;
}

}  // namespace rt
