// Load of the largest generated track: read and parse the drawing, make its
// bodies, triangulate and edge its ground and fill the vertex buffers.
// Compared with a bare libxml2 parse of the same file in the same run.
#include "Classes/level/SVGParser.h"
#include "Classes/level/SVGParserDelegate.h"
#include "Classes/level/TerrainGeometry.h"
#include "Classes/level/Texturedpath.h"
#include "Classes/level/TriangulationPrefetch.h"
#include "engine/FileUtils.h"
#include "engine/HeapPolicy.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>
#include <libxml/parser.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the textured ground of every terrain body, as the race scene does:
// triangulated from the moment its outline is read.
class GroundBuilder : public SVGParserDelegate {
public:
    // Each path was created with new in the body callback, and this gives up that reference.
    ~GroundBuilder() override {
        for (Texturedpath* path : paths_) {
            path->release();
        }
    }
    // Bodies without the marker word get no ground. The data handed on starts at the marker, so "a
    // texturedpath b" becomes "texturedpath b".
    void physicsCallbackWithBody(b2Body* body, const std::string& gameData) override {
        if (gameData.find("texturedpath") == std::string::npos) {
            return;
        }
        auto* path = new Texturedpath();
        path->initWithBody(body, 1, gameData.substr(gameData.find("texturedpath")));
        paths_.push_back(path);
        vertices_ += path->getFillVertexCount() + path->getStripVertexCount();
    }
    // Uses the same marker test as the body callback, so triangulation is started early only for
    // outlines that will get ground.
    void pathRead(const std::vector<Edge>& worldEdges, const std::string& gameData) override {
        if (gameData.find("texturedpath") != std::string::npos) {
            TerrainGeometry::prefetch(worldEdges);
        }
    }
    size_t vertices() const { return vertices_; }

private:
    std::vector<Texturedpath*> paths_;
    size_t vertices_ = 0;
};

// Size on disk decides which track is the largest, and the first one found wins a tie. A folder
// that cannot be opened gives an empty listing through the error code, so the result is then an
// empty string, which callers must check.
std::string largestTrack() {
    std::string largest;
    std::uintmax_t largestSize = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_ASSET_DIR, error)) {
        if (entry.path().extension() == ".svg" && entry.file_size() > largestSize) {
            largestSize = entry.file_size();
            largest = entry.path().string();
        }
    }
    return largest;
}

// The folder is searched once, on the first call, so all the benchmarks and the final printout use
// the same file.
const std::string& trackPath() {
    static const std::string path = largestTrack();
    return path;
}

void BM_TrackLoad(benchmark::State& state) {
    if (trackPath().empty()) {
        state.SkipWithError("no generated track in " VORN_ASSET_DIR);
        return;
    }
    size_t bodies = 0, vertices = 0;
    for (auto _ : state) {
        b2World world(b2Vec2(0, -10));
        // Declared after the world, so it is destroyed first and its paths are released while the
        // bodies they were built from still exist. Both destructors run inside the timed loop.
        GroundBuilder builder;
        SVGParser* parser = SVGParser::parserWithSVGFilename(trackPath(), &world, SVGParserSettings(), &builder);
        if (!parser->didParse()) {
            parser->release();
            state.SkipWithError("the track did not load");
            return;
        }
        bodies = parser->getBodies().size();
        vertices = builder.vertices();
        parser->release();
        // Clears the prefetched triangulations, so no result is carried over and each iteration
        // does the full work.
        TriangulationPrefetch::shared()->clear();
    }
    // Both counts come from the last iteration; as each one reads the same file, they describe a
    // single load.
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["vertices"] = static_cast<double>(vertices);
}

// The reader alone: parse and bodies, no ground nodes.
void BM_TrackBodiesOnly(benchmark::State& state) {
    if (trackPath().empty()) {
        state.SkipWithError("no generated track in " VORN_ASSET_DIR);
        return;
    }
    for (auto _ : state) {
        b2World world(b2Vec2(0, -10));
        // With no delegate there is nobody to start a prefetch or build ground, so the gap between
        // this and BM_TrackLoad is the cost of the ground.
        SVGParser* parser = SVGParser::parserWithSVGFilename(trackPath(), &world, SVGParserSettings(), nullptr);
        // The answer is copied out before release(), since the parser may be gone afterwards.
        const bool parsed = parser->didParse();
        parser->release();
        if (!parsed) {
            state.SkipWithError("the track did not load");
            return;
        }
    }
}

void BM_BareXmlParse(benchmark::State& state) {
    if (trackPath().empty()) {
        state.SkipWithError("no generated track in " VORN_ASSET_DIR);
        return;
    }
    // Freeing the document is part of the measured time, as releasing the parser is in the track
    // benchmarks. The NONET option keeps libxml2 from fetching anything over the network.
    for (auto _ : state) {
        xmlDocPtr document = xmlReadFile(trackPath().c_str(), nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
}

BENCHMARK(BM_TrackLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TrackBodiesOnly)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareXmlParse)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the console report and keeps the medians for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the library reports aggregates as runs of their own, and only the one named
    // median is kept. The key is the bare function name, without suffixes such as the repetition
    // count. The time is in the benchmark's own unit, milliseconds for all three here. The base
    // class call still prints the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

// Logging, heap policy and resource root are set before any benchmark runs, so they apply to all
// of them alike.
int main(int argc, char** argv) {
    engine::setLogToStderr(false);
    // The heap as the game's start-up leaves it.
    engine::HeapPolicy::keepFreedMemory();
    engine::FileUtils::shared()->setResourceRoot(VORN_ASSET_DIR);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark left out by a command line filter has no median; the map then gives 0 and the
    // ratio line is not printed. A 15 ms load over a 3 ms parse gives 5.0.
    const double load = reporter.medians["BM_TrackLoad"];
    const double bare = reporter.medians["BM_BareXmlParse"];
    std::printf("track: %s\n", trackPath().c_str());
    if (load > 0 && bare > 0) {
        std::printf("track load median %.3f ms, bare libxml2 parse median %.3f ms, ratio %.1f (target: under 20 ms, ratio under 6)\n",
                    load, bare, load / bare);
    }
    return 0;
}
