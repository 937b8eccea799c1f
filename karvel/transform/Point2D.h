/*
 * A plain coordinate pair that the plane transforms take and return.
 */
#pragma once

namespace KTQ::Transform {

struct SPoint2D {
    double x = 0.0;
    double y = 0.0;
};

} // namespace KTQ::Transform
