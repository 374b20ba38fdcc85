#include "engine/backend/grown_up_gate.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr const char* kRootName = "GrownUpGate";
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCream{1.0f, 0.965f, 0.898f, 1};   // #fff6e5
constexpr Color kLeaf{0.357f, 0.702f, 0.282f, 1};  // #5bb348
constexpr Color kLeafLight{0.62f, 0.85f, 0.55f, 1};
constexpr Vec2 kButtonSize{440, 190};

std::string secondsText(double seconds) {
    char buffer[32];
    if (std::abs(seconds - std::round(seconds)) < 1e-9) {
        const long whole = std::lround(seconds);
        std::snprintf(buffer, sizeof buffer, "%ld second%s", whole, whole == 1 ? "" : "s");
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f seconds", seconds);
    }
    return buffer;
}

Node* part(Node& parent, const char* name, Vec3 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* n = parent.createChild(name);
    n->localPosition = at;
    n->rect = RectData{size, pivot};
    return n;
}

Image* solid(Node& n, Color colour) {
    auto* image = n.addComponent<Image>();
    image->picture = kSolidPicture;
    image->color = colour;
    return image;
}

Text* label(Node& n, std::string text, int size) {
    auto* t = n.addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = kCream;
    t->bold = true;
    return t;
}

void bind(Button& button, Node& target, const char* method) {
    button.onClick.push_back(MethodBinding{Ref<Node>(&target), method});
}

std::string messageFor(double holdSeconds) {
    return "Ask a grown-up: hold the button for " + secondsText(holdSeconds);
}

Node* build(Scene& scene) {
    Node* root = scene.createRoot(kRootName);
    // Laid out for the logical display: follow the main camera so the gate always covers the screen.
    if (const Camera* camera = Camera::main(scene)) {
        const Vec3 centre = camera->node()->position();
        const float unit = camera->orthographicSize / (kLogicalHeight / 2.0f);
        root->localPosition = {centre.x, centre.y, 0};
        root->scale = {unit, unit, 1};
    }
    root->addComponent<Canvas>()->sortingOrder = kGrownUpGateSortingOrder;
    auto* gate = root->addComponent<GrownUpGate>();

    // The dimmed background takes every press that misses the button, so nothing behind the gate is
    // touched, and pressing it closes the gate.
    Node* dim = part(*root, "Dim", {}, {kLogicalWidth + 64.0f, kLogicalHeight + 64.0f});
    solid(*dim, kDim);
    bind(*dim->addComponent<Button>(), *root, "GrownUpGate.Cancel");

    Node* message = part(*dim, "Message", {0, 190, 0}, {960, 150});
    Text* text = label(*message, "", 36);

    Node* hold = part(*dim, "HoldButton", {0, -70, 0}, kButtonSize);
    solid(*hold, kLeaf);
    auto* button = hold->addComponent<Button>();
    bind(*button, *root, "GrownUpGate.Released");
    Node* progress = part(*hold, "Progress", {-kButtonSize.x / 2, 0, 0}, kButtonSize, {0, 0.5f});
    progress->scale = {0, 1, 1};
    solid(*progress, kLeafLight)->raycastTarget = false;
    label(*part(*hold, "Label", {}, kButtonSize), "Hold", 64);

    gate->holdButton = button;
    gate->progress = progress;
    gate->message = text;
    return root;
}
}  // namespace

void GrownUpGate::begin(std::string url, double holdSeconds) {
    url_ = std::move(url);
    holdSeconds_ = holdSeconds;
    armed_ = false;
    holding_ = false;
    done_ = false;
    if (Node* p = progress.get()) p->scale.x = 0;
    if (Text* t = message.get()) t->text = messageFor(holdSeconds_);
}

double GrownUpGate::heldFor() const {
    return holding_ && scene() ? scene()->time() - holdStart_ : 0;
}

void GrownUpGate::onUpdate() {
    if (done_) return;
    Input& input = Input::of(*scene());
    const PointerState pointer = input.primaryPointer();
    // A press that was already down when the gate appeared (the tap that asked for the link) counts for
    // nothing: the grown-up must press anew.
    if (!armed_) {
        if (!pointer.pressed) armed_ = true;
        return;
    }
    Button* button = holdButton.get();
    const bool onButton =
        button && input.heldButton() == button && rectContains(*button->node(), pointer.world);
    if (onButton) {
        if (!holding_) {
            // The press was taken in the previous frame's input phase; count from then.
            holding_ = true;
            holdStart_ = scene()->time() - scene()->clock().deltaTime;
        }
        const double held = heldFor();
        if (Node* p = progress.get()) p->scale.x = static_cast<float>(std::min(1.0, held / holdSeconds_));
        if (held + SceneClock::kEpsilon >= holdSeconds_) close(true);
    } else if (holding_ || pointer.pressed) {
        close(false);  // let go or slid off too early, or pressed somewhere else
    }
}

void GrownUpGate::Released() {
    if (!done_) close(false);
}

void GrownUpGate::Cancel() {
    if (!done_) close(false);
}

void GrownUpGate::close(bool passed) {
    done_ = true;
    holding_ = false;
    Application& app = Application::of(*scene());
    if (passed) {
        app.gatePassed(url_);
    } else {
        app.gateCancelled();
    }
    node()->destroy();
}

Node* showGrownUpGate(Scene& scene, const std::string& url, double holdSeconds) {
    Node* root = scene.findRoot(kRootName);
    GrownUpGate* gate = root && !root->pendingDestroy() ? root->getComponent<GrownUpGate>() : nullptr;
    if (!gate) {
        root = build(scene);
        gate = root->getComponent<GrownUpGate>();
    }
    gate->begin(url, holdSeconds);
    return root;
}

void useGrownUpGate(Scene& scene) {
    Application::of(scene).setGatePresenter(
        [](Scene& s, const std::string& url, double holdSeconds) { showGrownUpGate(s, url, holdSeconds); });
}

}  // namespace engine
