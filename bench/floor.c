/* The floors a windowed frame of the game is measured against: the least a
 * game can do each frame in a window like the game's, on the same renderer.
 *   clear    clears and presents
 *   picture  clears, copies one picture and presents
 *   band     draws the whole canvas once, then each frame only a 500 x 30
 *            band of it, and presents: a game that keeps the last frame's
 *            pixels and changes one line of text (where the renderer keeps
 *            them, SDL's software renderer)
 *   idle     presents once, then only wakes and polls its events
 * With --music it plays that file in a loop through SDL_mixer, opened as
 * the game opens it; with --pace it waits for each frame's absolute deadline
 * after the present, as the game does. After the first frame and every 60th
 * it prints "F<n> presented".
 *   floor FRAMES [--mode clear|picture|band|idle] [--picture FILE]
 *                [--music FILE] [--pace HZ]
 * The picture's top-left 600 x 460 pixels are copied to the canvas's top. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void fail(const char* what, const char* why) {
    fprintf(stderr, "floor: %s: %s\n", what, why);
    exit(1);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr,
                "usage: floor FRAMES [--mode clear|picture|band|idle] [--picture FILE] "
                "[--music FILE] [--pace HZ]\n");
        return 2;
    }
    const long frames = strtol(argv[1], NULL, 10);
    const char *mode = "clear", *picture = NULL, *music = NULL;
    int pace = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--mode") == 0) mode = argv[i + 1];
        if (strcmp(argv[i], "--picture") == 0) picture = argv[i + 1];
        if (strcmp(argv[i], "--music") == 0) music = argv[i + 1];
        if (strcmp(argv[i], "--pace") == 0) pace = atoi(argv[i + 1]);
    }
    const int band = strcmp(mode, "band") == 0, idle = strcmp(mode, "idle") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | (music ? SDL_INIT_AUDIO : 0)) != 0)
        fail("cannot start SDL", SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          600, 1024, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : NULL;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) fail("cannot make a renderer", SDL_GetError());
    SDL_RenderSetLogicalSize(renderer, 600, 1024);
    SDL_Texture* texture = NULL;
    if (picture) {
        SDL_Surface* s = IMG_Load(picture);
        texture = s ? SDL_CreateTextureFromSurface(renderer, s) : NULL;
        if (s) SDL_FreeSurface(s);
        if (!texture) fail(picture, IMG_GetError());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    Mix_Music* loop = NULL;
    if (music) {
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0)
            fail("no sound", Mix_GetError());
        loop = Mix_LoadMUS(music);
        if (!loop || Mix_PlayMusic(loop, -1) != 0) fail(music, Mix_GetError());
    }
    const SDL_Rect top = {0, 0, 600, 460}, line = {50, 600, 500, 30};
    const Uint64 step = SDL_GetPerformanceFrequency() / (Uint64)(pace > 0 ? pace : 60);
    Uint64 next = SDL_GetPerformanceCounter();
    for (long f = 1; f <= frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (f == 1 || !idle) {
            SDL_SetRenderDrawColor(renderer, 0xf6, 0xf1, 0xe7, 0xff);
            if (f > 1 && band) {
                SDL_RenderFillRect(renderer, &line);
            } else {
                SDL_RenderClear(renderer);
                if (texture) SDL_RenderCopy(renderer, texture, &top, &top);
            }
            if (band) {
                SDL_SetRenderDrawColor(renderer, (Uint8)(f * 7), 0x40, 0x40, 0xff);
                const SDL_Rect word = {50 + (int)(f % 50) * 9, 600, 9, 30};
                SDL_RenderFillRect(renderer, &word);
            }
            SDL_RenderPresent(renderer);
        }
        /* The first frame, and every 60th: marks for a watcher that reads
           the CPU time between two of them. */
        if (f == 1 || f % 60 == 0) {
            printf("F%ld presented\n", f);
            fflush(stdout);
        }
        if (pace > 0) {
            next += step;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next)
                SDL_Delay((Uint32)((next - now) * 1000 / SDL_GetPerformanceFrequency()));
            else if (now - next > step * 5)
                next = now;
        }
    }
    if (loop) Mix_FreeMusic(loop);
    if (music) Mix_CloseAudio();
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
