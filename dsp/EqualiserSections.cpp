#include "EqualiserSections.h"

#include <algorithm>

namespace {

// Per corner: the network's numerator B, denominator A and loss C, giving
// H(s) = (B/2) s / ((A/2) s + C).
struct HpfCornerConstants {
    double B, A, C;
};

constexpr HpfCornerConstants kHpfConstants[kHpfCorners] = {
    {3.90340144442863e-06, 2.07416037537285e-05, 0.00440301982103032},
    {3.89533028374684e-06, 2.06987158214783e-05, 0.0064616405690437},
    {3.88411638917792e-06, 2.0639128264063e-05, 0.00932184332497503},
    {3.86881629852847e-06, 2.05578277823767e-05, 0.0132242664459174},
    {3.8434032045107e-06, 2.04227895769097e-05, 0.0197061003083324},
};

// Arithmetic that differs between one channel (double) and both (StereoSample).
double SquareRoot(double x) { return std::sqrt(x); }
StereoSample SquareRoot(StereoSample x) { return _mm_sqrt_pd(x); }
// max(x, 0), NaN staying NaN.
double AtLeastZero(double x) { return std::max(x, 0.0); }
StereoSample AtLeastZero(StereoSample x) { return _mm_max_pd(StereoSample {}, x); }
// `value` where `x` > 0, else `otherwise`.
double WherePositive(double x, double value, double otherwise = 0.0) { return x > 0.0 ? value : otherwise; }
StereoSample WherePositive(StereoSample x, StereoSample value, StereoSample otherwise = StereoSample())
{
    const StereoSample positive = _mm_cmpgt_pd(x, StereoSample {});
    return _mm_or_pd(_mm_and_pd(positive, value), _mm_andnot_pd(positive, otherwise));
}

// p(s) rewritten in sigma = s / k, the variable in which one sample lasts 2.
template <int N, class T>
void InSigma(const T (&p)[N], double k, T (&out)[N])
{
    double power = 1.0;
    for (int i = 0; i < N; ++i, power *= k) out[i] = p[i] * power;
}

// ps(s) / qs(s) of order 2 with real poles, q = q0 (1 + fast sigma)
// (1 + slow sigma) in sigma = s / k, and d = p2 / q2 given by the caller (who
// can tell its limit when q2 vanishes): u feeds a low-pass with the fast time
// constant (x0), that one a low-pass with the slow one, whose share of the
// output is the second state (x1):
//     y = d u + c0 x0 + x1.
// So the output stays continuous when the knobs move, and the fast state stays
// equal to u while it is instantaneous (at Low Atten 0), whatever changes.
template <class T>
StateDesign<2, T> RealPoleCascade(const T (&ps)[3], const T (&qs)[3], double k, T d)
{
    T p[3], q[3];
    InSigma(ps, k, p);
    InSigma(qs, k, q);
    const T perQ0 = 1.0 / q[0];
    const T sum = q[1] * perQ0, product = q[2] * perQ0;
    const T slow = 0.5 * (sum + SquareRoot(AtLeastZero(sum * sum - 4.0 * product)));
    // The fast low-pass, with fast = product / slow, takes its gain 1 / (fast + 1)
    // and pole (fast - 1) / (fast + 1) from slow directly, so that the divisions
    // run side by side; without a slow pole there is no fast one (gain 1, pole -1).
    const T perWhole = 1.0 / (product + slow);
    const TrapezoidalLowPass<T> second(slow);
    const T firstGain = WherePositive(slow, slow * perWhole, 1.0 + T {});
    const T firstPole = WherePositive(slow, (product - slow) * perWhole, -1.0 + T {});
    // p - d q = e1 sigma + e0 = q0 (c0 (1 + slow sigma) + share of the slow low-pass)
    const T e1 = p[1] - d * q[1], e0 = p[0] - d * q[0];
    const T c0 = WherePositive(slow, e1 * perQ0 / slow);
    const T slowShare = e0 * perQ0 - c0;
    StateDesign<2, T> s;
    s.phi[0][0] = firstPole;
    s.phi[1][0] = slowShare * second.gain * (1.0 + firstPole);
    s.phi[1][1] = second.pole;
    s.gamma[0] = firstGain;
    s.gamma[1] = slowShare * second.gain * firstGain;
    s.c[0] = c0;
    s.c[1] = 1.0 + T {};
    s.d = d;
    return s;
}

// The real root of a cubic whose smallest root is real and far below the
// others, found from the linear term's estimate by Newton's steps: that estimate
// is within 0.14 % for every Mid and sample rate, the first step brings it
// within 3e-9, the second to the last bit.
template <class T>
T SlowRoot(const T (&q)[4])
{
    T r = -q[0] / q[1];
    for (int i = 0; i < 2; ++i) {
        const T value = ((q[3] * r + q[2]) * r + q[1]) * r + q[0];
        const T slope = (3.0 * q[3] * r + 2.0 * q[2]) * r + q[1];
        r -= value / slope;
    }
    return r;
}

// ps(s) / qs(s) of order 3 whose slowest pole is real, split in sigma = s / k as
//     cs / (sigma - r) + d + (e1 sigma + e0) / (sigma^2 + a1 sigma + a0):
// a unity-gain low-pass of u for the slow pole (x0), and the pair in observer
// form, whose first state is the pair's share of the output:
//     x1' = -a1 x1 + x2 + e1 u,    x2' = -a0 x1 + e0 u.
template <class T>
StateDesign<3, T> SlowPoleAndPair(const T (&ps)[4], const T (&qs)[4], double k)
{
    T p[4], q[4];
    InSigma(ps, k, p);
    InSigma(qs, k, q);
    const T r = SlowRoot(q);
    // q = (sigma - r)(c2 sigma^2 + c1 sigma + c0)
    const T c2 = q[3], c1 = q[2] + r * c2, c0 = q[1] + r * c1;
    const T cs = (((p[3] * r + p[2]) * r + p[1]) * r + p[0]) / ((c2 * r + c1) * r + c0);
    // (p - cs (c2 sigma^2 + c1 sigma + c0)) / (sigma - r) = n2 sigma^2 + n1 sigma + n0
    const T n2 = p[3], n1 = p[2] - cs * c2 + r * n2, n0 = p[1] - cs * c1 + r * n1;
    const T perC2 = 1.0 / c2;
    const T d = n2 * perC2, a1 = c1 * perC2, a0 = c0 * perC2;
    const T e1 = (n1 - d * c1) * perC2, e0 = (n0 - d * c0) * perC2;

    StateDesign<3, T> s;
    // The slow pole's low-pass, time constant -1 / r: gain r / (r - 1), pole
    // (1 + r) / (1 - r).
    const T perR = 1.0 / r, perRLess1 = 1.0 / (r - 1.0);
    s.phi[0][0] = -(1.0 + r) * perRLess1;
    s.gamma[0] = r * perRLess1;
    s.c[0] = -cs * perR;
    // (I - A)^-1 (I + A) and (I - A)^-1 B of the observer form
    const T perDet = 1.0 / (1.0 + a1 + a0);
    s.phi[1][1] = (1.0 - a1 - a0) * perDet;
    s.phi[1][2] = 2.0 * perDet;
    s.phi[2][1] = -2.0 * a0 * perDet;
    s.phi[2][2] = (1.0 + a1 - a0) * perDet;
    s.gamma[1] = (e1 + e0) * perDet;
    s.gamma[2] = ((1.0 + a1) * e0 - a0 * e1) * perDet;
    s.c[1] = 1.0 + T {};
    s.c[2] = T {};
    s.d = d;
    return s;
}

// The networks' polynomials in s for the knob values, numerator p and
// denominator q (coefficients of s^i), and for the low and high stages the
// limit d of p2 / q2.
template <class T>
struct LowNetwork {
    T p[3], q[3], d;

    LowNetwork(T u, T v)
    {
        const T v2 = v * v;
        const T uv = u * v;
        const T uv2 = u * v2;
        const T notU = 1.0 - u;
        // The s^2 terms share the factor (1 - u) v.
        const T p2PerBoost = 5.889260714237249e-11 - 5.745620209011950e-11 * v;
        const T q2PerBoost = 7.872936091398625e-10 - 7.526762473805650e-10 * v;
        p[0] = 5.695609975084389e-06 + 6.477714466784994e-04 * v - 6.223495777653160e-04 * v2 -
               5.834527291549850e-04 * uv + 5.556692658618905e-04 * uv2;
        p[1] = 1.253034194518565e-08 * notU + 1.682705454346270e-07 * v - 1.728131416830480e-07 * v2 -
               1.415011785517305e-07 * uv + 1.466966861875390e-07 * uv2;
        p[2] = notU * v * p2PerBoost;
        q[0] = 7.165494100605550e-04 - 3.070072693886948e-05 * v - 6.223495777653160e-04 * v2 -
               6.404088289058295e-04 * u + 2.778346329309452e-05 * uv + 5.556692658618905e-04 * uv2;
        q[1] = 1.675092785403960e-07 * notU + 3.361364247263900e-06 * v - 3.361632357684680e-06 * v2 -
               3.003503515836690e-06 * uv + 3.019506790693515e-06 * uv2;
        q[2] = notU * v * q2PerBoost;
        // p2 / q2 is finite at Low Atten 0, where both vanish.
        d = p2PerBoost / q2PerBoost;
    }
};

template <class T>
struct MidNetwork {
    T p[4], q[4];

    explicit MidNetwork(T m)
    {
        const T m2 = m * m;
        p[0] = -8.133439063531803e-08 + T {};
        p[1] = 1.789335024096600e-07 - 6.344082469554800e-11 * m + 3.172041234777405e-11 * m2;
        p[2] = 3.963751006565500e-11 + 3.489245358255150e-11 * m - 6.978490716510300e-11 * m2;
        p[3] = 6.978490716510291e-16 + T {};
        q[0] = 9.760631149460101e-07 + T {};
        q[1] = 1.789690349683455e-07 + 7.613019501032700e-10 * m - 3.806528782763755e-10 * m2;
        q[2] = 4.750457270294750e-12 + 1.046788833274470e-10 * m - 6.978642974489550e-11 * m2;
        q[3] = 6.978782544303877e-16 + T {};
    }
};

template <class T>
struct HighNetwork {
    T p[3], q[3], d;

    explicit HighNetwork(T h)
    {
        const T h2 = h * h;
        p[0] = -3.518324437586128e-03 + T {};
        p[1] = -1.211575616133985e-06 + T {};
        p[2] = 1.702869027791686e-10 * h2 - 2.477198108436123e-10 * h - 1.421425265292786e-11;
        q[0] = 3.518394804074877e-03 + T {};
        q[1] = 1.211599847646310e-06 + T {};
        q[2] = -1.702903085172239e-10 * h2 + 9.285740045278050e-11 * h + 9.164821933150519e-11;
        d = p[2] / q[2];
    }
};

}  // namespace

void HpfStage::Design(int corner, double fs)
{
    const HpfCornerConstants& k = kHpfConstants[corner - 1];
    b[0] = k.B * fs;
    b[1] = -k.B * fs;
    a[0] = k.A * fs + k.C;
    a[1] = k.C - k.A * fs;
}

void LpfStage::Design(double v, double fs)
{
    const double g = 0.0302480338777979 * v + 0.302480338777979;
    b[0] = g;
    b[1] = g;
    a[0] = (2.84331518451301e-05 * fs + 0.0302480338777979) * v + 0.302480338777979;
    a[1] = (0.0302480338777979 - 2.84331518451301e-05 * fs) * v + 0.302480338777979;
}

void LowSection::Design(double fs, double u, double v)
{
    const LowNetwork<double> n(u, v);
    SetAnalogue(n.p, n.q, 2.0 * fs);
    state = RealPoleCascade(n.p, n.q, 2.0 * fs, n.d);
}

StateDesign<2, StereoSample> LowSection::Simulation(double fs, StereoSample u, StereoSample v)
{
    const LowNetwork<StereoSample> n(u, v);
    return RealPoleCascade(n.p, n.q, 2.0 * fs, n.d);
}

void MidSection::Design(double fs, double m)
{
    const MidNetwork<double> n(m);
    SetAnalogue(n.p, n.q, 3.5 * fs);
    state = SlowPoleAndPair(n.p, n.q, 3.5 * fs);
}

StateDesign<3, StereoSample> MidSection::Simulation(double fs, StereoSample m)
{
    const MidNetwork<StereoSample> n(m);
    return SlowPoleAndPair(n.p, n.q, 3.5 * fs);
}

void HighSection::Design(double fs, double h)
{
    const HighNetwork<double> n(h);
    SetAnalogue(n.p, n.q, 2.0 * fs);
    state = RealPoleCascade(n.p, n.q, 2.0 * fs, n.d);
}

StateDesign<2, StereoSample> HighSection::Simulation(double fs, StereoSample h)
{
    const HighNetwork<StereoSample> n(h);
    return RealPoleCascade(n.p, n.q, 2.0 * fs, n.d);
}
