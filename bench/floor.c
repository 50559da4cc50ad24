/* The floor a windowed frame of the game is measured against: the least a
 * game can do each frame in a window like the game's, on the same renderer.
 * It clears, copies one picture when given one, and presents; with --pace
 * it waits for each frame's absolute deadline after the present, as the
 * game does. After the first present it prints "F1 presented".
 *   floor FRAMES [--picture FILE] [--pace HZ]
 * The picture's top-left 600 x 460 pixels are copied to the canvas's top. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: floor FRAMES [--picture FILE] [--pace HZ]\n");
        return 2;
    }
    const long frames = strtol(argv[1], NULL, 10);
    const char* picture = NULL;
    int pace = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--picture") == 0) picture = argv[i + 1];
        if (strcmp(argv[i], "--pace") == 0) pace = atoi(argv[i + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          600, 1024, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : NULL;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        fprintf(stderr, "cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 600, 1024);
    SDL_Texture* texture = NULL;
    if (picture) {
        SDL_Surface* s = IMG_Load(picture);
        texture = s ? SDL_CreateTextureFromSurface(renderer, s) : NULL;
        if (s) SDL_FreeSurface(s);
        if (!texture) {
            fprintf(stderr, "%s: cannot load picture: %s\n", picture, IMG_GetError());
            return 1;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    const Uint64 step = SDL_GetPerformanceFrequency() / (Uint64)(pace > 0 ? pace : 60);
    Uint64 next = SDL_GetPerformanceCounter();
    for (long f = 1; f <= frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0xf6, 0xf1, 0xe7, 0xff);
        SDL_RenderClear(renderer);
        if (texture) {
            const SDL_Rect rect = {0, 0, 600, 460};
            SDL_RenderCopy(renderer, texture, &rect, &rect);
        }
        SDL_RenderPresent(renderer);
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
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
