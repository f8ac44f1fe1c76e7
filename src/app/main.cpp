#include <SDL.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "app/Composition.h"
#include "engine/automation/Options.h"

namespace {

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
    engine::OptionsResult parsed = engine::ParseOptions(args, ExecutableDir(), engine::ProcessEnv);
    if (!parsed.error.empty()) {
        std::cerr << "blockpath: " << parsed.error << "\n" << engine::Usage();
        return kUsageError;
    }
    if (parsed.options.help) {
        std::cout << engine::Usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "blockpath " << BP_VERSION << "\n";
        return 0;
    }
    app::Composition composition(std::move(parsed.options));
    return composition.Run();
}
