/*
 * Turns the cues of play into sounds, sparkles, wobbles and returning hints. onCue plays sounds
 * and makes sparkles at once, but for a wobble or a hidden hint it only records an entry, which
 * onUpdate then works through frame by frame. lastProgress_ links the two: cues that count as
 * progress renew it, and hints wait for it to grow old. Nodes and owners are held through Ref and
 * looked up again at each use, because they may be gone by then.
 */
#include "engine/feedback/feedback.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"

namespace engine {

void Feedback::reflect(TypeBuilder<Feedback>& t) {
    t.asset("dropSound", &Feedback::dropSound)
        .asset("doneSound", &Feedback::doneSound)
        .asset("newDaySound", &Feedback::newDaySound)
        .asset("notYetSound", &Feedback::notYetSound)
        .field("doneSparkle", &Feedback::doneSparkle)
        .field("wobbleAngle", &Feedback::wobbleAngle)
        .field("wobbleTime", &Feedback::wobbleTime)
        .field("hintDelay", &Feedback::hintDelay);
}

void Feedback::onEnable() {
    Cues::of(*scene()).listen(this);
    // Hints count from now, not from the start of the scene.
    lastProgress_ = scene()->time();
}

void Feedback::onDisable() {
    if (Scene* s = scene()) Cues::of(*s).stopListening(this);
}

void Feedback::onCue(Cue cue, Node* node, Component* owner) {
    const double now = scene()->time();
    switch (cue) {
        case Cue::Progress:
            lastProgress_ = now;
            break;
        case Cue::DidSomething:
            lastProgress_ = now;
            playOncePerFrame(dropSound, "dropSound", dropFrame_);
            break;
        case Cue::Done:
            lastProgress_ = now;
            play(doneSound, "doneSound");
            if (node) sparkleAt(*node);
            break;
        case Cue::NewDay:
            lastProgress_ = now;
            play(newDaySound, "newDaySound");
            break;
        // Neither this cue nor HintHidden renews lastProgress_, so touching things that cannot act
        // yet does not restart the wait for a hint.
        case Cue::NotYet:
            playOncePerFrame(notYetSound, "notYetSound", notYetFrame_);
            if (node) wobble(*node);
            break;
        case Cue::HintHidden:
            if (node) rememberHint(*node, owner);
            break;
    }
}

void Feedback::play(const std::string& clip, const char* what) {
    if (clip.empty()) return;
    auto* source = node()->getComponent<AudioSource>();
    // toldNoSource_ is shared by all the clips and is not cleared again, so a missing AudioSource
    // is logged once, naming the first sound that needed it.
    if (!source) {
        if (!toldNoSource_)
            log::error("Feedback on '" + node()->name() + "' has no AudioSource to play " + what);
        toldNoSource_ = true;
        return;
    }
    source->playOneShot(clip);
}

void Feedback::playOncePerFrame(const std::string& clip, const char* what, std::uint64_t& lastFrame) {
    const std::uint64_t frame = scene()->clock().frame;
    // Each sound passes its own lastFrame, so a drop and a "not yet" can both be heard in one
    // frame. The fields start at kNever so that an early frame number is not taken for one already
    // played.
    if (lastFrame == frame) return;
    lastFrame = frame;
    play(clip, what);
}

void Feedback::wobble(Node& target) {
    // A second tap during a wobble lets the first one run on.
    for (const Wobble& w : wobbles_) {
        if (w.node.get() == &target) return;
    }
    // base and written both start at the present rotation with a twist of 0, so the first
    // turnWobbles sees no outside change.
    wobbles_.push_back({&target, scene()->time(), target.parent(), target.rotation.z, 0, target.rotation.z});
}

void Feedback::turnWobbles() {
    const double now = scene()->time();
    std::erase_if(wobbles_, [&](Wobble& w) {
        Node* n = w.node.get();
        if (!n) return true;
        // Re-parented since the last frame, it kept its world turn with the twist in it; turned by someone
        // else, it has their turn without the twist. Either way the twist goes on top of what it has now.
        float base = w.base;
        if (n->parent() != w.parent.get()) {
            // With a base of 10 and a twist of 5 the node stood at 15. If the move leaves its
            // local turn at -75, the new base is -75 - 5 = -80.
            base = n->rotation.z - w.twist;
        } else if (n->rotation.z != w.written) {
            // If 15 was written and the node now stands at 30, the 30 is someone else's and
            // becomes the base as it is.
            base = n->rotation.z;
        }
        // A wobbleTime of zero or less counts as finished at once, which also avoids dividing by
        // zero. The final pass adds no twist, so the node ends exactly on its base.
        const double progress = wobbleTime > 0 ? (now - w.start) / wobbleTime : 1.0;
        const bool over = progress + SceneClock::kEpsilon >= 1.0;
        const float twist = over ? 0.0f : wobbleAngle * static_cast<float>(evaluate(Ease::Punch, progress));
        n->rotation.z = base + twist;
        w.parent = n->parent();
        w.base = base;
        w.twist = twist;
        // Read back from the node, so the exact float comparison in the next frame differs only if
        // something else changed the rotation.
        w.written = n->rotation.z;
        return over;
    });
}

void Feedback::sparkleAt(const Node& at) {
    Node* sparkle = doneSparkle.get();
    if (!sparkle) return;
    if (Node* burst = scene()->instantiate(sparkle, nullptr)) {
        const Vec3 p = at.position();
        burst->setPosition({p.x, p.y, 0});
        burst->rotation = {};
    }
}

// A hint has one entry however often it is hidden: its time is renewed and a new owner is added to
// the list. An entry that never got an owner is dropped by the next bringBackHints.
void Feedback::rememberHint(Node& hint, Component* owner) {
    const double now = scene()->time();
    auto it = std::find_if(hints_.begin(), hints_.end(),
                           [&](const HiddenHint& h) { return h.hint.get() == &hint; });
    if (it == hints_.end()) {
        hints_.push_back({&hint, {}, now});
        it = hints_.end() - 1;
    }
    it->since = now;
    if (owner && std::none_of(it->owners.begin(), it->owners.end(),
                              [&](const Ref<Component>& o) { return o.get() == owner; })) {
        it->owners.emplace_back(owner);
    }
}

void Feedback::onUpdate() {
    turnWobbles();
    bringBackHints();
}

void Feedback::bringBackHints() {
    // Forget hints that are gone, that something showed again, or whose owners are all gone.
    std::erase_if(hints_, [](HiddenHint& h) {
        // Owners are pruned before the test below, which relies on the list being current. It also
        // lets the later any_of use each owner without a null check.
        std::erase_if(h.owners,
                      [](const Ref<Component>& o) { return !o.get() || o.get()->pendingDestroy(); });
        return !h.hint.get() || h.hint.get()->pendingDestroy() || h.hint.get()->activeSelf() ||
               h.owners.empty();
    });
    if (hints_.empty()) return;
    // A finger on the glass is a child at work.
    if (Input::of(*scene()).primaryPointer().pressed) return;
    const double now = scene()->time();
    std::erase_if(hints_, [&](const HiddenHint& h) {
        // The wait runs from the later of the two times: with progress at 10, hiding at 13 and a
        // hintDelay of 6, the hint is due at 19.
        const double quiet = now - std::max(lastProgress_, h.since);
        if (quiet + SceneClock::kEpsilon < hintDelay) return false;
        const bool wanted = std::any_of(h.owners.begin(), h.owners.end(),
                                        [](const Ref<Component>& o) { return o.get()->activeAndEnabled(); });
        if (!wanted) return false;  // its owner may be switched on again later
        h.hint.get()->setActive(true);
        return true;
    });
}

}  // namespace engine
