#pragma once
// Tweens: a node's scale, position or rotation moved over time along an ease curve, possibly looping, with
// an optional completion callback named by method. A tween ends with its node and does not advance while
// the node is inactive.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopMode : int { None = 0, Loop = 1, PingPong = 2 };
std::optional<LoopMode> loopModeFromCode(int code);

enum class TweenKind {
    ScaleTo,        // to `amount` as a scale; with no target it only times (see TweenRequest::hasTarget)
    MoveTo,         // to `amount` as a world position, on the axes asked for
    RotateBy,       // by `amount` full turns about x, y and z
    RotateTo,       // to `amount` in degrees, the short way round
    PunchPosition,  // swing by `amount` and come back
    ShakePosition,  // random jolts within `amount`, dying out, then back to rest
    Timer,          // nothing moves; only the duration and the callback matter
};

struct TweenRequest {
    TweenKind kind = TweenKind::Timer;
    Vec3 amount;
    bool hasTarget = true;
    bool moveX = true, moveY = true, moveZ = false;
    double time = 1;  // seconds
    // When set, the duration is the distance to travel divided by the speed, and `time` is ignored.
    std::optional<double> speed;
    Ease ease = Ease::Linear;
    LoopMode loop = LoopMode::None;
    // Called by name on the tweened node's components at the end of each run (each leg of a ping-pong).
    std::string onComplete;
};

using TweenId = std::uint64_t;

class Tweens : public SceneSystem {
public:
    // The tween system of a scene, created on first use.
    static Tweens& of(Scene& scene);

    // A tween of the same kind already running on the node is replaced, so a restarted move begins where
    // the node is now. Timers never replace each other.
    TweenId start(Node& node, const TweenRequest& request);

    // Every tween on `node` and on all its descendants.
    void pauseAll(const Node& node);
    void resumeAll(const Node& node);
    void stopAll(const Node& node);
    void stop(TweenId id);

    bool running(TweenId id) const;
    int countOn(const Node& node) const;  // tweens on exactly this node
    std::size_t size() const { return tweens_.size(); }

    void run(Scene& scene) override;

private:
    struct Tween {
        TweenId id;
        Ref<Node> node;
        TweenRequest request;
        std::uint64_t startFrame;
        bool begun = false;
        bool paused = false;
        bool finished = false;
        bool forward = true;
        double duration = 0;
        double elapsed = 0;
        Vec3 from;  // scale, world position or rotation at the start
        Vec3 to;
    };

    void begin(Tween& t, Node& node);
    void apply(Tween& t, Node& node, double progress, Random& random);
    template <class F>
    void forEachUnder(const Node& node, F&& f);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 0;
};

// A request with the common fields filled in.
TweenRequest requestOf(TweenKind kind, Vec3 amount, double time, Ease ease = Ease::Linear,
                       LoopMode loop = LoopMode::None);

// Short forms for the common tweens; each returns 0 when the node is not in a scene.
TweenId scaleTo(Node& node, Vec3 target, double time, Ease ease = Ease::Linear,
                LoopMode loop = LoopMode::None);
TweenId moveTo(Node& node, Vec3 target, double time, Ease ease = Ease::Linear, bool xyOnly = true);
TweenId rotateBy(Node& node, Vec3 turns, double time, Ease ease = Ease::Linear,
                 LoopMode loop = LoopMode::None);
TweenId rotateTo(Node& node, Vec3 degrees, double time, Ease ease = Ease::Linear);
TweenId punchPosition(Node& node, Vec3 amount, double time, LoopMode loop = LoopMode::None);
TweenId shakePosition(Node& node, Vec3 amount, double time, LoopMode loop = LoopMode::None);
TweenId timer(Node& node, double time, std::string onComplete);

}  // namespace engine
