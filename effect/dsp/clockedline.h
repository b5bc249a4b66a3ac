// A delay line read directly or through a variable clock: the line advances one slot per clock
// tick, `step` ticks per input sample, with Catmull-Rom interpolation of the input history onto
// the ticks and of the output history back onto the samples.
#pragma once

#include "effect/dsp/lanes.h"

namespace qrv {

// Catmull-Rom coefficients of four points, computed once and evaluated at several t.
template <typename T>
struct CatmullRomOf {
  T c0, c1, c2, c3;
  CatmullRomOf(T p0, T p1, T p2, T p3)
      : c0(2.f * p1),
        c1(p2 - p0),
        c2(2.f * p0 - 5.f * p1 + 4.f * p2 - p3),
        c3(-p0 + 3.f * p1 - 3.f * p2 + p3) {}
  explicit CatmullRomOf(const T (&p)[4]) : CatmullRomOf(p[0], p[1], p[2], p[3]) {}
  T at(T t) const {
    const T t2 = t * t;
    return 0.5f * (((c1 * t + c0) + c2 * t2) + c3 * (t2 * t));
  }
};
using CatmullRomCoeffs = CatmullRomOf<float>;

// Drops the oldest of four values, oldest first, and appends v.
template <typename T>
void pushHistory(T (&h)[4], T v) {
  h[0] = h[1];
  h[1] = h[2];
  h[2] = h[3];
  h[3] = v;
}

struct DelayLine {
  float* data;
  long length;
  long& writePos;
  long& readPos;

  void advance() {
    if (++readPos >= length) readPos = 0;
    if (++writePos >= length) writePos = 0;
  }
  // The clock off: write d, read y, advance both positions.
  float writeRead(float d) {
    data[writePos] = d;
    const float y = data[readPos];
    advance();
    return y;
  }
};

struct VariableClock {
  float step = 1.f;
  float phase = 0.f;      // below 1 between samples
  float inHist[4] = {};   // the last four line inputs, oldest first
  float outHist[4] = {};  // the last four values taken from the line, oldest first

  // One input sample at a new step (the input history already holds it); returns y. The line
  // positions and the output history stay in locals while the line is written, since a store
  // into the line could otherwise alias any of them.
  float run(DelayLine line, float newStep) {
    const float old = step;
    step = newStep;
    // Keeps the time of the next tick when the rate changes.
    const float p0 = 1.f - (1.f - phase) * newStep / old;
    float p = p0 + newStep;
    float h0 = outHist[0], h1 = outHist[1], h2 = outHist[2], h3 = outHist[3];
    if (p >= 1.f) {
      const CatmullRomCoeffs in(inHist);
      float* const data = line.data;
      const long length = line.length;
      long w = line.writePos;
      long r = line.readPos;
      const float start = 1.f - p0;
      int k = 0;
      do {
        p -= 1.f;
        data[w] = in.at((start + static_cast<float>(k)) / newStep);
        h0 = h1;
        h1 = h2;
        h2 = h3;
        h3 = data[r];
        if (++r >= length) r = 0;
        if (++w >= length) w = 0;
        ++k;
      } while (p >= 1.f);
      line.writePos = w;
      line.readPos = r;
      outHist[0] = h0;
      outHist[1] = h1;
      outHist[2] = h2;
      outHist[3] = h3;
    }
    phase = p;
    return CatmullRomCoeffs(h0, h1, h2, h3).at(p);
  }
};

// One channel's line positions in locals while both clocks run.
struct LineCursor {
  float* data;
  long length;
  long w, r;

  explicit LineCursor(const DelayLine& line)
      : data(line.data), length(line.length), w(line.writePos), r(line.readPos) {}
  // Writes v, returns the value read, advances.
  float tick(float v) {
    data[w] = v;
    const float y = data[r];
    advance();
    return y;
  }
  void advance() {
    if (++r >= length) r = 0;
    if (++w >= length) w = 0;
  }
  void store(DelayLine& line) const {
    line.writePos = w;
    line.readPos = r;
  }
};

// Both channels' clocks, each lane bit for bit the channel's VariableClock, to be kept across a
// block: load, push the inputs and run each sample, store.
struct VariableClockLanes {
  Lanes step, phase;
  Lanes inHist[4], outHist[4];

  void load(const VariableClock& l, const VariableClock& r) {
    step = lanes(l.step, r.step);
    phase = lanes(l.phase, r.phase);
    transposeIn(l.inHist, r.inHist, inHist);
    transposeIn(l.outHist, r.outHist, outHist);
  }
  void store(VariableClock& l, VariableClock& r) const {
    storeRun(l, r);
    transposeOut(inHist, l.inHist, r.inHist);
  }
  // What run() changes.
  void storeRun(VariableClock& l, VariableClock& r) const {
    l.step = leftLane(step);
    r.step = rightLane(step);
    l.phase = leftLane(phase);
    r.phase = rightLane(phase);
    transposeOut(outHist, l.outHist, r.outHist);
  }

  // VariableClock::run of each lane on its own line: the lanes tick together while both have
  // ticks due, each line is written only on its own ticks.
  [[gnu::always_inline]] Lanes run(DelayLine lineLeft, DelayLine lineRight, Lanes newStep) {
    const Lanes one = bothLanes(1.f);
    const Lanes p0 = 1.f - (1.f - phase) * newStep / step;
    step = newStep;
    Lanes p = p0 + newStep;
    Lanes due = _mm_cmpge_ps(p, one);
    int ticking = _mm_movemask_ps(due) & 3;
    if (ticking == 3) {
      const Lanes after = p - one;
      const Lanes dueAgain = _mm_cmpge_ps(after, one);
      const int again = _mm_movemask_ps(dueAgain) & 3;
      if (again == 0) {
        if (lineLeft.readPos != lineLeft.writePos && lineRight.readPos != lineRight.writePos)
          return oneTickEach(lineLeft, lineRight, newStep, p0, after);
      } else {
        // x - 0 is x, also for -0: a lane without a second tick keeps its phase.
        const Lanes last = after - _mm_and_ps(dueAgain, one);
        if ((_mm_movemask_ps(_mm_cmpge_ps(last, one)) & 3) == 0)
          return twoTicksAtMost(lineLeft, lineRight, newStep, p0, dueAgain, again, last);
      }
    }
    if (ticking != 0) {
      const CatmullRomOf<Lanes> in(inHist);
      LineCursor l(lineLeft);
      LineCursor r(lineRight);
      Lanes h[4] = {outHist[0], outHist[1], outHist[2], outHist[3]};
      const Lanes start = 1.f - p0;
      // The tick's number: small whole numbers are exact as floats, so k + 1 is the next one.
      Lanes k = bothLanes(0.f);
      while (ticking == 3) {
        const Lanes v = in.at((start + k) / newStep);
        p -= 1.f;
        tickBoth(v, l, r, h);
        k += one;
        due = _mm_cmpge_ps(p, one);
        ticking = _mm_movemask_ps(due) & 3;
      }
      // One lane only: the other keeps its phase (x - 0 is x, also for -0) and its history.
      while (ticking != 0) {
        const Lanes v = in.at((start + k) / newStep);
        p -= _mm_and_ps(due, one);
        tickOneLane(ticking, due, v, l, r, h);
        k += one;
        due = _mm_cmpge_ps(p, one);
        ticking = _mm_movemask_ps(due) & 3;
      }
      keep(l, r, lineLeft, lineRight, h);
    }
    phase = p;
    return CatmullRomOf<Lanes>(outHist).at(p);
  }

 private:
  // The line positions and the output history a run of ticks leaves.
  [[gnu::always_inline]] void keep(const LineCursor& l, const LineCursor& r, DelayLine& lineLeft,
                                   DelayLine& lineRight, const Lanes (&h)[4]) {
    l.store(lineLeft);
    r.store(lineRight);
    for (int i = 0; i < 4; ++i) outHist[i] = h[i];
  }

  // A tick of both lanes with v's values: both histories shift.
  [[gnu::always_inline]] static void tickBoth(Lanes v, LineCursor& l, LineCursor& r,
                                              Lanes (&h)[4]) {
    const float a = l.tick(leftLane(v));
    const float b = r.tick(rightLane(v));
    pushHistory(h, lanes(a, b));
  }

  // A tick of the one lane that is due (ticking 1 the left, 2 the right) with v's value there:
  // that lane's history shifts, the other's stays.
  [[gnu::always_inline]] static void tickOneLane(int ticking, Lanes due, Lanes v, LineCursor& l,
                                                 LineCursor& r, Lanes (&h)[4]) {
    const Lanes next =
        ticking == 1 ? bothLanes(l.tick(leftLane(v))) : bothLanes(r.tick(rightLane(v)));
    const auto pick = [due](Lanes shifted, Lanes kept) {
      return _mm_or_ps(_mm_and_ps(due, shifted), _mm_andnot_ps(due, kept));
    };
    h[0] = pick(h[1], h[0]);
    h[1] = pick(h[2], h[1]);
    h[2] = pick(h[3], h[2]);
    h[3] = pick(next, h[3]);
  }

  // The most frequent case, a single tick in each lane, whose line reads do not see its writes:
  // the tick's interpolation of the input and the output's of the history it leaves are then
  // independent, so they share the registers, the input in the low lanes, the output in the
  // upper ones.
  [[gnu::always_inline]] Lanes oneTickEach(DelayLine lineLeft, DelayLine lineRight, Lanes newStep,
                                           Lanes p0, Lanes after) {
    LineCursor l(lineLeft);
    LineCursor r(lineRight);
    const Lanes t = (1.f - p0 + 0.f) / newStep;  // (start + k) / newStep for tick k = 0
    const Lanes read = lanes(l.data[l.r], r.data[r.r]);
    const Lanes out[4] = {outHist[1], outHist[2], outHist[3], read};
    const CatmullRomOf<Lanes> both(
        _mm_movelh_ps(inHist[0], out[0]), _mm_movelh_ps(inHist[1], out[1]),
        _mm_movelh_ps(inHist[2], out[2]), _mm_movelh_ps(inHist[3], out[3]));
    const Lanes v = both.at(_mm_movelh_ps(t, after));
    l.data[l.w] = leftLane(v);
    r.data[r.w] = rightLane(v);
    l.advance();
    r.advance();
    l.store(lineLeft);
    r.store(lineRight);
    for (int i = 0; i < 4; ++i) outHist[i] = out[i];
    phase = after;
    return _mm_movehl_ps(v, v);
  }

  // Two ticks in one lane or both, one in the other: the ticks' interpolations of the input do
  // not depend on the line, so they take one pass, the first tick's in the low lanes, the
  // second's in the upper ones; the line is then written and read tick by tick.
  [[gnu::always_inline]] Lanes twoTicksAtMost(DelayLine lineLeft, DelayLine lineRight,
                                              Lanes newStep, Lanes p0, Lanes dueAgain, int again,
                                              Lanes last) {
    LineCursor l(lineLeft);
    LineCursor r(lineRight);
    const CatmullRomOf<Lanes> in(
        _mm_movelh_ps(inHist[0], inHist[0]), _mm_movelh_ps(inHist[1], inHist[1]),
        _mm_movelh_ps(inHist[2], inHist[2]), _mm_movelh_ps(inHist[3], inHist[3]));
    // (start + k) / newStep for the ticks k = 0 and 1
    const Lanes v = in.at((1.f - _mm_movelh_ps(p0, p0) + Lanes{0.f, 0.f, 1.f, 1.f}) /
                          _mm_movelh_ps(newStep, newStep));
    const Lanes second = _mm_movehl_ps(v, v);
    Lanes h[4] = {outHist[0], outHist[1], outHist[2], outHist[3]};
    tickBoth(v, l, r, h);
    if (again == 3)
      tickBoth(second, l, r, h);
    else
      tickOneLane(again, dueAgain, second, l, r, h);
    keep(l, r, lineLeft, lineRight, h);
    phase = last;
    return CatmullRomOf<Lanes>(outHist).at(last);
  }
};

// yLeft = left.run(lineLeft, stepLeft) and yRight = right.run(lineRight, stepRight) at once,
// same bits, for a caller that keeps the clocks apart. Inlined always: called, its lanes and
// line views pass through memory.
[[gnu::always_inline]] inline void runBoth(VariableClock& left, VariableClock& right,
                                           DelayLine lineLeft, DelayLine lineRight, float stepLeft,
                                           float stepRight, float& yLeft, float& yRight) {
  VariableClockLanes both;
  both.load(left, right);
  const Lanes y = both.run(lineLeft, lineRight, lanes(stepLeft, stepRight));
  both.storeRun(left, right);
  yLeft = leftLane(y);
  yRight = rightLane(y);
}

}  // namespace qrv
