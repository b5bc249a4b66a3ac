// A delay line read directly or through a variable clock: the line advances one slot per clock
// tick, `step` ticks per input sample, with Catmull-Rom interpolation of the input history onto
// the ticks and of the output history back onto the samples.
#pragma once

namespace qrv {

// Catmull-Rom coefficients of four points, computed once and evaluated at several t.
struct CatmullRomCoeffs {
  float c0, c1, c2, c3;
  CatmullRomCoeffs(float p0, float p1, float p2, float p3)
      : c0(2.f * p1),
        c1(p2 - p0),
        c2(2.f * p0 - 5.f * p1 + 4.f * p2 - p3),
        c3(-p0 + 3.f * p1 - 3.f * p2 + p3) {}
  explicit CatmullRomCoeffs(const float (&p)[4]) : CatmullRomCoeffs(p[0], p[1], p[2], p[3]) {}
  float at(float t) const {
    const float t2 = t * t;
    return 0.5f * (((c1 * t + c0) + c2 * t2) + c3 * (t2 * t));
  }
};

// Drops the oldest of four values, oldest first, and appends v.
inline void pushHistory(float (&h)[4], float v) {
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

  // One input sample at a new step (the input history already holds it); returns y.
  float run(DelayLine line, float newStep) {
    const float old = step;
    step = newStep;
    // Keeps the time of the next tick when the rate changes.
    const float p0 = 1.f - (1.f - phase) * newStep / old;
    float p = p0 + newStep;
    const CatmullRomCoeffs in(inHist);
    for (int k = 0; p >= 1.f; ++k) {
      p -= 1.f;
      const float t = (1.f - p0 + static_cast<float>(k)) / newStep;
      line.data[line.writePos] = in.at(t);
      pushHistory(outHist, line.data[line.readPos]);
      line.advance();
    }
    phase = p;
    return CatmullRomCoeffs(outHist).at(p);
  }
};

}  // namespace qrv
