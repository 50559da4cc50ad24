// The frame cycle with many objects, and the game's start-up to its first frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "runtime/kind_registry.h"
#include "runtime/picture_catalog.h"
#include "runtime/runtime.h"
#include "runtime/screen_table.h"
#include "runtime/trace.h"
#include "runtime/tracing_services.h"
#include "support/offline_services.h"

namespace {

struct Busy : rt::Object {
    void on_create(rt::World& w) override {
        picture = w.picture("s_box");
        set_timer(0, 2);
    }
    // Arms the timer again each time it fires, so timer work lasts the whole run.
    void on_timer(rt::World&, int) override { set_timer(0, 2); }
    // Fades by 0.01 an update and jumps back to 1 near 0.1, so alpha changes on every frame.
    void on_update(rt::World&) override { alpha = alpha > 0.1 ? alpha - 0.01 : 1; }
    void on_held(rt::World&) override { frame = 1; }
    void on_released_anywhere(rt::World&) override { frame = 0; }
};

void BM_FrameCycle(benchmark::State& state) {
    OfflineServices offline;
    offline.kinds.add<Busy>("o_busy");
    rt::Picture box;
    box.name = "s_box";
    box.width = 120;
    box.height = 120;
    box.frames = 2;
    // Added before any object is created, because on_create looks the picture up by name.
    offline.pictures.add(box);
    rt::Runtime runtime(offline.services());
    // The wrapped multiples scatter objects over 600 x 1024: object 20 lands at (140, 36).
    for (int i = 0; i < state.range(0); ++i)
        runtime.create("o_busy", (i * 37) % 600, (i * 53) % 1024);
    long n = 0;
    for (auto _ : state) {
        // Pressed for frames 0 to 9, released for 10 to 19, and so on.
        runtime.frame({(n / 10) % 2 == 0, 300, 500});
        ++n;
        benchmark::DoNotOptimize(runtime.draw_list().commands.data());
    }
    // Counts objects times frames, so rates compare across object counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameCycle)->Arg(20)->Arg(200)->Arg(2000);

}  // namespace
