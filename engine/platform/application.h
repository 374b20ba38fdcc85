#pragma once
// Application: the requests the game makes of the program around it — quit with an exit code, open a web or
// store link. Links are for grown-ups: unless the gate is turned off, a link opens only after a grown-up
// passes the gate the backend shows (engine/backend/grown_up_gate.h), and never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/link_check.h"

namespace engine {

struct LinkSettings {
    bool grownUpGate = true;
    double holdSeconds = 3;  // how long the gate's button must be held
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

    // Shows the grown-up gate for `url`; the gate answers with gatePassed or gateCancelled.
    using GatePresenter = std::function<void(Scene& scene, const std::string& url, double holdSeconds)>;
    void setGatePresenter(GatePresenter presenter) { presenter_ = std::move(presenter); }
    bool hasGatePresenter() const { return static_cast<bool>(presenter_); }
    void gatePassed(const std::string& url);
    void gateCancelled();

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
    std::vector<std::string> opened_;
};

}  // namespace engine
