// Laying out labels with the packaged fonts: what a panel's texts cost when they change.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gfx/Assets.h"
#include "engine/gfx/TextLayout.h"

namespace {

using namespace engine;

FontFamily& Font() {
    static Assets assets{BP_DATA_DIR};
    static std::shared_ptr<FontFamily> font = assets.GetFont("Font/NotoSans-Regular");
    return *font;
}

// What the screens show in the six languages, plus mixed input an e-mail field may hold.
const char* const kTexts[] = {
    "Touch the start block and draw!",
    "แตะบล็อกเริ่มต้นแล้วลากเส้น!",
    "Chạm vào khối bắt đầu và vẽ!",
    "Toque no bloco inicial e desenhe!",
    "ก่ée😀@x.y",
    "สมชาย@ตัวอย่าง.ไทย",
};

TextLayoutParams Params(float boxWidth) {
    TextLayoutParams params;
    params.fontSize = 40;
    params.boxWidth = boxWidth;
    params.boxHeight = 120;
    return params;
}

void Run(benchmark::State& state, const std::string& text, float boxWidth) {
    const RichText rich = ParseRichText(text);
    const TextLayoutParams params = Params(boxWidth);
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(rich, params, Font()));
}

std::string FullField(int blocks) {
    std::string text;
    for (int i = 0; i < blocks; ++i) text += "ก่ée😀@x.y";
    return text;
}

// One label at its size in a wide box: no shrinking.
void BM_LayoutLabel(benchmark::State& state) {
    Run(state, kTexts[state.range(0)], 900);
}
BENCHMARK(BM_LayoutLabel)->DenseRange(0, 5);

// A full e-mail field: 252 characters of mixed scripts, wrapped and shrunk to fit.
void BM_LayoutFullField(benchmark::State& state) {
    Run(state, FullField(28), 760);
}
BENCHMARK(BM_LayoutFullField);

// Typing into that field: every key gives a text never laid out before, whose last
// characters are new and the rest as at the key before.
void BM_TypeIntoFullField(benchmark::State& state) {
    const std::string head = FullField(27);
    const TextLayoutParams params = Params(760);
    long key = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(ParseRichText(head + std::to_string(key++)), params, Font()));
}
BENCHMARK(BM_TypeIntoFullField);

}  // namespace

BENCHMARK_MAIN();
