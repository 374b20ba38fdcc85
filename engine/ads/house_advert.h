#pragma once
// The house advert the local networks show instead of a real one: a full-screen tree cloned into the scene
// above everything, with a picture of another dish, a caption and a big close button; and the frequency cap
// the three local networks share, so a child does not meet an advert at every button.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/ads/ad_network_a.h"
#include "engine/ads/local_settings.h"
#include "engine/core/node.h"
#include "engine/input/back_key.h"

namespace engine {

// Above any screen the game draws; the banner sits just below the full-screen advert.
inline constexpr int kHouseAdvertSortingOrder = 30000;
inline constexpr int kHouseBannerSortingOrder = 29000;
inline constexpr float kHouseCloseButtonSize = 160;  // logical pixels: easy for small fingers

// On the root of a house advert. Its close button calls Close, and so does the back key while it shows (as
// on a phone, the advert takes the key and the game underneath never hears it); the tree is also counted as
// closed when it is destroyed some other way (a scene change), so whoever showed it hears of the close
// exactly once.
class HouseAdvertScreen : public ComponentOf<HouseAdvertScreen>, public BackKeyHandler {
public:
    static constexpr const char* kTypeName = "HouseAdvertScreen";
    static void reflect(TypeBuilder<HouseAdvertScreen>& t) { t.method("Close", &HouseAdvertScreen::Close); }

    // Removes the tree (at the end of this frame) and tells onClosed; later calls do nothing.
    void Close();
    bool closed() const { return closed_; }
    void onBackKey() override { Close(); }

    // Set on the clone by whoever shows it; not reflected, so a template never carries one.
    std::function<void()> onClosed;

protected:
    void onDestroy() override;

private:
    void finish();
    bool closed_ = false;
};

class LocalAdHouse {
public:
    explicit LocalAdHouse(LocalAdSettings settings = {});
    ~LocalAdHouse();
    LocalAdHouse(const LocalAdHouse&) = delete;
    LocalAdHouse& operator=(const LocalAdHouse&) = delete;

    const LocalAdSettings& settings() const { return settings_; }
    void setSettings(LocalAdSettings settings);

    // True while no advert may be shown at scene time `now`: while switched off, during the quiet start, and
    // until minInterval has passed since the last advert shown by any of the networks sharing this house.
    bool capped(double now) const;
    // Switched off (by a grown-up), the house fills nothing: loads wait, nothing reads as loaded, a show
    // fails as under the cap. Switched on again, waiting loads are answered.
    void setSwitchedOff(bool off) { switchedOff_ = off; }
    bool switchedOff() const { return switchedOff_; }
    // When the cap that holds now lifts: the end of the quiet start or of the interval after the last advert.
    double capEndsAt() const;
    // What holds adverts back at `now`, as "quiet start until 60.0 s"; empty when nothing does.
    std::string capReason(double now) const;
    void markShown(double now) { lastShown_ = now; }

    // Clones the full-screen advert into `scene` as its last root and marks the cap. `onClosed` runs once,
    // when the advert closes by its button or is destroyed otherwise. Returns the advert's root.
    Node* showAdvert(Scene& scene, std::function<void()> onClosed);
    // A strip across the top or bottom of the screen with a dish and the caption; not closable.
    Node* showBanner(Scene& scene, BannerPosition position);

    // The templates, for tools and tests that look at their shape.
    const Node& advertTemplate() const { return *advert_; }
    const Node& bannerTemplate() const { return *banner_; }

private:
    std::string pickPicture(Scene& scene);

    LocalAdSettings settings_;
    double lastShown_ = -1e300;
    bool switchedOff_ = false;
    std::unique_ptr<Node> advert_;
    std::unique_ptr<Node> banner_;
    std::set<std::string> refusedLogged_;  // each bad picture path is logged once, not at every advert
};

}  // namespace engine
