#include "engine/ads/house_advert.h"

#include <algorithm>
#include <cmath>

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr Color kCream{1.0f, 0.965f, 0.898f, 1};     // #fff6e5
constexpr Color kTomato{0.91f, 0.282f, 0.231f, 1};   // #e8483b
constexpr Color kCheese{0.969f, 0.773f, 0.282f, 1};  // #f7c548
constexpr Color kOutline{0.29f, 0.17f, 0.10f, 1};    // #4a2c1a
constexpr float kWidth = static_cast<float>(kLogicalWidth);
constexpr float kHeight = static_cast<float>(kLogicalHeight);
constexpr float kBannerHeight = 110;

Node* box(Node& parent, std::string name, Vec3 position, Vec2 size) {
    Node* n = parent.createChild(std::move(name));
    n->localPosition = position;
    n->rect = RectData{size, {0.5f, 0.5f}};
    return n;
}

Image* addImage(Node& node, Color color, bool raycastTarget) {
    auto* image = node.addComponent<Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

Text* addText(Node& node, std::string text, int fontSize) {
    auto* label = node.addComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = kOutline;
    return label;
}

// HouseAdvert
//   Background  full-screen, a raycast target so no press reaches the game underneath
//   Picture     the dish (filled in at each show)
//   Caption     "Another yummy dish!"
//   CloseButton top right, calls HouseAdvertScreen.Close on the root
//     Cross
std::unique_ptr<Node> buildAdvert() {
    auto root = std::make_unique<Node>("HouseAdvert");
    root->rect = RectData{{kWidth, kHeight}, {0.5f, 0.5f}};
    root->addComponent<Canvas>()->sortingOrder = kHouseAdvertSortingOrder;
    root->addComponent<HouseAdvertScreen>();

    addImage(*box(*root, "Background", {0, 0, 0}, {kWidth, kHeight}), kCream, true);
    Image* picture = addImage(*box(*root, "Picture", {0, 40, 0}, {520, 420}), Color{}, false);
    picture->preserveAspect = true;
    addText(*box(*root, "Caption", {0, -270, 0}, {900, 110}), kHouseAdvertCaption, 64);

    const float margin = 24 + kHouseCloseButtonSize / 2;
    Node* close = box(*root, "CloseButton", {kWidth / 2 - margin, kHeight / 2 - margin, 0},
                      {kHouseCloseButtonSize, kHouseCloseButtonSize});
    addImage(*close, kTomato, true);
    close->addComponent<Button>()->onClick.push_back({root.get(), "HouseAdvertScreen.Close"});
    Text* cross =
        addText(*box(*close, "Cross", {0, 0, 0}, {kHouseCloseButtonSize, kHouseCloseButtonSize}), "X", 96);
    cross->color = kCream;
    return root;
}

std::unique_ptr<Node> buildBanner() {
    auto root = std::make_unique<Node>("HouseBanner");
    root->rect = RectData{{kWidth, kBannerHeight}, {0.5f, 0.5f}};
    root->addComponent<Canvas>()->sortingOrder = kHouseBannerSortingOrder;
    addImage(*box(*root, "Background", {0, 0, 0}, {kWidth, kBannerHeight}), kCheese, true);
    addImage(*box(*root, "Picture", {-kWidth / 2 + 80, 0, 0}, {100, 100}), Color{}, false)->preserveAspect =
        true;
    addText(*box(*root, "Caption", {60, 0, 0}, {800, kBannerHeight}), kHouseAdvertCaption, 44);
    return root;
}

double sanitized(double value, const char* name, double fallback) {
    if (std::isfinite(value) && value >= 0) return value;
    log::warning(std::string("ads: local setting ") + name + " = " + std::to_string(value) +
                 " is not a time in seconds; using " + std::to_string(fallback));
    return fallback;
}
}  // namespace

void HouseAdvertScreen::Close() {
    if (closed_) return;
    node()->destroy();
    finish();
}

void HouseAdvertScreen::onDestroy() {
    finish();
}

void HouseAdvertScreen::finish() {
    if (closed_) return;
    closed_ = true;
    // Moved out first: the callback may show the next advert, which sets a fresh onClosed elsewhere.
    std::function<void()> callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback) callback();
}

LocalAdHouse::LocalAdHouse(LocalAdSettings settings) : advert_(buildAdvert()), banner_(buildBanner()) {
    setSettings(std::move(settings));
}

LocalAdHouse::~LocalAdHouse() = default;

void LocalAdHouse::setSettings(LocalAdSettings settings) {
    const LocalAdSettings defaults;
    settings.loadDelay = sanitized(settings.loadDelay, "loadDelay", defaults.loadDelay);
    settings.quietStart = sanitized(settings.quietStart, "quietStart", defaults.quietStart);
    settings.minInterval = sanitized(settings.minInterval, "minInterval", defaults.minInterval);
    settings_ = std::move(settings);
}

bool LocalAdHouse::capped(double now) const {
    const double eps = SceneClock::kEpsilon;
    return now + eps < settings_.quietStart || now + eps < lastShown_ + settings_.minInterval;
}

double LocalAdHouse::capEndsAt() const { return std::max(settings_.quietStart, lastShown_ + settings_.minInterval); }

std::string LocalAdHouse::pickPicture(Scene& scene) {
    // Only paths that stay inside the content folder are drawn; a bad one is skipped, not shown.
    std::vector<const std::string*> usable;
    for (const std::string& path : settings_.housePictures) {
        std::string why;
        if (ContentRoot::resolve(path, &why)) {
            usable.push_back(&path);
        } else if (refusedLogged_.insert(path).second) {
            log::warning("ads: house picture '" + path + "' is refused: " + why);
        }
    }
    if (usable.empty()) return {};
    // Drawn from the scene's generator (only when there is a choice), so a seeded run shows the same dishes.
    const int index = usable.size() == 1 ? 0 : scene.random().range(0, static_cast<int>(usable.size()));
    return *usable[static_cast<std::size_t>(index)];
}

Node* LocalAdHouse::showAdvert(Scene& scene, std::function<void()> onClosed) {
    markShown(scene.time());
    Node* root = scene.instantiate(advert_.get());
    if (!root) return nullptr;
    if (Node* picture = root->findChild("Picture"))
        picture->getComponent<Image>()->picture = pickPicture(scene);
    root->getComponent<HouseAdvertScreen>()->onClosed = std::move(onClosed);
    return root;
}

Node* LocalAdHouse::showBanner(Scene& scene, BannerPosition position) {
    Node* root = scene.instantiate(banner_.get());
    if (!root) return nullptr;
    const float y = (kHeight - kBannerHeight) / 2;
    root->localPosition = {0, position == BannerPosition::Top ? y : -y, 0};
    if (Node* picture = root->findChild("Picture"))
        picture->getComponent<Image>()->picture = pickPicture(scene);
    return root;
}

}  // namespace engine
