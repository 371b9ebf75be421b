// Runs the cases beside their floors and prints one table: the median time of each case and of
// its floor, their ratio, and how the time per element grows from the smallest size to the
// largest.
#include "benchdata.h"
#include "benchtable.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

namespace bench {

namespace {

// addCase appends this and ReportRuns strips it to bring a floor back to its case, so a case's own
// name must not end with it.
constexpr std::string_view kFloorSuffix = " floor";
// Must be set before the cases are registered, since sizes() and addCase read it then.
bool smoke = false;

// Benchmarks that depend on one another's folders run in registration order.
std::vector<std::string>& order() {
    // Finalize walks this list because cells_ is sorted by name and would print the rows
    // alphabetically.
    static std::vector<std::string> names;
    return names;
}

// Gathers times in cells_ while the benchmarks run and prints the table in Finalize, once both
// sides of each pair are in.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean; only the raw
            // runs count, as the median is taken here.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // A failed run adds no time but makes the exit status 1; the other runs still count.
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                failed_ = true;
                continue;
            }
            std::string name = run.run_name.function_name;
            const bool isFloor = name.ends_with(kFloorSuffix);
            if (isFloor)
                name.resize(name.size() - kFloorSuffix.size());
            const std::int64_t size = std::atoll(run.run_name.args.c_str());
            // As it comes, so that a run cut short still tells what it measured.
            std::fprintf(stderr, "%s: %.6f s\n", run.benchmark_name().c_str(),
                         run.real_accumulated_time / static_cast<double>(run.iterations));
            // The accumulated time covers all iterations: 2 s over 4 iterations is stored as 0.5
            // s. Whichever of case and floor comes first creates the cell, and the other finds it
            // by the same name and size.
            Cell& cell = cells_[name][size];
            (isFloor ? cell.floor : cell.time)
                .push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }

    void Finalize() override {
        std::printf("%-34s %9s %12s %12s %7s %7s\n", "case", "size", "time", "floor", "ratio",
                    "growth");
        for (const std::string& name : order()) {
            const auto found = cells_.find(name);
            // A registered case has no cells if a command line filter left it out or its runs all
            // failed.
            if (found == cells_.end())
                continue;
            const auto& bySize = found->second;
            const auto perElement = [](const auto& entry) {
                return median(entry.second.time) / static_cast<double>(entry.first);
            };
            // The map is sorted by size, so its ends are the smallest and the largest. 1 ms for
            // 1000 elements and 2 s for 1 000 000 are 1 us and 2 us each, a growth of 2; linear
            // time gives 1.
            const double growth = perElement(*bySize.rbegin()) / perElement(*bySize.begin());
            for (const auto& entry : bySize) {
                const double time = median(entry.second.time);
                const double floor = median(entry.second.floor);
                std::printf("%-34s %9lld %12s %12s %7.2f", name.c_str(),
                            static_cast<long long>(entry.first), duration(time).c_str(),
                            duration(floor).c_str(), time / floor);
                // Comparing addresses finds the last row, as entry refers to the map's own
                // element. A single size has no growth to show.
                if (&entry == &*bySize.rbegin() && bySize.size() > 1)
                    std::printf(" %7.3g", growth);
                std::printf("\n");
            }
        }
        std::fflush(stdout);
    }

    bool failed() const { return failed_; }

private:
    struct Cell {
        std::vector<double> time;
        std::vector<double> floor;
    };

    // Taken by value, since it sorts its own copy. An even count averages the middle two: 1, 3, 4,
    // 8 gives 3.5.
    static double median(std::vector<double> values) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const std::size_t m = values.size() / 2;
        return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
    }

    // Picks the unit by magnitude: 0.0025 gives "2.500 ms", 0.00005 gives "50.00 us".
    static std::string duration(double seconds) {
        char text[32];
        if (seconds >= 1)
            std::snprintf(text, sizeof text, "%.3f s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        return text;
    }

    std::map<std::string, std::map<std::int64_t, Cell>> cells_;
    bool failed_ = false;
};

} // namespace

bool smokeRun() {
    return smoke;
}

std::vector<std::int64_t> sizes(std::int64_t largest) {
    std::vector<std::int64_t> list;
    // Powers of ten that do not exceed largest: 50 000 gives 1000 and 10 000, and anything below
    // 1000 gives an empty list.
    for (std::int64_t n = 1000; n <= largest; n *= 10) {
        list.push_back(n);
        if (smoke)
            break;
    }
    return list;
}

void addCase(const std::string& name, const std::vector<std::int64_t>& sizes, Body body,
             Body floor) {
    order().push_back(name);
    for (const std::int64_t n : sizes) {
        for (const auto& [title, function] :
             {std::pair{name, body}, std::pair{name + std::string(kFloorSuffix), floor}}) {
            benchmark::internal::Benchmark* b =
                benchmark::RegisterBenchmark(title.c_str(), function)->Arg(n);
            // Wall time also decides how many iterations run, in keeping with the real time that
            // ReportRuns reads. The unit does not affect the table, which formats seconds itself.
            b->Unit(benchmark::kMillisecond)->UseRealTime();
            if (smoke)
                b->Iterations(1);
        }
    }
}

void registerCatalogueCases();
void registerWindowCases();
void registerToolCases();
void registerSheetCases();
int peakMemory(int argc, char** argv);
void reportPeakMemory(std::int64_t n);

} // namespace bench

namespace {

// The offscreen platform says so for every window; that is no news here.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    // Installed before the application object, so that messages from loading the platform plugin
    // pass through it too.
    previousHandler = qInstallMessageHandler(quietHandler);
    // A child that only reports its peak memory.
    if (argc >= 2 && std::strcmp(argv[1], "--peak-rss") == 0)
        return bench::peakMemory(argc, argv);

    std::vector<char*> arguments(argv, argv + argc);
    const auto smokeFlag = std::find_if(arguments.begin(), arguments.end(),
                                        [](char* a) { return std::strcmp(a, "--smoke") == 0; });
    if (smokeFlag != arguments.end()) {
        bench::smoke = true;
        // Taken out because ReportUnrecognizedArguments would reject it and end the run with
        // status 2.
        arguments.erase(smokeFlag);
    }
    // QApplication keeps a reference to count and uses the argument array, so both are declared
    // before it and outlive it. It removes the options it knows, leaving the rest to the benchmark
    // library.
    int count = static_cast<int>(arguments.size());
    // Lets the windows work without a display, unless the caller chose a platform. It has no
    // effect once QApplication exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(count, arguments.data());

    bench::registerCatalogueCases();
    bench::registerWindowCases();
    bench::registerToolCases();
    bench::registerSheetCases();
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;
    bench::TableReporter table;
    // Calls ReportRuns as results come and Finalize at the end, so the table is printed before
    // peak memory is reported.
    benchmark::RunSpecifiedBenchmarks(&table);
    bench::reportPeakMemory(bench::sizes().back());
    benchmark::Shutdown();
    return table.failed() ? 1 : 0;
}
