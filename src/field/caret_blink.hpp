#pragma once

#include <cmath>

// A caret's blink, on the clock of the frames: shown for the first two
// thirds of every cycle (1.2 s unless the desktop says otherwise), as GTK's
// fields blink, and shown at once, for a little longer, whenever a person
// works in the field.
class CaretBlink {
  public:
    void restart() { clock_ = -0.3; }
    void advance(double seconds) { clock_ += seconds; }
    void set_cycle(double seconds)
    {
        period_ = seconds;
        shown_ = seconds * 2 / 3;
    }

    bool shows() const { return clock_ <= 0 || std::fmod(clock_, period_) <= shown_; }

    // Seconds until the caret next shows or hides, a little past the change
    // so that a frame woken then finds it done.
    double until_change() const
    {
        constexpr double past_the_edge = 0.002;
        if (clock_ < shown_) {
            return shown_ - clock_ + past_the_edge;
        }
        const double phase = std::fmod(clock_, period_);
        return (phase < shown_ ? shown_ - phase : period_ - phase) + past_the_edge;
    }

  private:
    double shown_ = 0.8;
    double period_ = 1.2;
    double clock_ = 0;
};
