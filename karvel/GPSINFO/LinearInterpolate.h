#pragma once

// The program's one straight-line interpolation: y1 + (x - x1)(y2 - y1)/(x2 - x1). Callers keep
// x1 and x2 apart.
double LinearInterpolate(const double& x, const double& x1, const double& x2, const double& y1,
                         const double& y2);
