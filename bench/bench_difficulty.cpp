// How hard the configured levels play: the autopilot climbs levels 1 to 20 from a fresh start,
// buying every vehicle when the buy control offers it, once per seed, each seed in a process of
// its own. Per level it prints the attempts, how many crashed, the game seconds of a completing
// attempt and of the whole level, the share of the cars placed that the player's vehicle may
// ram, and what each crash was: a forbidden car ahead (in the lane the player's car is nearest
// to), one in the next lane, the road's side, or a wall (all four lanes held by forbidden cars
// within a car length of the one struck). A level not completed after --max-attempts attempts is
// skipped the way a player skips one, with the skip control's reward.
//
//   bench_difficulty [--seeds=10] [--jobs=6] [--max-attempts=20] [--levels=20] [--behind=0]
//                    [benchmark flags]
//
// --levels=25 goes on past the configured levels, where every road draws from all vehicles;
// --behind=1 keeps the player a purchase behind, as one who skipped a vehicle and saved.
//
// The counters: the worst level's crash rate, level 1's, and the smallest rammable share.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "RaceWatch.h"
#include "app/Autopilot.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/SceneList.h"
#include "content/scenes/GameOptions.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "flow/SelectPlayerCar.h"
#include "race/LevelManager.h"
#include "race/PhysicsStep.h"

namespace {

// Game seconds a seed may play in all; a climb that takes longer is cut short.
constexpr double kCampaignGameSeconds = 6.0 * 3600.0;

struct Settings {
    int levels = 20;  // the configured ones; past them the road and the cars are drawn at random
    int seeds = 10;
    int jobs = 6;
    int maxAttempts = 20;
    int behind = 0;  // purchases the player stays behind one who buys as offered
};
Settings settings;

enum Cause { Ahead, Side, Edge, Wall, Other, kCauses };
constexpr std::array<const char*, kCauses> kCauseNames{"ahead", "side", "edge", "wall", "other"};

struct Tally {
    long attempts = 0, crashes = 0, wins = 0, skips = 0;
    double winSeconds = 0.0;    // game seconds of the completing attempts
    double levelSeconds = 0.0;  // game seconds of every attempt
    long placed = 0, rammable = 0;
    long vehicleSum = 0;  // the player's vehicle number, summed over attempts
    std::array<long, kCauses> causes{};

    void add(const Tally& o) {
        attempts += o.attempts, crashes += o.crashes, wins += o.wins, skips += o.skips;
        winSeconds += o.winSeconds, levelSeconds += o.levelSeconds;
        placed += o.placed, rammable += o.rammable, vehicleSum += o.vehicleSum;
        for (int c = 0; c < kCauses; ++c) causes[c] += o.causes[c];
    }
};
using Climb = std::vector<Tally>;  // by level

OpponentController* traffic(engine::Engine& e) {
    engine::GameObject* managers = e.find("GameManager");
    return managers ? managers->getComponent<OpponentController>() : nullptr;
}

const engine::BoxCollider* box(const engine::GameObject* o) {
    return o ? o->getComponent<engine::BoxCollider>() : nullptr;
}

// What the crash just now was, read from the road as it stands.
Cause crashCause(engine::Engine& e) {
    const PlayerController* player = PlayerController::instance.get();
    const engine::BoxCollider* own = box(player ? player->body() : nullptr);
    const OpponentController* cars = traffic(e);
    if (!own || !cars) return Other;
    if (player->crashTimerAfterHittingBoundaries <= 0.0f) return Edge;
    const engine::Bounds me = own->bounds();
    // The forbidden car that overlaps the player's most.
    const Vehicle* struck = nullptr;
    float deepest = 0.0f;
    for (const auto& slot : cars->opponents) {
        const Vehicle* v = slot.get();
        const engine::BoxCollider* b = box(v ? v->body.get() : nullptr);
        if (!b || v->isHittable || v->isHitted) continue;
        const engine::Bounds it = b->bounds();
        const engine::Vec3 gap = glm::abs(it.center - me.center);
        const engine::Vec2 d{me.extents.x + it.extents.x - gap.x,
                             me.extents.z + it.extents.z - gap.z};
        if (d.x <= 0.0f || d.y <= 0.0f || std::min(d.x, d.y) <= deepest) continue;
        deepest = std::min(d.x, d.y);
        struck = v;
    }
    if (!struck) return Other;
    // A wall: every lane holds a forbidden car level with the struck one.
    const float z = struck->body.get()->transform().position().z;
    std::array<bool, OpponentController::kLaneCount> held{};
    for (const auto& slot : cars->opponents) {
        const Vehicle* v = slot.get();
        const engine::GameObject* body = v ? v->body.get() : nullptr;
        if (body && !v->isHittable && !v->isHitted &&
            std::abs(body->transform().position().z - z) <= me.size().z)
            held[static_cast<std::size_t>(std::clamp(v->track, 0, 3))] = true;
    }
    if (std::all_of(held.begin(), held.end(), [](bool h) { return h; })) return Wall;
    // Ahead: in the lane the player's car is nearest to; else in the next one.
    const auto& lanes = OpponentController::kLaneX;
    const auto nearest = std::min_element(lanes.begin(), lanes.end(), [&me](float a, float b) {
        return std::abs(a - me.center.x) < std::abs(b - me.center.x);
    });
    return nearest - lanes.begin() == struck->track ? Ahead : Side;
}

// One seed's climb from a fresh start, in this process.
Climb climb(std::uint64_t seed) {
    engine::setLogSink([](std::string_view, engine::LogLevel) {});
    content::gameOptions().vehiclePictures = false;
    engine::Engine e({.seed = seed, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    content::registerScenes(e.scenes());
    backend::Frontend headless;
    backend::GameLoop loop(e, headless, {});
    app::Autopilot pilot;
    loop.addSource(pilot);
    const auto mayBuy = [](const LevelManager* levels) {
        const int level = levels ? levels->currentLevelNumber : 0;
        return SelectPlayerCar::playerCarNumber + settings.behind <
               level / UiManager::kUnlockVehAtLevel;
    };
    e.scenes().load(0);
    e.applySceneRequests();

    Climb out(static_cast<std::size_t>(settings.levels));
    bool inRace = false;
    int level = 0;
    double started = 0.0;
    bool skipAsked = false;
    while (e.time().time < kCampaignGameSeconds && loop.turn()) {
        const LevelManager* levels = LevelManager::levelManagerInstance.get();
        if (levels && levels->currentLevelNumber >= settings.levels) break;
        pilot.buys = settings.behind == 0 || mayBuy(levels);
        const UiManager* flow = UiManager::instance.get();
        if (!inRace) {
            if (!bench::racing() || !levels) continue;
            inRace = true;
            skipAsked = false;
            level = levels->currentLevelNumber;
            started = e.time().time;
            ++out[static_cast<std::size_t>(level)].attempts;
            out[static_cast<std::size_t>(level)].vehicleSum += SelectPlayerCar::playerCarNumber;
            continue;
        }
        if (!flow || (!flow->isPlayerCarCrashed && !flow->isPlayerReachedFinishLine)) {
            if (!flow) inRace = false;  // the scene went away under the race
            continue;
        }
        Tally& t = out[static_cast<std::size_t>(level)];
        const double seconds = e.time().time - started;
        t.levelSeconds += seconds;
        if (const OpponentController* cars = traffic(e)) {
            t.placed += cars->counter;
            t.rammable += OpponentController::hitableCount;
        }
        if (flow->isPlayerReachedFinishLine) {
            ++t.wins;
            t.winSeconds += seconds;
        } else {
            ++t.crashes;
            ++t.causes[crashCause(e)];
            if (t.crashes >= settings.maxAttempts && !skipAsked) {
                ++t.skips;
                skipAsked = true;
                UiManager::instance.get()->skipLevelClicked();
            }
        }
        inRace = false;
    }
    return out;
}

// Tallies as text, one level a line, through a pipe from a child to the parent.
std::string write(const Climb& c) {
    std::string s;
    for (const Tally& t : c) {
        char line[256];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld %.3f %.3f %ld %ld %ld", t.attempts,
                      t.crashes, t.wins, t.skips, t.winSeconds, t.levelSeconds, t.placed,
                      t.rammable, t.vehicleSum);
        s += line;
        for (long n : t.causes) {
            s += ' ';
            s += std::to_string(n);
        }
        s += "\n";
    }
    return s;
}

bool read(const std::string& text, Climb& c) {
    const char* p = text.c_str();
    for (Tally& t : c) {
        int used = 0;
        if (std::sscanf(p, "%ld %ld %ld %ld %lf %lf %ld %ld %ld%n", &t.attempts, &t.crashes,
                        &t.wins, &t.skips, &t.winSeconds, &t.levelSeconds, &t.placed, &t.rammable,
                        &t.vehicleSum, &used) != 9)
            return false;
        p += used;
        for (long& n : t.causes) {
            if (std::sscanf(p, "%ld%n", &n, &used) != 1) return false;
            p += used;
        }
    }
    return true;
}

struct Child {
    pid_t pid;
    int out;
};

Child spawnClimb(std::uint64_t seed) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string text = write(climb(seed));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) close(fds[0]);
    return {pid, pid < 0 ? -1 : fds[0]};
}

bool collect(const Child& child, Climb& total) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    Climb c(total.size());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read(text, c)) return false;
    for (std::size_t l = 0; l < c.size(); ++l) total[l].add(c[l]);
    return true;
}

double ratio(double a, double b) {
    return b > 0.0 ? a / b : 0.0;
}

void print(const Climb& total, int seeds) {
    std::printf("\n%d seeds, every vehicle bought %s; causes are counts of crashes\n", seeds,
                settings.behind == 0 ? "when offered" : "that many purchases late");
    std::printf("level car attempts crash%%  s/win s/level rammable%% skipped");
    for (const char* name : kCauseNames) std::printf(" %6s", name);
    std::printf("\n");
    for (std::size_t l = 0; l < total.size(); ++l) {
        const Tally& t = total[l];
        std::printf("%5zu %3.1f %8ld %6.1f %6.1f %7.1f %9.1f %7ld", l + 1,
                    ratio(static_cast<double>(t.vehicleSum), static_cast<double>(t.attempts)),
                    t.attempts, 100.0 * ratio(t.crashes, t.attempts), ratio(t.winSeconds, t.wins),
                    t.levelSeconds / seeds, 100.0 * ratio(t.rammable, t.placed), t.skips);
        for (long n : t.causes) std::printf(" %6ld", n);
        std::printf("\n");
    }
    std::fflush(stdout);
}

void BM_ClimbTheLevels(benchmark::State& state) {
    Climb total;
    for (auto _ : state) {
        total.assign(static_cast<std::size_t>(settings.levels), {});
        std::vector<Child> running;
        int finished = 0;
        for (int seed = 1; seed <= settings.seeds; ++seed) {
            if (static_cast<int>(running.size()) >= settings.jobs) {
                finished += collect(running.front(), total);
                running.erase(running.begin());
            }
            const Child c = spawnClimb(static_cast<std::uint64_t>(seed));
            if (c.pid < 0) {
                state.SkipWithError("no child process");
                return;
            }
            running.push_back(c);
        }
        for (const Child& c : running) finished += collect(c, total);
        if (finished != settings.seeds) state.SkipWithError("a climb failed");
    }
    print(total, settings.seeds);
    double worst = 0.0, least = 1.0;
    for (const Tally& t : total) {
        worst = std::max(worst, ratio(t.crashes, t.attempts));
        least = std::min(least, ratio(t.rammable, t.placed));
    }
    state.counters["worst_crash_rate"] = worst;
    state.counters["level1_crash_rate"] = ratio(total[0].crashes, total[0].attempts);
    state.counters["least_rammable_share"] = least;
}
BENCHMARK(BM_ClimbTheLevels)->Unit(benchmark::kSecond)->Iterations(1);

// Reads this program's own flags, leaving the benchmark library's alone.
bool readFlag(std::string_view arg, std::string_view name, int& value, int least = 1) {
    if (arg.substr(0, name.size()) != name) return false;
    value = std::max(least, std::atoi(std::string(arg.substr(name.size())).c_str()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!readFlag(arg, "--levels=", settings.levels) &&
            !readFlag(arg, "--seeds=", settings.seeds) &&
            !readFlag(arg, "--jobs=", settings.jobs) &&
            !readFlag(arg, "--max-attempts=", settings.maxAttempts) &&
            !readFlag(arg, "--behind=", settings.behind, 0)) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
