// Start-up against the floor: runs the floor program and the game in turn, A B A B ..., each as a whole
// process, and prints each one's median wall time from spawn to the line "first frame shown" on its stderr
// and from spawn to exit, with the medians of the pair ratios (pairs, because this machine is shared and
// its speed drifts).
//   startup_ratio [--runs N] [--window] FLOOR GAME [GAME ARGS...]
// The game is given --frames 1 (and --headless unless --window) before its own arguments; its output is
// thrown away. With --window both run on SDL's dummy video driver, so no display is needed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

constexpr std::string_view kShown = "first frame shown";

struct Timing {
    double shown = -1;   // seconds from spawn to the line; negative when it never came
    double exited = -1;  // seconds from spawn to exit; negative when it failed to start or exit with 0
};

Timing timed(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int err[2];
    if (pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    Timing t;
    if (rc != 0) {
        close(err[0]);
        return t;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (t.shown < 0 && text.find(kShown) != std::string::npos) t.shown = since();
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) t.exited = since();
    return t;
}

struct Column {
    std::vector<double> floors, games, ratios;
    void add(double floor, double game) {
        floors.push_back(floor);
        games.push_back(game);
        ratios.push_back(game / floor);
    }
    void print(const char* what) const {
        std::printf("  %s: game %.1f ms, floor %.1f ms, ratio %.2f (pairs %.2f to %.2f)\n", what,
                    median(games) * 1000, median(floors) * 1000, median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    bool window = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            break;
        }
    }
    if (argc - i < 2) {
        std::fprintf(stderr, "usage: startup_ratio [--runs N] [--window] FLOOR GAME [GAME ARGS...]\n");
        return 2;
    }
    std::vector<std::string> floor{argv[i]};
    if (window) floor.push_back("--window");
    std::vector<std::string> game{argv[i + 1], "--frames", "1"};
    if (!window) game.push_back("--headless");
    for (int k = i + 2; k < argc; ++k) game.push_back(argv[k]);
    if (window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    timed(floor);  // warm the file cache
    timed(game);
    Column shown, exited;
    for (int r = 0; r < runs; ++r) {
        const Timing f = timed(floor);
        const Timing g = timed(game);
        if (f.exited <= 0 || g.exited <= 0 || f.shown <= 0 || g.shown <= 0) {
            std::fprintf(stderr, "startup_ratio: run %d failed (%s%s)\n", r + 1,
                         f.exited <= 0 || f.shown <= 0 ? "floor" : "game",
                         f.exited > 0 && g.exited > 0 ? ": no \"first frame shown\" line" : "");
            return 1;
        }
        shown.add(f.shown, g.shown);
        exited.add(f.exited, g.exited);
    }
    std::printf("%s start, %d pairs\n", window ? "window (dummy video)" : "headless", runs);
    shown.print("to the first frame");
    exited.print("to exit");
    return 0;
}
