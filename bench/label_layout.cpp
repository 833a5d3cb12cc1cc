// Bitmap-font label layout time per character (plain lines and wrapped text).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/BitmapFontConfiguration.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/TextureCache.h"

namespace {

// A font of the printable ASCII glyphs, 10x16 cells on one 256x128 page.
std::string writeFont()
{
    // The folder name is fixed, so a later run overwrites the same two files. The .fnt names its
    // page without a path, so both are written here.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorn-bench-font";
    std::filesystem::create_directories(folder);
    std::string fnt = "info face=\"Bench\" size=16\ncommon lineHeight=18 base=14 scaleW=256 scaleH=128 pages=1\n"
                      "page id=0 file=\"bench.png\"\nchars count=95\n";
    for (int code = 32; code < 127; ++code) {
        int cell = code - 32;
        char line[160];
        // 25 cells of 10 fill 250 of the 256 pixels in a row, and four rows hold all 95 glyphs.
        // Code 65 is cell 33, at x 80, y 16, with an advance of 9; advances vary from 8 to 11.
        std::snprintf(line, sizeof(line),
                      "char id=%d x=%d y=%d width=10 height=16 xoffset=0 yoffset=1 xadvance=%d page=0 chnl=15\n",
                      code, (cell % 25) * 10, (cell / 25) * 16, 8 + code % 4);
        fnt += line;
    }
    // The pair is "AV", which the text in layOut contains, so the kerning entry applies during
    // layout.
    fnt += "kernings count=1\nkerning first=65 second=86 amount=-1\n";
    std::string path = (folder / "bench.fnt").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(fnt.c_str(), file);
    std::fclose(file);
    engine::Image page;
    page.initWithRGBA(256, 128, std::vector<unsigned char>(256 * 128 * 4, 255));
    page.saveToFile((folder / "bench.png").string(), engine::Image::FileFormat::PNG);
    return path;
}

const std::string& fontPath()
{
    // The font is written on the first call only, and later benchmarks reuse its path.
    static const std::string path = writeFont();
    return path;
}

void layOut(benchmark::State& state, float wrapWidth)
{
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) {
        text += "Race AVAILABLE 1,250 coins ";
    }
    // The phrase has 27 characters, so 1024 takes 38 copies, cut from 1026.
    text.resize(static_cast<size_t>(state.range(0)));
    engine::LabelBMFont* label = engine::LabelBMFont::create("", fontPath(), wrapWidth);
    if (!label) {
        state.SkipWithError("font not readable");
        return;
    }
    // The label needs its own reference to outlive a pool drain; the release after the loop pairs
    // with it.
    label->retain();
    bool flip = false;
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        text[0] = flip ? 'R' : 'r';  // a different text each time, so it is laid out again
        flip = !flip;
        label->setString(text);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    double totalNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count();
    // The divisor is characters laid out: 1000 iterations of 128 characters count as 128,000.
    state.counters["ns_per_char"] = totalNs / (static_cast<double>(state.iterations()) * state.range(0));
    label->release();
    engine::AutoreleasePool::shared()->drain();
}

void BM_LabelOneLine(benchmark::State& state) { layOut(state, 0); }
// At advances of at most 11, the 16-character text is no wider than 176 and fits in 200, so only
// the longer texts need wrapping.
void BM_LabelWrapped(benchmark::State& state) { layOut(state, 200); }

}  // namespace

BENCHMARK(BM_LabelOneLine)->Arg(16)->Arg(128)->Arg(1024);
BENCHMARK(BM_LabelWrapped)->Arg(16)->Arg(128)->Arg(1024);
