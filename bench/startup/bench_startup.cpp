// Start-up of lumora against a blank Qt Quick Controls window of the same
// size: wall time from process start to the first swapped frame, and peak
// resident memory. Run by hand on a Release tree (offscreen):
//   bench_startup [runs]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    double firstFrameMs = 0;
    double peakRssMiB = 0;
};

// Starts `argv`, waits for its "first-frame" line and its exit; false when it
// failed to get there.
bool measure(const std::vector<std::string>& command, Sample* out)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    bool sawFrame = false;
    char buffer[256];
    while (!sawFrame) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
        if (output.find("first-frame\n") != std::string::npos) {
            sawFrame = true;
            out->firstFrameMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    close(fds[0]);
    int status = 0;
    struct rusage usage
    {
    };
    wait4(pid, &status, 0, &usage);
    out->peakRssMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return sawFrame && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary
{
    double timeMs;
    double minTimeMs;
    double rssMiB;
};

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> times, rss;
    for (const Sample& s : samples) {
        times.push_back(s.firstFrameMs);
        rss.push_back(s.peakRssMiB);
    }
    return {median(times), *std::min_element(times.begin(), times.end()), median(rss)};
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The client's preferences and data go to a scratch folder, so the runs
    // neither read nor change the user's own.
    char scratch[] = "/tmp/lumora-bench-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);

    const std::vector<std::string> lumora{LUMORA_PROGRAM, "--quit-after-first-frame"};
    const std::vector<std::string> blank{LUMORA_BLANK_WINDOW};
    std::vector<Sample> lumoraSamples, blankSamples;
    // One unmeasured run each warms the file cache; then the two alternate so
    // that drift in the machine's load touches both alike.
    Sample warm;
    if (!measure(lumora, &warm) || !measure(blank, &warm)) {
        std::fprintf(stderr, "a program did not reach its first frame\n");
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        Sample a, b;
        if (!measure(lumora, &a) || !measure(blank, &b)) {
            std::fprintf(stderr, "run %d did not reach its first frame\n", i + 1);
            return 1;
        }
        lumoraSamples.push_back(a);
        blankSamples.push_back(b);
    }
    const Summary l = summarise(lumoraSamples);
    const Summary b = summarise(blankSamples);
    std::printf("runs: %d each, offscreen\n", runs);
    std::printf("%-14s %16s %12s %14s\n", "", "first frame ms", "(fastest)", "peak RSS MiB");
    std::printf("%-14s %16.1f %12.1f %14.1f\n", "lumora", l.timeMs, l.minTimeMs, l.rssMiB);
    std::printf("%-14s %16.1f %12.1f %14.1f\n", "blank window", b.timeMs, b.minTimeMs, b.rssMiB);
    std::printf("%-14s %16.2f %12.2f %14.2f\n", "ratio", l.timeMs / b.timeMs,
                l.minTimeMs / b.minTimeMs, l.rssMiB / b.rssMiB);
    std::filesystem::remove_all(scratch);
    return 0;
}
