#pragma once
// AdNetworks: the three advert network clients of a scene, in one bundle, so the app can install the local
// ones and tests the scripted ones without the game's advert service knowing which it talks to. The bundle
// delivers every network's callbacks once a frame, in the platform-events phase (before the every-frame
// calls), and keeps the record of what was requested and shown for the game's report.
#include <memory>
#include <vector>

#include "engine/ads/ad_network_a.h"
#include "engine/ads/ad_network_b.h"
#include "engine/ads/ad_network_c.h"
#include "engine/ads/local_settings.h"
#include "engine/core/scene.h"

namespace engine {

class LocalAdHouse;
class LocalNetworkA;
class LocalNetworkB;
class LocalNetworkC;
class ScriptedNetworkA;
class ScriptedNetworkB;
class ScriptedNetworkC;

struct LocalNetworks {
    LocalNetworkA& a;
    LocalNetworkB& b;
    LocalNetworkC& c;
    LocalAdHouse& house;  // shared by the three: settings, frequency cap, house advert
};

struct ScriptedNetworks {
    ScriptedNetworkA& a;
    ScriptedNetworkB& b;
    ScriptedNetworkC& c;
};

class AdNetworks : public SceneSystem {
public:
    // The bundle of a scene, created on first use with local networks and default settings.
    static AdNetworks& of(Scene& scene);

    AdNetworks();
    ~AdNetworks() override;

    AdNetworkA& a() { return *a_; }
    AdNetworkB& b() { return *b_; }
    AdNetworkC& c() { return *c_; }

    // Replace one network. The one replaced stops delivering at once and is freed at the start of the next
    // frame, so a callback may replace the network that called it. A null pointer is refused (logged).
    AdNetworkA& install(std::unique_ptr<AdNetworkA> network);
    AdNetworkB& install(std::unique_ptr<AdNetworkB> network);
    AdNetworkC& install(std::unique_ptr<AdNetworkC> network);
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& network = *owned;
        install(std::move(owned));
        return network;
    }

    // Installs all three local networks sharing one house (one frequency cap across them).
    LocalNetworks useLocal(LocalAdSettings settings = {});
    // The house of the local networks installed last; null before any.
    LocalAdHouse* localHouse() const { return localHouse_.get(); }
    // Installs all three scripted networks.
    ScriptedNetworks useScripted();

    Scene* scene() const { return scene_; }

    // What was requested and shown, oldest first.
    const std::vector<AdRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // The advert service's requests for an advert now, oldest first; the service notes each one.
    void noteShowRequest(AdShowRequest request) { showRequests_.push_back(std::move(request)); }
    const std::vector<AdShowRequest>& showRequests() const { return showRequests_; }

    void run(Scene& scene) override;

private:
    friend class AdClient;

    template <class N>
    N& replace(std::unique_ptr<N>& slot, std::unique_ptr<N> network, AdNetworkId id);

    Scene* scene_ = nullptr;
    std::unique_ptr<AdNetworkA> a_;
    std::unique_ptr<AdNetworkB> b_;
    std::unique_ptr<AdNetworkC> c_;
    std::vector<std::unique_ptr<AdClient>> retired_;
    std::shared_ptr<LocalAdHouse> localHouse_;
    std::vector<AdRecord> records_;
    std::vector<AdShowRequest> showRequests_;
};

}  // namespace engine
