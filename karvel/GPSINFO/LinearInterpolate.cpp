/*
 * Extends the line unclamped, so an x outside x1..x2 extrapolates.
 */
#include "karvel/GPSINFO/LinearInterpolate.h"

double LinearInterpolate(const double& x, const double& x1, const double& x2, const double& y1,
                         const double& y2) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}
