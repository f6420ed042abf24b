#include "SaturationDesign.h"

#include <algorithm>
#include <utility>

namespace {

// The design cancels heavily: at factor 16 the impulse response of 1 / A grows to
// 1e8 before it decays, so double precision loses the last digits that the
// coefficients c1 .. c10 carry. Quadruple precision keeps them (long double is
// no wider than double under Windows' x87 precision).
using Wide = __float128;
constexpr int kOrder = kAllPoleOrder;
using Square = Wide[kOrder][kOrder];

Wide Magnitude(Wide x) { return x < 0 ? -x : x; }

// a x = b for each column of b, which becomes x (elimination with partial pivoting).
void Solve(Square& a, Square& b)
{
    for (int col = 0; col < kOrder; ++col) {
        int pivot = col;
        for (int row = col + 1; row < kOrder; ++row)
            if (Magnitude(a[row][col]) > Magnitude(a[pivot][col])) pivot = row;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < kOrder; ++row) {
            const Wide f = a[row][col] / a[col][col];
            for (int k = col; k < kOrder; ++k) a[row][k] -= f * a[col][k];
            for (int k = 0; k < kOrder; ++k) b[row][k] -= f * b[col][k];
        }
    }
    for (int col = kOrder - 1; col >= 0; --col)
        for (int k = 0; k < kOrder; ++k) {
            Wide x = b[col][k];
            for (int j = col + 1; j < kOrder; ++j) x -= a[col][j] * b[j][k];
            b[col][k] = x / a[col][col];
        }
}

struct Made {
    SaturationDesign design;
    // The up-sampling filter's outputs 1 .. 10 ticks back (rows) from the frame
    // recursion's ten values, and back.
    Square pastOutputs, frameFromPast;
    // The impulse response of c0 / A(z): the down-sampling filter's output from
    // its past inputs.
    double impulse[kMaxShapedHistory];
};

void Make(Made& made, int factor)
{
    SaturationDesign& d = made.design;
    d.factor = factor;
    // The cutoff 0.2 / N of the oversampled rate puts the -3 dB point near 0.2 fs
    // for every factor.
    DesignAllPole(d.direct, 0.2 / factor);
    const double* c = d.direct.c;

    // h: the impulse response of 1 / A(z).
    Wide h[kMaxShapedHistory];
    for (int m = 0; m < kMaxShapedHistory; ++m) {
        h[m] = m == 0;
        for (int k = 1; k <= kOrder && k <= m; ++k) h[m] += c[k] * h[m - k];
        made.impulse[m] = double(c[0] * h[m]);
    }
    // B(z) = F(z^N) / A(z) is a polynomial: F's coefficients make the terms of
    // h after B's degree cancel. f[k - 1] multiplies z^-kN in 1 - F.
    const int degree = kOrder * (factor - 1);
    Square system, f = {};
    for (int row = 0; row < kOrder; ++row) {
        const int m = degree + 1 + row;
        f[row][0] = h[m];
        for (int k = 1; k <= kOrder; ++k) system[row][k - 1] = m >= k * factor ? h[m - k * factor] : 0;
    }
    Solve(system, f);
    for (int k = 0; k < kOrder; ++k) d.frameFeedback[k] = double(f[k][0]);
    const int windowTaps = DecimatorTaps(factor);
    for (int m = 0; m <= degree; ++m) {
        Wide b = h[m];
        for (int k = 1; k * factor <= m; ++k) b -= f[k - 1][0] * h[m - k * factor];
        const double tap = double(c[0] * b);
        const int j = m % factor;
        d.phaseTaps[m / factor][2 * j] = d.phaseTaps[m / factor][2 * j + 1] = tap;
        if (m > 0) d.decimatorWindow[2 * (windowTaps - m)] = d.decimatorWindow[2 * (windowTaps - m) + 1] = tap;
    }

    // The output i ticks back belongs to the frame `back` frames back, at phase
    // back N - i.
    Square identity = {}, copy;
    for (int i = 1; i <= kOrder; ++i) {
        const int back = (i + factor - 1) / factor, phase = back * factor - i;
        for (int m = 0; m < kOrder; ++m)
            made.pastOutputs[i - 1][m] = m >= back - 1 ? d.phaseTaps[m - back + 1][2 * phase] : 0.0;
        identity[i - 1][i - 1] = 1;
    }
    std::copy(&made.pastOutputs[0][0], &made.pastOutputs[0][0] + kOrder * kOrder, &copy[0][0]);
    Solve(copy, identity);
    std::copy(&identity[0][0], &identity[0][0] + kOrder * kOrder, &made.frameFromPast[0][0]);
}

struct Designs {
    Made made[2];
    double carry[2][kOrder][kOrder];  // frame values for the other factor from factor i's

    Designs()
    {
        for (int i = 0; i < 2; ++i) Make(made[i], kFactors[i]);
        for (int from = 0; from < 2; ++from)
            for (int row = 0; row < kOrder; ++row)
                for (int col = 0; col < kOrder; ++col) {
                    Wide sum = 0;
                    for (int k = 0; k < kOrder; ++k)
                        sum += made[1 - from].frameFromPast[row][k] * made[from].pastOutputs[k][col];
                    carry[from][row][col] = double(sum);
                }
    }
};

const Designs& All()
{
    static const Designs designs;
    return designs;
}

int IndexOf(int factor) { return factor == kFactors[1] ? 1 : 0; }

// The down-sampling filter's last ten outputs at `factor`: its response to the
// shaped sub-samples since it last started from rest (the ring holds zeros before).
void LastDownOutputs(const SaturationHistory& history, int factor, const double (&impulse)[kMaxShapedHistory],
                     double (&outputs)[kOrder][2])
{
    const int length = ShapedHistory(factor);
    const int newest = history.newest + length;  // one past the newest, in the ring's second copy
    for (int i = 0; i < kOrder; ++i) {
        const int at = newest - 1 - i;
        double sum[2] = {};
        for (int m = 0; m < length - i; ++m)
            for (int c = 0; c < 2; ++c) sum[c] += impulse[m] * history.shaped[at - m][c];
        for (int c = 0; c < 2; ++c) outputs[i][c] += sum[c];
    }
}

}  // namespace

const SaturationDesign& SaturationDesignFor(int factor) { return All().made[IndexOf(factor)].design; }

void ChangeFactor(SaturationHistory& history, SaturationRinging& ringing, int from, int to)
{
    const Designs& all = All();
    const int index = IndexOf(from);
    if (index == IndexOf(to)) return;

    double carried[kOrder][2] = {};
    for (int row = 0; row < kOrder; ++row)
        for (int col = 0; col < kOrder; ++col)
            for (int c = 0; c < 2; ++c) carried[row][c] += all.carry[index][row][col] * history.frame[col][c];
    std::copy(&carried[0][0], &carried[0][0] + 2 * kOrder, &history.frame[0][0]);

    if (ringing.framesLeft == 0) ringing = SaturationRinging {};
    LastDownOutputs(history, from, all.made[index].impulse, ringing.outputs);
    ringing.framesLeft = SaturationRinging::kFrames;
    std::fill(&history.decimated[0][0], &history.decimated[0][0] + 2 * kOrder, 0.0);
    std::fill(&history.shaped[0][0], &history.shaped[0][0] + 4 * kMaxShapedHistory, 0.0);
    history.newest = 0;
}
