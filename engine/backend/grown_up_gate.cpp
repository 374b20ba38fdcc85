/*
 * Builds a screen-covering pad of digit keys, feeds the taps to a GateChallenge and reports the
 * outcome to the Application. showGrownUpGate() reuses a gate still open or builds one, and
 * begin() then sets its request and challenge. The buttons call Key() and Cancel() by name; Key()
 * learns the digit from the selected node's name. Both end in close(), which removes the gate
 * before it tells the Application whether to go ahead.
 */
#include "engine/backend/grown_up_gate.h"

#include <array>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/platform/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selection.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr const char* kRootName = "GrownUpGate";
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCream{1.0f, 0.965f, 0.898f, 1};   // #fff6e5
constexpr Color kBrown{0.29f, 0.173f, 0.102f, 1};  // #4a2c1a
constexpr Color kLeaf{0.357f, 0.702f, 0.282f, 1};  // #5bb348
constexpr Vec2 kPanelSize{720, 660};
constexpr Vec2 kKeySize{150, 100};
constexpr float kKeyGap = 16;
constexpr const char* kAsk = "A grown-up's job:";

// The pad: three columns of 1-9 and a 0 under the middle column, as on a telephone.
struct KeyPlace {
    int digit;
    int column;
    int row;
};
constexpr std::array<KeyPlace, 10> kPad = {{{1, 0, 0},
                                            {2, 1, 0},
                                            {3, 2, 0},
                                            {4, 0, 1},
                                            {5, 1, 1},
                                            {6, 2, 1},
                                            {7, 0, 2},
                                            {8, 1, 2},
                                            {9, 2, 2},
                                            {0, 1, 3}}};
// Rows are 116 units apart, so the 0 key is centred at 70 - 3 * 116 = -278 and its lower edge, at
// -328, still lies inside the panel's -330.
constexpr float kPadTop = 70;  // centre of the first row, in panel units

Node* part(Node& parent, const std::string& name, Vec3 at, Vec2 size) {
    Node* n = parent.createChild(name);
    n->localPosition = at;
    n->rect = RectData{size, {0.5f, 0.5f}};
    return n;
}

Image* solid(Node& n, Color colour) {
    auto* image = n.addComponent<Image>();
    image->picture = kSolidPicture;
    image->color = colour;
    return image;
}

Text* label(Node& n, std::string text, int size, Color colour) {
    auto* t = n.addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = colour;
    t->bold = true;
    return t;
}

// The method is bound by its text name, so renaming Key or Cancel means changing the strings
// passed here as well.
void bind(Button& button, Node& target, const char* method) {
    button.onClick.push_back(MethodBinding{Ref<Node>(&target), method});
}

std::string triesText(int left) {
    return "Not quite. " + std::to_string(left) + (left == 1 ? " try left" : " tries left");
}

Node* build(Scene& scene) {
    Node* root = scene.createRoot(kRootName);
    // Laid out for the logical display: follow the main camera so the gate always covers the screen.
    if (const Camera* camera = Camera::main(scene)) {
        const Vec3 centre = camera->node()->position();
        // World units per logical unit: a camera whose half height equals half the logical height
        // gives 1, and one twice that size gives 2.
        const float unit = camera->orthographicSize / (kLogicalHeight / 2.0f);
        root->localPosition = {centre.x, centre.y, 0};
        root->scale = {unit, unit, 1};
    }
    root->addComponent<Canvas>()->sortingOrder = kGrownUpGateSortingOrder;
    auto* gate = root->addComponent<GrownUpGate>();

    // The dimmed background takes every press that misses the pad, so nothing behind the gate is touched,
    // and pressing it closes the gate.
    Node* dim = part(*root, "Dim", {}, {kLogicalWidth + 64.0f, kLogicalHeight + 64.0f});
    solid(*dim, kDim);
    bind(*dim->addComponent<Button>(), *root, "GrownUpGate.Cancel");

    // The panel takes presses too, so a near miss of a key does not close the gate.
    Node* panel = part(*dim, "Panel", {}, kPanelSize);
    solid(*panel, kCream);
    // Its onClick stays empty on purpose: the button is there to take the press.
    panel->addComponent<Button>();
    label(*part(*panel, "Ask", {0, 285, 0}, {680, 50}), kAsk, 30, kBrown);
    Text* message = label(*part(*panel, "Message", {0, 232, 0}, {700, 60}), "", 30, kBrown);
    Text* status = label(*part(*panel, "Status", {0, 172, 0}, {680, 44}), "", 28, kBrown);

    for (const KeyPlace& place : kPad) {
        // Column 1 is the middle, so the three columns sit at -166, 0 and 166.
        const float x = (static_cast<float>(place.column) - 1) * (kKeySize.x + kKeyGap);
        const float y = kPadTop - static_cast<float>(place.row) * (kKeySize.y + kKeyGap);
        const std::string digit = std::to_string(place.digit);
        // The name carries the digit, and keyDigit() reads it back when the key is pressed.
        Node* key = part(*panel, kGateKeyPrefix + digit, {x, y, 0}, kKeySize);
        solid(*key, kLeaf);
        bind(*key->addComponent<Button>(), *root, "GrownUpGate.Key");
        label(*part(*key, "Label", {}, kKeySize), digit, 56, kCream);
    }

    // begin() and showStatus() write through these two references, so they must be set before the
    // gate is begun.
    gate->message = message;
    gate->status = status;
    return root;
}

// The digit of a pad key's name, or -1.
int keyDigit(std::string_view name) {
    const std::string_view prefix = kGateKeyPrefix;
    // Exactly one character may follow the prefix, so the name of another selected node is not
    // taken for a key.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
    const char c = name.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}
}  // namespace

// Runs for a new gate and for one still open. Either way the request is replaced, a new challenge
// is drawn and the status line is cleared.
void GrownUpGate::begin(GateRequest request) {
    request_ = std::move(request);
    challenge_ = std::make_unique<GateChallenge>(Application::of(*scene()).gateRandom());
    done_ = false;
    if (Text* t = message.get()) t->text = challenge_->prompt();
    showStatus("");
}

void GrownUpGate::showStatus(const std::string& text) {
    if (Text* t = status.get()) t->text = text;
}

void GrownUpGate::Key() {
    // A tap before begin() has no challenge to go to, and one after the gate has closed must not
    // report a second outcome.
    if (done_ || !challenge_) return;
    // The pressed key has to be the current selection, since the binding passes no argument.
    const int digit = keyDigit(UiSelection::of(*scene()).selectedName());
    if (digit < 0) return;
    switch (challenge_->tap(digit)) {
        case GateChallenge::Verdict::Going:
            // Shows one star for each digit entered, so two digits read "**", without giving the
            // digits away.
            showStatus(std::string(static_cast<std::size_t>(challenge_->entered()), '*'));
            break;
        case GateChallenge::Verdict::Passed:
            close(true);
            break;
        case GateChallenge::Verdict::TryAgain:
            showStatus(triesText(challenge_->triesLeft()));
            break;
        case GateChallenge::Verdict::Closed:
            close(false);
            break;
    }
}

void GrownUpGate::Cancel() {
    // done_ keeps a second press from cancelling a gate that has already reported.
    if (!done_) close(false);
}

void GrownUpGate::close(bool passed) {
    // Set before anything else, so a tap or cancel that still reaches this gate is ignored.
    done_ = true;
    // Destroyed first: what the gate opens may show a gate again, which must be a fresh one.
    node()->destroy();
    Application& app = Application::of(*scene());
    // Taken out of the gate into a local, so the Application gets a request that does not hang on
    // this component.
    const GateRequest request = std::move(request_);
    if (passed) {
        app.gatePassed(request);
    } else {
        app.gateCancelled();
    }
}

Node* showGrownUpGate(Scene& scene, GateRequest request) {
    Node* root = scene.findRoot(kRootName);
    // A gate that is closing can still be found by name until it is really gone. It is passed
    // over, so a link opened from gatePassed() gets a gate of its own.
    GrownUpGate* gate = root && !root->pendingDestroy() ? root->getComponent<GrownUpGate>() : nullptr;
    if (!gate) {
        root = build(scene);
        gate = root->getComponent<GrownUpGate>();
    }
    gate->begin(std::move(request));
    return root;
}

// The presenter receives the scene with each call and captures nothing, so it holds no pointer
// that could go stale.
void useGrownUpGate(Scene& scene) {
    Application::of(scene).setGatePresenter(
        [](Scene& s, GateRequest request) { showGrownUpGate(s, std::move(request)); });
}

}  // namespace engine
