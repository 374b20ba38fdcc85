/*
 * Plays a named clip on the nodes below its own. restart() fetches the clip, bind() resolves each
 * track's path to a node, onUpdate() moves time_ forward and apply() writes the values for that
 * time. targets_ runs parallel to the clip's tracks, so the two must be renewed together. Setting
 * a node active can run hooks that restart the player in the middle of apply(), which is why
 * apply() keeps its own hold on the clip and watches restarts_.
 */
#include "engine/anim/animation_player.h"

#include <cmath>
#include <sstream>

#include "engine/anim/clip_library.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Follows "a/b/c" by exact child names; "" is the node itself.
Node* follow(Node& from, std::string_view path) {
    Node* node = &from;
    // For "a/b" the first pass finds "a" and leaves "b", the second finds "b" and leaves nothing.
    // A missing name makes node null and ends the walk.
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        node = node->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}
}  // namespace

void AnimationPlayer::Play() {
    if (!enabled()) {
        setEnabled(true);  // onEnable restarts, once the node is active
        return;
    }
    if (activeAndEnabled()) restart();
}

void AnimationPlayer::onEnable() {
    restart();
}

void AnimationPlayer::restart() {
    ++restarts_;
    time_ = 0;
    playing_ = false;
    targets_.clear();
    // Noted before the lookup, so onUpdate() does not ask for a clip that failed again on every
    // frame, only once the name changes.
    tried_ = clip;
    clip_.reset();
    if (clip.empty()) return;  // told on the first frame, in case the clip is named just after enabling
    clip_ = ClipLibrary::of(*scene()).get(clip);
    if (!clip_) return;  // the library has said why
    bind();
    playing_ = clip_->length > 0;  // a clip of no length is a pose: shown once, nothing to advance
    apply();
}

void AnimationPlayer::bind() {
    // Restarting the same clip does not repeat its errors; naming another clip lets them be told
    // again.
    const bool tell = warnedFor_ != clip;
    warnedFor_ = clip;
    targets_.resize(clip_->tracks.size());
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
        const ClipTrack& track = clip_->tracks[i];
        const std::string where = "anim: clip '" + clip + "' tracks[" + std::to_string(i) + "]";
        Node* target = follow(*node(), track.path);
        if (!target) {
            if (tell)
                log::error(where + ".path: '" + track.path + "' names no node under '" + node()->name() +
                           "'");
            // The entry keeps its place with an empty node, so later indexes still match their
            // tracks and apply() skips this one.
            continue;
        }
        targets_[i].node = target;
        if (track.property != TrackProperty::Picture) continue;
        targets_[i].image = target->getComponent<Image>();
        if (!targets_[i].image && tell) {
            log::error(where + ": '" + target->name() + "' has no Image for the picture track");
        }
    }
}

void AnimationPlayer::onUpdate() {
    // Looks only at a player without a clip: a new name given while one is loaded waits for the
    // next restart.
    if (!clip_ && clip != tried_) {
        restart();  // a clip named after the player was enabled starts now
        return;
    }
    if (clip.empty() && !warnedNoClip_) {
        warnedNoClip_ = true;
        log::error("anim: the AnimationPlayer on '" + node()->name() + "' has no clip to play");
    }
    if (!playing_ || !clip_) return;
    // Written this way round so that NaN is refused as well as negative speeds. Zero passes and
    // holds the current time.
    if (!(speed >= 0)) {
        if (!warnedSpeed_) {
            warnedSpeed_ = true;
            std::ostringstream speedText;
            speedText << speed;
            log::error("anim: the AnimationPlayer on '" + node()->name() + "' has speed " + speedText.str() +
                       "; clips do not play backwards");
        }
        return;
    }
    const double length = clip_->length;
    time_ += scene()->clock().deltaTime * speed;
    // length is above zero here, since restart() sets playing_ only for such clips, so fmod below
    // has a valid divisor.
    if (time_ + SceneClock::kEpsilon >= length) {
        if (loops()) {
            // The overshoot is kept: with a length of 2, a time of 2.3 becomes 0.3, so loops do
            // not drift.
            time_ = std::fmod(time_, length);
            // A time just under length passes the test above but is left as it is by fmod; without
            // this the end would show where the start belongs.
            if (length - time_ < SceneClock::kEpsilon) time_ = 0;
        } else {
            // Held exactly at the end, so the apply() below writes the final values before updates
            // stop.
            time_ = length;
            playing_ = false;
        }
    }
    apply();
}

void AnimationPlayer::apply() {
    const std::shared_ptr<const Clip> playing = clip_;  // a hook below may restart this player
    const unsigned restarts = restarts_;
    for (std::size_t i = 0; i < playing->tracks.size() && i < targets_.size(); ++i) {
        Node* target = targets_[i].node.get();
        if (!target) continue;
        const ClipTrack& track = playing->tracks[i];
        const int key = track.keyAt(time_);
        // A step track says nothing before its first key.
        if (key < 0 && track.interp == Interp::Step) continue;
        switch (track.property) {
            case TrackProperty::Position:
            case TrackProperty::Scale:
            case TrackProperty::Rotation: {
                const Vec3 v = track.vectorAt(time_);
                Vec3& out = track.property == TrackProperty::Position ? target->localPosition
                            : track.property == TrackProperty::Scale  ? target->scale
                                                                      : target->rotation;
                // One component drives z alone and two drive x and y; the remaining axes keep what
                // the node already has.
                if (track.components == 1) {
                    out.z = v.z;
                } else if (track.components == 2) {
                    out.x = v.x;
                    out.y = v.y;
                } else {
                    out = v;
                }
                break;
            }
            case TrackProperty::Picture:
                if (Image* image = targets_[i].image.get()) {
                    const std::string& picture = track.keys[static_cast<std::size_t>(key)].picture;
                    // Tracks are sampled every frame, so the picture is set only when it differs.
                    if (image->picture != picture) image->setPicture(picture);
                }
                break;
            case TrackProperty::Active: {
                const bool on = track.keys[static_cast<std::size_t>(key)].on;
                if (target->activeSelf() == on) break;
                target->setActive(on);
                // Hiding the player's own branch stops it; a hook may also have restarted it.
                if (!activeAndEnabled() || restarts != restarts_) return;
                break;
            }
        }
    }
}

}  // namespace engine
