#pragma once
// Network C: placements that get ready by themselves after initialize, shown with a result callback. See
// ad_client.h for when callbacks arrive and why they must be guarded.
#include <functional>
#include <string>

#include "engine/ads/ad_client.h"

namespace engine {

enum class ShowResult : int { Finished = 0, Skipped = 1, Failed = 2 };
const char* showResultName(ShowResult result);  // "finished", "skipped", "failed"

using ShowResultCallback = std::function<void(ShowResult)>;

class AdNetworkC : public AdClient {
public:
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placementId) = 0;
    // The callback gets exactly one result per show from a local network; a show that cannot happen
    // reports Failed.
    virtual void show(const std::string& placementId, ShowResultCallback onResult) = 0;
};

}  // namespace engine
