// The part the local networks share, and network C (small enough to live here).
#include "engine/ads/local_networks.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

// A null house is replaced here, so house_ is set from the start and the methods below use it
// without a check.
LocalNetworkBase::LocalNetworkBase(std::shared_ptr<LocalAdHouse> house)
    : house_(house ? std::move(house) : std::make_shared<LocalAdHouse>()) {}

LocalNetworkBase::~LocalNetworkBase() {
    // A network replaced while its advert is up takes the advert with it, without calling back into itself.
    for (const auto& ref : open_) {
        if (HouseAdvertScreen* screen = ref.get()) {
            screen->onClosed = nullptr;
            screen->Close();
        }
    }
}

bool LocalNetworkBase::advertOpen() const {
    for (const auto& ref : open_) {
        if (ref && !ref->closed()) return true;
    }
    return false;
}

// An advert still up is reported ahead of the cap, so its reason wins when both hold.
std::string LocalNetworkBase::heldBack(double now) const {
    if (advertOpen()) return "an advert is showing";
    return house_->capReason(now);
}

bool LocalNetworkBase::showAdvert(Scene* scene, std::function<void()> onClosed) {
    if (!scene) return false;
    Node* root = house_->showAdvert(*scene, std::move(onClosed));
    if (!root) return false;
    // Closed screens are dropped at each successful show, which keeps open_ from growing over a
    // long run.
    std::erase_if(open_, [](const Ref<HouseAdvertScreen>& ref) { return !ref || ref->closed(); });
    open_.emplace_back(root->getComponent<HouseAdvertScreen>());
    return true;
}

LocalNetworkC::LocalNetworkC(std::shared_ptr<LocalAdHouse> house) : LocalNetworkBase(std::move(house)) {}

LocalNetworkC::~LocalNetworkC() = default;

void LocalNetworkC::initialize(const std::string&, bool) {
    // A repeated initialize must not push readyFrom_ further into the future.
    if (initialized_) return;
    initialized_ = true;
    readyFrom_ = now() + house_->settings().loadDelay;
}

bool LocalNetworkC::isReady(const std::string& placementId) {
    if (!initialized_ || advertOpen()) return false;
    const double t = now();
    if (house_->capped(t)) return false;
    // A placement's own time replaces the common one once its advert has closed. With a loadDelay
    // of 0.5, initialize at 10 makes ids ready from 10.5; an advert closed at 200 moves only its
    // own id to 200.5.
    double from = readyFrom_;
    if (auto it = readyAgainAt_.find(placementId); it != readyAgainAt_.end()) from = it->second;
    return t + SceneClock::kEpsilon >= from;
}

void LocalNetworkC::show(const std::string& placementId, ShowResultCallback onResult) {
    record(AdRecordKind::Requested, AdFormat::Placement, placementId);
    if (!isReady(placementId)) {
        post([onResult] { fire(onResult, ShowResult::Failed); });
        return;
    }
    // The delay runs from the close, not from the show; until then advertOpen() keeps isReady()
    // false.
    auto closed = [this, placementId, onResult] {
        readyAgainAt_[placementId] = now() + house_->settings().loadDelay;
        post([onResult] { fire(onResult, ShowResult::Finished); });
    };
    if (!showAdvert(scene(), closed)) {
        post([onResult] { fire(onResult, ShowResult::Failed); });
        return;
    }
    // Recorded only once the advert is up, so a failed show leaves just its Requested entry.
    record(AdRecordKind::Shown, AdFormat::Placement, placementId);
}

}  // namespace engine
