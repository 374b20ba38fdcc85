#include "engine/ads/house_advert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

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
// The house palette, so the advert looks like the rest of the game.
constexpr Color kCream{1.0f, 0.965f, 0.898f, 1};          // #fff6e5
constexpr Color kTomato{0.91f, 0.282f, 0.231f, 1};        // #e8483b
constexpr Color kTomatoLight{0.957f, 0.541f, 0.498f, 1};  // #f48a7f, the band's highlight
constexpr Color kCheese{0.969f, 0.773f, 0.282f, 1};       // #f7c548
constexpr Color kSky{0.486f, 0.776f, 0.941f, 1};          // #7cc6f0
constexpr Color kOutline{0.29f, 0.17f, 0.10f, 1};         // #4a2c1a
constexpr Color kOutlineLight{0.42f, 0.275f, 0.188f, 1};  // #6b4630, the close button's highlight
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kWidth = static_cast<float>(kLogicalWidth);
constexpr float kHeight = static_cast<float>(kLogicalHeight);
constexpr float kBleed = 64;  // the backdrop reaches past the display, so no edge of the game shows
constexpr float kLine = 6;    // the house outline width
constexpr float kBannerHeight = 110;
constexpr Vec2 kCard{640, 540};
constexpr float kCardY = -30;
constexpr float kBandHeight = 84;

Node* box(Node& parent, std::string name, Vec3 position, Vec2 size) {
    Node* n = parent.createChild(std::move(name));
    n->localPosition = position;
    n->rect = RectData{size, {0.5f, 0.5f}};
    return n;
}

// Flat colour needs no file, so these parts are always drawn, whatever the content holds.
Image* addSolid(Node& node, Color color, bool raycastTarget) {
    auto* image = node.addComponent<Image>();
    image->picture = kSolidPicture;
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

// A flat shape with the house outline: a dark box `kLine` larger on each side, the fill as its child.
Node* outlined(Node& parent, std::string name, Vec3 position, Vec2 size, Color fill, bool raycastTarget) {
    Node* edge = box(parent, std::move(name), position, {size.x + 2 * kLine, size.y + 2 * kLine});
    addSolid(*edge, kOutline, raycastTarget);
    addSolid(*box(*edge, "Fill", {0, 0, 0}, size), fill, false);
    return edge;
}

Text* addText(Node& node, std::string text, int fontSize) {
    auto* label = node.addComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = kOutline;
    return label;
}

// HouseAdvert
//   Background   sky, full-screen and past it, a raycast target so no press reaches the game underneath
//   Card         cream with the house outline and a tomato band, framing
//     Picture    the dish (filled in at each show; a flat colour when there is no usable picture)
//     Caption    the settings' caption
//   CloseButton  top right on the sky, dark with a cream cross: it stands out for small eyes and fingers
std::unique_ptr<Node> buildAdvert() {
    auto root = std::make_unique<Node>("HouseAdvert");
    root->rect = RectData{{kWidth, kHeight}, {0.5f, 0.5f}};
    root->addComponent<Canvas>()->sortingOrder = kHouseAdvertSortingOrder;
    root->addComponent<HouseAdvertScreen>();

    addSolid(*box(*root, "Background", {0, 0, 0}, {kWidth + kBleed, kHeight + kBleed}), kSky, true);

    Node* card = outlined(*root, "Card", {0, kCardY, 0}, kCard, kCream, false);
    const float bandY = (kCard.y - kBandHeight) / 2;
    Node* band = outlined(*card, "Band", {0, bandY, 0}, {kCard.x, kBandHeight}, kTomato, false);
    addSolid(*box(*band, "Highlight", {-kCard.x / 2 + 130, 18, 0}, {180, 14}), kTomatoLight, false);
    addSolid(*box(*card, "Picture", {0, 10, 0}, {440, 320}), kCheese, false)->preserveAspect = true;
    addText(*box(*card, "Caption", {0, -kCard.y / 2 + 62, 0}, {kCard.x - 40, 90}), "", 48);

    const float margin = 20 + kHouseCloseButtonSize / 2;
    Node* close = box(*root, "CloseButton", {kWidth / 2 - margin, kHeight / 2 - margin, 0},
                      {kHouseCloseButtonSize, kHouseCloseButtonSize});
    addSolid(*close, kOutline, true);
    close->addComponent<Button>()->onClick.push_back({root.get(), "HouseAdvertScreen.Close"});
    addSolid(*box(*close, "Highlight", {-36, 58, 0}, {48, 12}), kOutlineLight, false);
    for (const float turn : {45.0f, -45.0f}) {
        Node* bar = box(*close, turn > 0 ? "Cross (1)" : "Cross (2)", {0, 0, 0},
                        {kHouseCloseButtonSize * 0.72f, kHouseCloseButtonSize * 0.17f});
        bar->rotation.z = turn;
        addSolid(*bar, kCream, false);
    }
    return root;
}

// A strip across the top or bottom of the screen with a dish and the caption; a dark line on the side that
// faces the game.
std::unique_ptr<Node> buildBanner() {
    auto root = std::make_unique<Node>("HouseBanner");
    root->rect = RectData{{kWidth, kBannerHeight}, {0.5f, 0.5f}};
    root->addComponent<Canvas>()->sortingOrder = kHouseBannerSortingOrder;
    Node* background = box(*root, "Background", {0, 0, 0}, {kWidth + kBleed, kBannerHeight});
    addSolid(*background, kOutline, true);
    addSolid(*box(*background, "Fill", {0, 0, 0}, {kWidth + kBleed, kBannerHeight - 2 * kLine}), kCheese,
             false);
    addSolid(*box(*root, "Picture", {-kWidth / 2 + 80, 0, 0}, {90, 90}), kTomato, false)->preserveAspect =
        true;
    addText(*box(*root, "Caption", {60, 0, 0}, {800, kBannerHeight}), "", 44);
    return root;
}

// The dish picture of a show, or the flat colour it was built with when there is none to draw.
void fillPicture(Node& root, const std::string& picture) {
    Node* node = root.findDescendant("Picture");
    Image* image = node ? node->getComponent<Image>() : nullptr;
    if (!image || picture.empty()) return;
    image->picture = picture;
    image->color = kWhite;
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
    // The templates carry the caption, so every advert shown from now on says it.
    for (Node* root : {advert_.get(), banner_.get()}) {
        if (Node* caption = root->findDescendant("Caption"))
            caption->getComponent<Text>()->text = settings_.caption;
    }
}

bool LocalAdHouse::capped(double now) const {
    const double eps = SceneClock::kEpsilon;
    return switchedOff_ || now + eps < settings_.quietStart || now + eps < lastShown_ + settings_.minInterval;
}

double LocalAdHouse::capEndsAt() const {
    return std::max(settings_.quietStart, lastShown_ + settings_.minInterval);
}

std::string LocalAdHouse::capReason(double now) const {
    if (!capped(now)) return {};
    if (switchedOff_) return "switched off";
    char text[96];
    if (now + SceneClock::kEpsilon < settings_.quietStart) {
        std::snprintf(text, sizeof text, "quiet start until %.1f s", settings_.quietStart);
    } else {
        std::snprintf(text, sizeof text, "%.0f s between adverts, next from %.1f s", settings_.minInterval,
                      lastShown_ + settings_.minInterval);
    }
    return text;
}

std::string LocalAdHouse::pickPicture(Scene& scene) {
    // Only pictures that stay inside the content folder and are there are drawn; a bad one is skipped (and
    // logged once), and with none left the advert keeps its flat colour, so it is never an invisible layer.
    if (settings_.findHousePictures) {
        settings_.housePictures = settings_.findHousePictures();
        settings_.findHousePictures = nullptr;
    }
    std::vector<const std::string*> usable;
    for (const std::string& path : settings_.housePictures) {
        std::string why;
        const std::optional<std::filesystem::path> file = ContentRoot::resolve(path, &why);
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) {
            usable.push_back(&path);
            continue;
        }
        if (file) why = "there is no such file";
        if (refusedLogged_.insert(path).second)
            log::warning("ads: house picture '" + path + "' is refused: " + why);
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
    fillPicture(*root, pickPicture(scene));
    root->getComponent<HouseAdvertScreen>()->onClosed = std::move(onClosed);
    return root;
}

Node* LocalAdHouse::showBanner(Scene& scene, BannerPosition position) {
    Node* root = scene.instantiate(banner_.get());
    if (!root) return nullptr;
    const float y = (kHeight - kBannerHeight) / 2;
    root->localPosition = {0, position == BannerPosition::Top ? y : -y, 0};
    fillPicture(*root, pickPicture(scene));
    return root;
}

}  // namespace engine
