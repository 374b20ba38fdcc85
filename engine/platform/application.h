#pragma once
// Application: the requests the game makes of the program around it — quit with an exit code, open a web or
// store link, show a place meant for grown-ups. Links and those places are for grown-ups: unless the gate is
// turned off, they open only after a grown-up passes the gate the backend shows
// (engine/backend/grown_up_gate.h), and a link never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/link_check.h"

namespace engine {

struct LinkSettings {
    bool grownUpGate = true;
};

// What the gate stands before: a link to open, or (when `onPassed` is set) a grown-ups' place of the game.
struct GateRequest {
    std::string url;
    std::function<void()> onPassed;
};

class Application : public SceneSystem {
public:
    // The application of a scene, created on first use.
    static Application& of(Scene& scene);

    // Records the request; the loop ends after the current frame. The first request's code is kept.
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    const LinkSettings& linkSettings() const { return linkSettings_; }
    void setLinkSettings(const LinkSettings& settings) { linkSettings_ = settings; }

    // Checks the link (engine/platform/link_check.h); a refused one is logged with its scheme only and
    // false returned. An accepted one opens at once when the gate is off, else the gate is shown and the link
    // opens when it is passed. Without a gate to show, an accepted link is refused too (and logged): a child
    // must never reach a link unguarded.
    bool openLink(const std::string& url);

    // Opens a link for real (SDL_OpenURL in the window backend). Without one, links are only recorded, as
    // the headless backend wants.
    using LinkOpener = std::function<void(const std::string& url)>;
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    bool hasLinkOpener() const { return static_cast<bool>(opener_); }

    // Runs `onPassed` once a grown-up passes the gate (at once when the gate is off). Without a gate to show
    // it never runs, and that is logged. False when it was refused so.
    bool askGrownUp(std::function<void()> onPassed);

    // Shows the grown-up gate for a request; the gate answers with gatePassed or gateCancelled.
    using GatePresenter = std::function<void(Scene& scene, GateRequest request)>;
    void setGatePresenter(GatePresenter presenter) { presenter_ = std::move(presenter); }
    bool hasGatePresenter() const { return static_cast<bool>(presenter_); }
    void gatePassed(const GateRequest& request);
    void gatePassed(const std::string& url) { gatePassed(GateRequest{url, {}}); }
    void gateCancelled();

    // The gate's own generator, seeded with the scene's seed: the same seed asks the same tasks, whatever
    // else in the scene draws random numbers before.
    Random& gateRandom() { return gateRandom_; }

    // Every link handed on to be opened, oldest first.
    const std::vector<std::string>& openedLinks() const { return opened_; }

    // Nothing to do per frame; a system only so each scene owns one.
    void run(Scene&) override {}

private:
    void open(const std::string& url);

    Scene* scene_ = nullptr;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    LinkSettings linkSettings_;
    LinkOpener opener_;
    GatePresenter presenter_;
    Random gateRandom_;
    std::vector<std::string> opened_;
};

}  // namespace engine
