/*
 * Carries a scene's requests to the program around it: quitting, opening links and entering places
 * for grown-ups. With the gate off, a request is acted on at once; otherwise it goes to the
 * presenter as a GateRequest, and the answer comes back through gatePassed or gateCancelled.
 */
#include "engine/platform/application.h"

#include "engine/core/log.h"

namespace engine {

Application& Application::of(Scene& scene) {
    Application& app = scene.ownedSystem<Application>(Phase::Events);
    // scene_ is null only before the first call, so the generator is seeded once and later calls
    // do not restart its sequence.
    if (!app.scene_) app.gateRandom_.reseed(scene.seed());
    app.scene_ = &scene;
    return app;
}

void Application::quit(int exitCode) {
    // quit(1) followed by quit(0) leaves the exit code at 1.
    if (quitRequested_) return;
    quitRequested_ = true;
    exitCode_ = exitCode;
}

namespace {
// The link itself is never logged: it may hold anything; its scheme has been checked to be plain letters.
std::string refusal(const LinkCheck& check) {
    const std::string scheme = check.scheme.empty() ? "no scheme" : "scheme '" + check.scheme + "'";
    return "link refused (" + scheme + "): " + check.reason;
}
}  // namespace

bool Application::openLink(const std::string& url) {
    const LinkCheck check = checkLink(url);
    if (!check.allowed) {
        log::warning(refusal(check));
        return false;
    }
    if (!linkSettings_.grownUpGate) {
        open(url);
        return true;
    }
    if (!presenter_ || !scene_) {
        log::error("link refused (scheme '" + check.scheme + "'): there is no grown-up gate to show");
        return false;
    }
    // True from here means the gate was asked for, not that the link has opened.
    presenter_(*scene_, GateRequest{url, {}});
    return true;
}

bool Application::askGrownUp(std::function<void()> onPassed) {
    if (!onPassed) return false;
    if (!linkSettings_.grownUpGate) {
        onPassed();
        return true;
    }
    if (!presenter_ || !scene_) {
        log::error("grown-ups' place refused: there is no grown-up gate to show");
        return false;
    }
    presenter_(*scene_, GateRequest{{}, std::move(onPassed)});
    return true;
}

void Application::gatePassed(const GateRequest& request) {
    // A callback takes precedence: a url in the same request is ignored.
    if (request.onPassed) {
        request.onPassed();
        return;
    }
    const std::string& url = request.url;
    // Checked again: the gate is only a messenger and must not become a way round the check.
    const LinkCheck check = checkLink(url);
    if (!check.allowed) {
        log::warning(refusal(check));
        return;
    }
    open(url);
}

void Application::gateCancelled() {
    log::info("the grown-up gate was cancelled; nothing opened");
}

void Application::open(const std::string& url) {
    // Recorded before the opener is tried, so the list fills even when none is set.
    opened_.push_back(url);
    if (opener_) opener_(url);
}

}  // namespace engine
