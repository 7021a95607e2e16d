// The floor for a start-up: the least an SDL2 program linked to the game's libraries does before
// its first picture. It opens a 640 x 480 window, presents one picture (two colours, so that a
// pixel watcher sees a picture rather than a cleared window) and waits to be closed. The benchmark
// times it by pixels beside the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int, char**) {
    // The game's libraries are loaded at exec as the game's are: touch each so none is dropped.
    std::printf("SDL_image %d, SDL_mixer %d, SDL_ttf %d\n", IMG_Linked_Version()->minor,
                Mix_Linked_Version()->minor, TTF_Linked_Version()->minor);
    // The cheapest way SDL shows a picture: the window's own surface, never a GL to load.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          640, 480, 0);
    if (window == nullptr) return 1;
    const auto present = [window] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 17, 17, 17));
        const SDL_Rect box{220, 180, 200, 120};
        SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 230, 200, 60));
        SDL_UpdateWindowSurface(window);
    };
    present();
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) present();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
