#pragma once

#include <cmath>
#include <optional>

// When the window draws: for news, and then a few frames more while the
// toolkit settles; at the time a frame asked for (a caret's blink); never
// by itself otherwise, so that an idle window costs nothing.
class FramePacing {
  public:
    // Something happened that may show: input, an expose, a request.
    void news() { frames_left_ = settle_frames; }

    // Seconds the loop may sleep from `now` (0: a frame is due; infinity:
    // until something happens).
    double sleep(double now) const { return frames_left_ > 0 ? 0.0 : std::max(0.0, next_timed_ - now); }

    // Whether a frame is due at `now`: woken for nothing that shows, the
    // loop sleeps again.
    bool due(double now) const { return frames_left_ > 0 || now >= next_timed_; }

    // A frame was drawn at `now`; it took input or not, and asked to be
    // drawn again in `redraw_in` seconds though nothing happens.
    void drawn(double now, bool took_input, std::optional<double> redraw_in)
    {
        frames_left_ = took_input ? settle_frames - 1 : std::max(0, frames_left_ - 1);
        next_timed_ = redraw_in ? now + *redraw_in : never;
    }

    // Another frame no later than `seconds` from `now`.
    void again_within(double now, double seconds) { next_timed_ = std::min(next_timed_, now + seconds); }

  private:
    // Frames drawn after the last event of a batch: the toolkit needs a few
    // to settle (a click shows its result in the frame after the release,
    // and some widgets change only "from the next frame").
    static constexpr int settle_frames = 3;
    static constexpr double never = HUGE_VAL;

    int frames_left_ = settle_frames;
    double next_timed_ = never;
};
