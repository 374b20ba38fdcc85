/*
 * Carries the plumbing advert clients have in common: a callback queue and a log of adverts kept
 * by the owner. Callbacks gather in posted_ through post and run when deliverQueued is called,
 * while record skips the queue and appends to the owner's records_ at once. The name functions
 * turn enum values into the words that describe and the error log print.
 */
#include "engine/ads/ad_client.h"

#include <cstdio>
#include <exception>

#include "engine/ads/ad_network_c.h"
#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"

namespace engine {

const char* adNetworkName(AdNetworkId network) {
    switch (network) {
        case AdNetworkId::A:
            return "A";
        case AdNetworkId::B:
            return "B";
        case AdNetworkId::C:
            return "C";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Placement:
            return "placement";
    }
    return "?";
}

const char* adRecordKindName(AdRecordKind kind) {
    switch (kind) {
        case AdRecordKind::Requested:
            return "requested";
        case AdRecordKind::Shown:
            return "shown";
    }
    return "?";
}

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "finished";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Failed:
            return "failed";
    }
    return "?";
}

std::string describe(const AdRecord& record) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", record.time);
    return std::string(time) + " " + adNetworkName(record.network) + " " + adFormatName(record.format) + " " +
           adRecordKindName(record.kind) + " '" + record.id + "'";
}

Scene* AdClient::scene() const {
    return owner_ ? owner_->scene() : nullptr;
}

double AdClient::now() const {
    const Scene* s = scene();
    return s ? s->time() : 0;
}

void AdClient::post(std::function<void()> callback) {
    posted_.push_back(std::move(callback));
}

void AdClient::record(AdRecordKind kind, AdFormat format, const std::string& id) const {
    // Without an owner the record is dropped; the time is that of this call.
    if (owner_) owner_->records_.push_back({network_, format, kind, id, now()});
}

void AdClient::deliverQueued() {
    if (posted_.empty()) return;
    std::vector<std::function<void()>> batch;
    // Emptying posted_ first means a callback that posts grows posted_, not the vector being
    // looped over, whose iterators a reallocation would invalidate. If two are queued and the
    // first posts a third, two run now and one stays.
    batch.swap(posted_);
    for (auto& callback : batch) {
        // Game code runs here; nothing it throws may reach the frame loop.
        try {
            callback();
        } catch (const std::exception& e) {
            log::error(std::string("ads: a callback of network ") + adNetworkName(network_) +
                       " threw: " + e.what());
        } catch (...) {
            // Catches thrown values not derived from std::exception, which offer no what() to log.
            log::error(std::string("ads: a callback of network ") + adNetworkName(network_) + " threw");
        }
    }
}

}  // namespace engine
