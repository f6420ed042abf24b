#pragma once

#include <cmath>

#include "IirSection.h"
#include "StateSection.h"
#include "StereoSample.h"

// The filter sections of the modelled passive equaliser. Each one is an
// IirSection whose coefficients come from the circuit's polynomials for the
// current knob values; Design is called once per block, never per sample.
// The low, mid and high sections also give the same function as a simulation
// of the network (`state`), which is what runs: its states stay meaningful
// while the knobs move. The signal path asks for the simulations alone, both
// channels at once, one lane each (Simulation): the same arithmetic, lane by
// lane, as Design's.

constexpr int kHpfCorners = 5;

// The gains the signal path puts around the sections: the high-pass's make-up,
// and +22.5 dB into the passive network with the polarity inverted (the network's
// inversion restores it).
inline const double kHighPassMakeUpGain = std::pow(10.0, 0.725);
inline const double kNetworkInputGain = -(std::pow(10.0, 0.125) * 10.0);

// First-order high-pass, one of five fixed corners (1 = 67.6 Hz .. 5 = 307.1 Hz).
// Its pass band sits at 0.188192; the signal path adds the make-up gain.
struct HpfStage : IirSection<1> {
    void Design(int corner, double fs);
};

// First-order low-pass; v in (0.01, 1] moves the corner from ~170 kHz down
// to ~3.7 kHz. Unity gain at DC.
struct LpfStage : IirSection<1> {
    void Design(double v, double fs);
};

// Low shelf network: u = smoothed (1 - Low Atten), v = smoothed Low Boost.
// Its two real poles run as two low-passes in a row, the fast one first: at
// Low Atten 0 the fast one is instantaneous and stays silent.
struct LowSection : IirSection<2> {
    StateDesign<2> state;
    void Design(double fs, double u, double v);
    static StateDesign<2, StereoSample> Simulation(double fs, StereoSample u, StereoSample v);
};

// Mid band: m = 1 - smoothed Mid. Its analogue variable is 3.5 fs, which
// places the band 1.75 times lower than a plain bilinear mapping would.
// Its real pole below 1 Hz runs as a low-pass of its own beside the rest of
// the band, so a moving knob never stirs that slow mode.
struct MidSection : IirSection<3> {
    StateDesign<3> state;
    void Design(double fs, double m);
    static StateDesign<3, StereoSample> Simulation(double fs, StereoSample m);
};

// High shelf: h = smoothed High.
struct HighSection : IirSection<2> {
    StateDesign<2> state;
    void Design(double fs, double h);
    static StateDesign<2, StereoSample> Simulation(double fs, StereoSample h);
};
