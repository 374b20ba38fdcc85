/*
 * Plays one whole session and returns the process's exit code. The preference store opens and the
 * types register on other threads while the script or recorded session is read and the backend
 * starts; both are joined before the content that depends on them is added. Frames then come from
 * a script, a recorded session or a plain loop, all through the same frame function. What the
 * scene and backend know is gathered into the report before they are destroyed, and the report is
 * written last. Once the content has been tried, a failure sets the exit code and lets the run go
 * on to its report.
 */
#include "app/run.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>

#include "app/content_folder.h"
#include "app/house_adverts.h"
#include "app/product.h"
#include "app/register_types.h"
#include "app/report.h"
#include "app/script.h"
#include "engine/ads/ad_networks.h"
#include "engine/ads/local_networks.h"
#include "engine/anim/particle_burst.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl_window_backend.h"
#include "engine/content/content_loader.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/input/input_record.h"
#include "engine/input/player_hands.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "game/services/navigation_manager.h"
#include "game/services/sound_manager.h"

namespace app {

namespace {

constexpr int kHeadlessFrames = 300;

// Opens a window unless the run is headless, and falls back to the headless backend when the
// window fails. The replay may be null. When given, the headless feed keeps the bare pointer, so
// the replay has to outlive the backend.
std::unique_ptr<engine::Backend> makeBackend(const Options& o, engine::InputReplay* replay) {
    engine::RenderSettings render;
    render.pictureStoreFolder = pictureStoreFolder(o);
    if (!o.headless) {
        engine::WindowSettings ws = windowSettings();
        ws.render = render;
        auto window = std::make_unique<engine::SdlWindowBackend>(ws);
        if (window->ok()) return window;
        engine::log::warning("cooking-calendar: no window could be opened; running headless instead");
    }
    engine::HeadlessSettings settings;
    settings.render = render;
    if (replay) settings.feed = [replay](engine::Scene& scene) { return replay->next(scene); };
    return std::make_unique<engine::HeadlessBackend>(settings);
}

// Plays the script's steps; the first failing step ends the run with its line.
bool playScript(const std::vector<ScriptStep>& steps, engine::Scene& scene,
                const std::function<bool()>& nextFrame, const std::filesystem::path& file) {
    // Once false it stays false. The frame is run before the flag is looked at, so an input helper
    // that still needs frames after a quit gets them, and a later true cannot restart the script.
    bool running = true;
    const engine::hands::FrameStep frame = [&] { running = nextFrame() && running; };
    for (const ScriptStep& step : steps) {
        std::string error;
        bool ok = true;
        switch (step.kind) {
            case ScriptStep::Kind::Press:
                ok = engine::hands::press(scene, step.name, frame, &error);
                break;
            case ScriptStep::Kind::Tap:
                ok = engine::hands::tap(scene, step.name, frame, &error);
                break;
            case ScriptStep::Kind::Drag:
                ok = engine::hands::drag(scene, step.name, step.target, 12, frame, &error);
                break;
            case ScriptStep::Kind::Lift:
                ok = engine::hands::lift(scene, step.name, frame, &error);
                break;
            case ScriptStep::Kind::Place:
                ok = engine::hands::place(scene, step.target, frame, &error);
                break;
            case ScriptStep::Kind::Key:
                if (const auto key = engine::keyNamed(step.name)) engine::hands::key(scene, *key, frame);
                break;
            case ScriptStep::Kind::BackKey:
                // The game polls the key in the next frame's every-frame calls: run that frame too, so the
                // step is done when the next one starts.
                engine::hands::backKey(scene, frame);
                frame();
                break;
            case ScriptStep::Kind::Wait: {
                // Waits in scene time, not wall-clock time. The epsilon ends the wait when
                // rounding leaves the clock a hair short of the goal, which would otherwise cost
                // one more frame: at 1/60 s a frame, 0.5 s takes about 30 frames.
                const double until = scene.time() + step.seconds;
                while (running && scene.time() + engine::SceneClock::kEpsilon < until) frame();
                break;
            }
            case ScriptStep::Kind::Frames:
                for (int i = 0; i < step.frames && running; ++i) frame();
                break;
        }
        // Looked at before the quit test, so a step that fails in the frame where the game quits
        // still fails the script.
        if (!ok) {
            engine::log::error("script " + file.string() + " line " + std::to_string(step.line) + " (" +
                               step.text + "): " + error);
            return false;
        }
        // A quit is not a failure: the remaining steps are dropped and the script counts as
        // played.
        if (!running) break;  // the game quit
    }
    return true;
}

nlohmann::json soundsToJson(engine::Audio& audio) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : audio.played()) {
        out.push_back({{"clip", s.clip},
                       {"kind", engine::soundKindName(s.kind)},
                       {"volume", s.volume},
                       {"pitch", s.pitch},
                       {"loop", s.loop},
                       {"time", s.time}});
    }
    return out;
}

nlohmann::json advertsToJson(const engine::AdNetworks& ads) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& r : ads.records()) {
        out.push_back({{"network", engine::adNetworkName(r.network)},
                       {"format", engine::adFormatName(r.format)},
                       {"kind", engine::adRecordKindName(r.kind)},
                       {"id", r.id},
                       {"time", r.time}});
    }
    return out;
}

// Every request for an advert now, shown or not: a run in the quiet start still tells what was asked.
nlohmann::json advertRequestsToJson(const engine::AdNetworks& ads) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& r : ads.showRequests()) {
        nlohmann::json asked = nlohmann::json::array();
        for (const auto& a : r.asked) {
            asked.push_back(
                {{"network", engine::adNetworkName(a.network)}, {"ready", a.ready}, {"why", a.why}});
        }
        // shownBy is null when no network showed the advert, while asked still holds each
        // network's answer and its reason.
        out.push_back(
            {{"frame", r.frame},
             {"time", r.time},
             {"operation", r.operation},
             {"control", r.control},
             {"shownBy", r.shown ? nlohmann::json(engine::adNetworkName(r.shownBy)) : nlohmann::json()},
             {"asked", asked}});
    }
    return out;
}

// Returns nothing when the file cannot be opened, which callers can tell from an empty file's
// empty string. Binary mode leaves the line ends as they are.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Returns 2 for failures found here, otherwise the code the game quit with, or 0. The early
// returns write no report. They still wait for the two background tasks, because a future from
// std::async blocks in its destructor, so neither task outlives the options it reads.
int run(const Options& o) {
    // Created first, so that it also collects the lines logged by the background tasks and is
    // destroyed after their futures. Its lines become the report's log.
    engine::LogCapture log(/*passThrough=*/true);
    // SQLite's open, check and first read take as long as the renderer's start: they overlap it.
    std::future<std::unique_ptr<engine::PreferenceStore>> opening = std::async(
        std::launch::async, [&o] { return std::make_unique<engine::PreferenceStore>(storeFile(o)); });
    engine::ContentRoot::set(o.content.empty() ? defaultContentFolder() : o.content);
    engine::log::info("cooking-calendar: content from " + engine::ContentRoot::get().string());
    // Only the content reads the reflection lists: they are filled in while the renderer starts.
    std::future<void> registering =
        std::async(std::launch::async, [] { registerAllTypes(engine::TypeRegistry::global()); });

    std::vector<ScriptStep> steps;
    // Read before any window opens, so a script with mistakes ends the run early, with its errors
    // printed together.
    if (!o.script.empty()) {
        const auto text = readFile(o.script);
        if (!text) {
            std::fprintf(stderr, "cooking-calendar: cannot read the script %s\n", o.script.string().c_str());
            return 2;
        }
        ScriptParse parsed = parseScript(*text);
        for (const auto& e : parsed.errors)
            std::fprintf(stderr, "%s: %s\n", o.script.string().c_str(), e.c_str());
        if (!parsed.errors.empty()) return 2;
        steps = std::move(parsed.steps);
    }

    // Declared outside the scene's block because the backend's feed points into it.
    std::optional<engine::InputReplay> replay;
    unsigned seed = o.seed;
    if (!o.replay.empty()) {
        const auto text = readFile(o.replay);
        if (!text) {
            std::fprintf(stderr, "cooking-calendar: cannot read the recorded session %s\n",
                         o.replay.string().c_str());
            return 2;
        }
        engine::RecordParse parsed = engine::parseRecord(*text);
        for (const auto& e : parsed.errors)
            std::fprintf(stderr, "%s: %s\n", o.replay.string().c_str(), e.c_str());
        if (!parsed.errors.empty()) return 2;
        // The recorded seed replaces the one in the options, so the scene draws the same random
        // numbers as in the recorded session.
        seed = parsed.record.seed;
        replay.emplace(std::move(parsed.record));
    }

    std::unique_ptr<engine::PreferenceStore> prefsOwner;  // outlives the scene that reads it
    int exitCode = 0;
    std::uint64_t framesRun = 0;
    std::vector<std::string> screens;
    nlohmann::json report;
    {
        // The scene and the backend live only inside this block. The preferences and the log are
        // read after it, so what is stored or logged while the two are torn down still reaches the
        // report.
        engine::Scene scene(seed);
        // A screen is a clone with a canvas of its own. Particle bursts carry a canvas too (for their draw
        // order) but are effects, not screens.
        scene.setInstantiateObserver([&](const engine::Node& original, engine::Node& clone) {
            if (clone.getComponent<engine::Canvas>() && !clone.getComponent<engine::ParticleBurst>())
                screens.push_back(original.name());
        });
        std::unique_ptr<engine::Backend> backend = makeBackend(o, replay ? &*replay : nullptr);
        if (!backend->ok()) {
            std::fprintf(stderr, "cooking-calendar: the renderer could not start\n");
            return 2;
        }
        // Waits until the registry is filled, since the loader needs the types and must not look
        // them up while the other thread is adding them. An exception from the registration is
        // rethrown here.
        registering.get();
        // Screens and effects the first frame does not show are built when first shown. The content is read
        // while the preference store finishes opening; its hooks run once the store and the sound device
        // are in place (the music they start plays on the device).
        engine::ContentLoader loader(scene, engine::EntryBuilds::OnFirstUse, engine::FileBuilds::OnFirstUse);
        engine::ContentLoader::SceneRead read = loader.readSceneToAdd("scene.json");
        backend->attach(scene);
        engine::LocalNetworks ads = engine::AdNetworks::of(scene).useLocal();
        // Blocks if the store is still opening and rethrows an exception from its constructor.
        // Ownership goes to the outer pointer; the scene's preferences get a bare one.
        prefsOwner = opening.get();
        engine::Preferences::of(scene).use(prefsOwner.get());
        const bool contentOk = loader.addScene(std::move(read));
        // The frames are skipped when the content fails, but the report is still written, with the
        // log that can tell why.
        if (!contentOk) exitCode = 2;
        useDishesOfTheCalendar(scene, ads.house);
        std::optional<engine::InputRecorder> recorder;
        // Attached before the first frame, so that one is recorded too, and given the seed in use,
        // which a replay needs.
        if (!o.record.empty()) recorder.emplace(scene, seed);

        if (contentOk) {
            bool shown = false;
            // The script and the plain loops share this function; false means that the backend
            // wants to stop.
            const std::function<bool()> frame = [&] {
                const bool more = backend->frame(scene);
                // Start-up is timed to this line (bench/startup/startup_ratio).
                if (!shown) engine::log::info("cooking-calendar: first frame shown");
                shown = true;
                return more;
            };
            if (!steps.empty()) {
                if (!playScript(steps, scene, frame, o.script)) exitCode = 2;
                // After a script, the frame option means extra frames: 60 adds up to 60 more, and
                // without the option none are added.
                for (int i = 0; i < o.frames.value_or(0) && frame(); ++i) {
                }
            } else {
                // A limit of -1 means to run until the backend stops. A replay takes it whatever
                // the frame option says, a windowed run takes it by default, and a headless run
                // without the option stops after 300 frames. A limit of 0 runs none.
                const int limit = replay ? -1 : o.frames.value_or(o.headless ? kHeadlessFrames : -1);
                for (int i = 0; (limit < 0 || i < limit) && frame(); ++i) {
                }
            }
            // Has to come while the backend is alive. A failed picture changes only the exit code.
            if (!o.screenshot.empty() && !backend->screenshot(o.screenshot)) exitCode = 2;
        }
        if (recorder) {
            std::ofstream out(o.record, std::ios::binary | std::ios::trunc);
            out << engine::recordText(recorder->record());
            // The explicit flush brings out write errors, such as a full disk, while they can
            // still be reported; the destructor would swallow them.
            if (!out.flush()) {
                engine::log::error("cooking-calendar: the session could not be recorded to " +
                                   o.record.string());
                exitCode = 2;
            }
        }
        // A replay that departs from its record fails the run even when everything else went well.
        if (replay && replay->mismatches() > 0) exitCode = 2;
        engine::Application& application = engine::Application::of(scene);
        // The game's own code is used only when nothing failed here, so a quit with 0 cannot hide
        // a 2.
        if (exitCode == 0 && application.quitRequested()) exitCode = application.exitCode();

        framesRun = scene.clock().frame;
        report["format"] = 1;
        report["frames"] = framesRun;
        report["sceneTime"] = scene.time();
        report["screens"] = screens;
        report["sounds"] = soundsToJson(engine::Audio::of(scene));
        // The music as it stands at the end: a grown-up may have switched it off.
        if (const auto* sound = game::SoundManager::instance(); sound && sound->backgroundLoop) {
            const engine::AudioSource& music = *sound->backgroundLoop;
            // Music set to 0.6 and then muted is reported with volume 0.6 and heardVolume 0.
            // Without a sound manager or a background loop the report has no music entry at all.
            report["music"] = {{"playing", music.isPlaying()},
                               {"muted", music.mute()},
                               {"volume", music.volume()},
                               {"heardVolume", music.mute() ? 0.0f : music.volume()}};
        }
        report["adverts"] = advertsToJson(engine::AdNetworks::of(scene));
        report["advertRequests"] = advertRequestsToJson(engine::AdNetworks::of(scene));
        report["contacts"] = engine::Physics::of(scene).contactsDelivered();
        // Wall-clock times of this run's frames on the frame thread (they differ from run to run).
        const engine::FrameTimes::Summary times = backend->frameTimes().summary();
        report["frameTimes"] = {{"count", times.count},
                                {"medianMs", times.medianMs},
                                {"p99Ms", times.p99Ms},
                                {"worstMs", times.worstMs},
                                {"worstFrame", times.worstFrame}};
        // What the picture cache holds at the end, and where its pictures came from this run.
        if (engine::Renderer* renderer = backend->renderer()) {
            // A backend without a renderer leaves this entry out, so readers of the report cannot
            // count on it.
            engine::PictureCache& pictures = renderer->pictures();
            report["pictures"] = {{"textures", pictures.textureCount()},
                                  {"textureBytes", pictures.textureBytes()},
                                  {"rasterised", pictures.rasterisations()},
                                  {"fromStore", pictures.store().counts().loaded},
                                  {"storeDamaged", pictures.store().counts().damaged}};
        }
        // Kept apart from the run's exit code, which may be 2 for a reason the game knows nothing
        // of.
        report["quit"] = {{"requested", application.quitRequested()}, {"code", application.exitCode()}};
        // The screens the navigation remembers, bottom first (empty for content without the navigation).
        const auto* navigation = scene.findFirst<game::NavigationManager>();
        report["history"] = navigation ? navigation->historyNames() : std::vector<std::string>{};
    }
    // The store is still open here, because its owner was declared outside the block.
    report["preferences"] = prefsToJson(*prefsOwner);
    report["log"] = logToJson(log.lines());
    report["exitCode"] = exitCode;
    // The code inside the report was fixed before this write, so a failed write shows only in the
    // returned value, and only when no earlier failure has set one.
    if (!o.report.empty() && !writeReport(o.report, report) && exitCode == 0) exitCode = 2;
    return exitCode;
}

}  // namespace app
