#pragma once
// When the window loop runs a game frame. Game frames come at most `frameCap` times a second
// (the game's per-frame rules are tuned for phone rates); the loop may draw more often than
// that, between game frames, with physics-moved objects interpolated further along.
// While paused no game frame is due, and resuming starts the clock again from the moment of
// the resume, so the paused time never reaches the game.
namespace backend {

class FramePacer {
public:
    // A frame may start this much before its time, so a display refresh that lands a hair
    // early does not push it to the next refresh.
    static constexpr double kEarlySeconds = 0.002;

    explicit FramePacer(int frameCap, double now);

    // The real seconds for Engine::runFrame when a game frame is due at `now`, else a negative
    // number. Call once per loop turn.
    double frameDue(double now);
    // Seconds from `now` until the next game frame is due (0 when it is due already).
    double untilDue(double now) const;
    // Real seconds since the last game frame (0 while paused).
    double sinceFrame(double now) const;

    void pause() { paused_ = true; }
    void resume(double now);
    bool paused() const { return paused_; }
    double interval() const { return interval_; }

private:
    double interval_;
    double lastFrame_;
    double nextDue_;
    bool paused_ = false;
};

}  // namespace backend
