/*
 * Turns the command line into options and runs the game with them; a parse error, a help request
 * or a version request returns before a Composition exists.
 */
#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "app/Composition.h"
#include "app/GameOptions.h"
#include "engine/automation/Options.h"

namespace {

// SDL allocates the base path, so it is copied into dir before SDL_free. The working directory
// stands in when SDL returns null.
std::filesystem::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::GameOptions game;
    const engine::Program program = app::GameProgram(game);
    engine::OptionsResult parsed = engine::ParseOptions(args, ExecutableDir(), engine::ProcessEnv, program);
    // Checked first, so a faulty command line that also asks for help still returns 2.
    if (!parsed.error.empty()) {
        std::cerr << program.name << ": " << parsed.error << "\n" << engine::Usage(program);
        return kUsageError;
    }
    if (parsed.options.help) {
        std::cout << engine::Usage(program);
        return 0;
    }
    if (parsed.options.version) {
        std::cout << program.name << " " << BP_VERSION << "\n";
        return 0;
    }
    app::Composition composition(std::move(parsed.options), std::move(game));
    return composition.Run();
}
