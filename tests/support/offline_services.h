#pragma once
// The services of a runtime that no platform backs: silent sound, links that
// open nothing, and registries a test or benchmark fills in itself.
#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "runtime/world.h"

struct OfflineServices {
    explicit OfflineServices(rt::PlatformKind kind = rt::PlatformKind::other)
        : platform(kind), links(kind) {}

    rt::PlatformKind platform;

    rt::KindRegistry kinds;
    rt::ScreenTable screens;
    rt::PictureCatalog pictures;
    rt::Trace trace;
    rt::SilentSound sound;
    rt::NullLinks links;
    rt::Storage* storage = nullptr;
    rt::TextMetrics* metrics = nullptr;

    rt::Services services() {
        rt::Services s;
        s.sound = &sound;
        s.storage = storage;
        s.links = &links;
        s.platform = platform;
        s.canvas = {600, 1024};
        s.metrics = metrics;
        s.pictures = &pictures;
        s.kinds = &kinds;
        s.screens = &screens;
        s.trace = &trace;
        return s;
    }
};
