#pragma once
// What every advert network client shares, whatever it talks to: a queue of callbacks delivered once a frame
// on the main thread, and a line in the bundle's record book for each advert requested or shown.
//
// Callbacks are plain std::function values held by the network. A network may deliver one twice, or after
// the code that set it is gone (a real one does when a screen closes while an advert is loading), so the
// code that sets them must guard: capture a Ref<> or a weak token rather than a bare `this`, and treat an
// event that makes no sense in its current state (a second "closed") as nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AdNetworks;
class Scene;

enum class AdNetworkId : int { A = 0, B = 1, C = 2 };
enum class AdFormat : int { Banner = 0, Interstitial = 1, Rewarded = 2, Placement = 3 };

enum class AdRecordKind : int {
    Requested = 0,  // a load (A), a cache (B), or a show (C, which has no load step)
    Shown = 1,      // an advert actually put on screen
};

struct AdRecord {
    AdNetworkId network = AdNetworkId::A;
    AdFormat format = AdFormat::Interstitial;
    AdRecordKind kind = AdRecordKind::Requested;
    std::string id;   // ad unit, location or placement
    double time = 0;  // scene time of the call
    friend bool operator==(const AdRecord&, const AdRecord&) = default;
};

// One request of the game's advert service for "an advert now": the networks it asked, in its order, and what
// each said; the first that had one showed it. Kept beside the records for reports, so a run tells what was
// asked even when nothing could be shown (the quiet start, the interval between adverts).
struct AdAnswer {
    AdNetworkId network = AdNetworkId::A;
    bool ready = false;
    std::string why;  // why it had nothing to show; empty when ready
    friend bool operator==(const AdAnswer&, const AdAnswer&) = default;
};

struct AdShowRequest {
    std::uint64_t frame = 0;
    double time = 0;
    std::string operation;  // the service's method that was called
    std::string control;    // the name of the control pressed when it was asked; empty when none
    std::vector<AdAnswer> asked;
    bool shown = false;
    AdNetworkId shownBy = AdNetworkId::A;  // meaningful when shown
};

const char* adNetworkName(AdNetworkId network);   // "A", "B", "C"
const char* adFormatName(AdFormat format);        // "banner", "interstitial", "rewarded", "placement"
const char* adRecordKindName(AdRecordKind kind);  // "requested", "shown"
// "12.500 A interstitial shown 'unit-1'", for logs and reports.
std::string describe(const AdRecord& record);

class AdClient {
public:
    virtual ~AdClient() = default;
    AdClient(const AdClient&) = delete;
    AdClient& operator=(const AdClient&) = delete;

    // Runs the callbacks posted so far, in order. AdNetworks calls it once a frame; callbacks posted while it
    // runs wait for the next frame, so a callback that asks for more cannot loop within one frame. A
    // callback that throws is logged and the rest still run.
    void deliverQueued();
    std::size_t queuedCallbacks() const { return posted_.size(); }

    // The scene of the bundle this client is installed in; null when it stands alone.
    Scene* scene() const;
    // Scene time, or 0 when standing alone.
    double now() const;

    // Why nothing can be shown now whatever is loaded (a frequency cap, an advert already up), for reports;
    // empty when nothing holds adverts back or the network cannot tell.
    virtual std::string holdReason() const { return {}; }

protected:
    AdClient() = default;

    // Called by AdNetworks once a frame before the queued callbacks are delivered: where a local network
    // finishes the loads that are due.
    virtual void tick() {}

    void post(std::function<void()> callback);
    void record(AdRecordKind kind, AdFormat format, const std::string& id) const;

    // Calls a copy of the slot, so a callback that replaces its own slot does not destroy itself mid-call.
    template <class R, class... Params, class... Args>
    static void fire(std::function<R(Params...)> slot, Args&&... args) {
        if (slot) slot(std::forward<Args>(args)...);
    }

private:
    friend class AdNetworks;

    AdNetworks* owner_ = nullptr;
    AdNetworkId network_ = AdNetworkId::A;
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
