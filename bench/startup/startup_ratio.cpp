// Start-up against the floor: runs the floor program and the game in turn, A B A B ..., each as a whole
// process from spawn to exit, and prints each one's median wall time and the median of the pair ratios
// (pairs, because this machine is shared and its speed drifts).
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
#include <vector>

extern char** environ;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds from spawn to exit; negative when it could not be started or did not exit with 0.
double timed(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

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
    std::vector<double> floors, games, ratios;
    for (int r = 0; r < runs; ++r) {
        const double f = timed(floor);
        const double g = timed(game);
        if (f <= 0 || g <= 0) {
            std::fprintf(stderr, "startup_ratio: run %d failed (%s)\n", r + 1, f <= 0 ? "floor" : "game");
            return 1;
        }
        floors.push_back(f);
        games.push_back(g);
        ratios.push_back(g / f);
    }
    std::printf(
        "%s start to first frame, %d pairs: game %.1f ms, floor %.1f ms, ratio %.2f (pairs %.2f to %.2f)\n",
        window ? "window (dummy video)" : "headless", runs, median(games) * 1000, median(floors) * 1000,
        median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
