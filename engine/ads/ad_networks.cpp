/*
 * Holds a scene's three advert clients and pumps them once a frame. The constructor installs the
 * local networks, so no slot is empty when a caller first reads one. Each later install goes
 * through replace, which cuts the old client off from the bundle and parks it in retired_, and run
 * empties that list on the next frame.
 */
#include "engine/ads/ad_networks.h"

#include "engine/ads/local_networks.h"
#include "engine/ads/scripted_networks.h"
#include "engine/core/log.h"

namespace engine {

AdNetworks& AdNetworks::of(Scene& scene) {
    AdNetworks& networks = scene.ownedSystem<AdNetworks>(Phase::Events);
    networks.scene_ = &scene;
    return networks;
}

AdNetworks::AdNetworks() {
    useLocal();
}

AdNetworks::~AdNetworks() = default;

template <class N>
N& AdNetworks::replace(std::unique_ptr<N>& slot, std::unique_ptr<N> network, AdNetworkId id) {
    if (!network) {
        log::error(std::string("ads: refused to install no network as network ") + adNetworkName(id));
        // Safe to dereference because the constructor has already filled the slot.
        return *slot;
    }
    network->owner_ = this;
    network->network_ = id;
    if (slot) {
        // Kept until the next frame: the network may be the one whose callback is running now.
        slot->owner_ = nullptr;
        retired_.push_back(std::move(slot));
    }
    slot = std::move(network);
    return *slot;
}

AdNetworkA& AdNetworks::install(std::unique_ptr<AdNetworkA> network) {
    return replace(a_, std::move(network), AdNetworkId::A);
}
AdNetworkB& AdNetworks::install(std::unique_ptr<AdNetworkB> network) {
    return replace(b_, std::move(network), AdNetworkId::B);
}
AdNetworkC& AdNetworks::install(std::unique_ptr<AdNetworkC> network) {
    return replace(c_, std::move(network), AdNetworkId::C);
}

LocalNetworks AdNetworks::useLocal(LocalAdSettings settings) {
    auto house = std::make_shared<LocalAdHouse>(std::move(settings));
    // Held here too, so the house outlives a switch to other networks.
    localHouse_ = house;
    return {emplace<LocalNetworkA>(house), emplace<LocalNetworkB>(house), emplace<LocalNetworkC>(house),
            *house};
}

ScriptedNetworks AdNetworks::useScripted() {
    return {emplace<ScriptedNetworkA>(), emplace<ScriptedNetworkB>(), emplace<ScriptedNetworkC>()};
}

void AdNetworks::run(Scene& scene) {
    if (!scene_) scene_ = &scene;
    // Cleared before any delivery, so a client retired inside a callback outlives that callback.
    retired_.clear();
    // Each member is read again before use: a callback may install another network in its place.
    a_->tick();
    a_->deliverQueued();
    b_->tick();
    b_->deliverQueued();
    c_->tick();
    c_->deliverQueued();
}

}  // namespace engine
