#pragma once

#include <cmath>

// A caret's blink, on the clock of the frames: shown for the first 0.8 s of
// every 1.2 s, as GTK's and the toolkit's fields blink, and shown at once,
// for a little longer, whenever a person works in the field.
class CaretBlink {
  public:
    void restart() { clock_ = -0.3; }
    void advance(double seconds) { clock_ += seconds; }

    bool shows() const { return clock_ <= 0 || std::fmod(clock_, period) <= shown; }

    // Seconds until the caret next shows or hides, a little past the change
    // so that a frame woken then finds it done.
    double until_change() const
    {
        constexpr double past_the_edge = 0.002;
        if (clock_ < shown) {
            return shown - clock_ + past_the_edge;
        }
        const double phase = std::fmod(clock_, period);
        return (phase < shown ? shown - phase : period - phase) + past_the_edge;
    }

  private:
    static constexpr double shown = 0.8;
    static constexpr double period = 1.2;
    double clock_ = 0;
};
