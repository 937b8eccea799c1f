#pragma once

#include "karvel/transform/Point2D.h"
#include "karvel/transform/nr3/DMatrix.h"

#include <memory>

namespace KTQ::Transform {

// A two-dimensional transform p -> S R (p + t): translation (tx, ty), then a counter-clockwise
// rotation by angle (radians), then the scales sx and sy; kept as a 3 x 3 homogeneous matrix with
// its inverse. Parameters are ordered {tx, ty, angle, sx, sy}.
class CTransformMatrix2D {
public:
    CTransformMatrix2D(double tx, double ty, double angle, double sx, double sy);
    explicit CTransformMatrix2D(const double* parameters);
    CTransformMatrix2D(const CTransformMatrix2D&) = delete;
    CTransformMatrix2D& operator=(const CTransformMatrix2D&) = delete;
    virtual ~CTransformMatrix2D();

    void SetParams(double tx, double ty, double angle, double sx, double sy);
    // Null gives the identity; otherwise the five values are copied.
    void SetParams(const double* parameters);
    // Rebuilds the forward matrix; a transform without an inverse (a zero scale) keeps the
    // previous inverse matrix.
    void Update();

    SPoint2D Transform(const SPoint2D& p) const;
    SPoint2D InverseTransform(const SPoint2D& p) const;

    static void BuildMatrix(DMatrix& out, const double parameters[5]);
    // False, with out untouched, when a's columns do not match b's rows. out may be a or b.
    static bool Multiply(DMatrix& out, const DMatrix& a, const DMatrix& b);
    static void Identity(DMatrix& m, int n);
    // False, with out untouched, when in has no inverse.
    static bool Invert(DMatrix& out, const DMatrix& in);
    // The matrix that carries a to (0, 0) and b to (1, 0); returns the distance of a and b, or 0
    // (out untouched) when they are closer than DBL_EPSILON.
    static double NormalisingMatrix(DMatrix& out, const SPoint2D& a, const SPoint2D& b);
    // The parameters, with one scale for both axes, that carry from1 to to1 and from2 to to2.
    // False, with the parameters untouched, when the from-points are closer than DBL_EPSILON or
    // the to-points closer than 1e-7.
    static bool DefineFromTwoPoints(double parameters[5], const SPoint2D& from1, const SPoint2D& to1,
                                    const SPoint2D& from2, const SPoint2D& to2);

private:
    static SPoint2D Apply(const DMatrix& m, const SPoint2D& p);

    std::unique_ptr<DMatrix> forward;
    std::unique_ptr<DMatrix> inverse;
    double params[5] = {0.0, 0.0, 0.0, 1.0, 1.0};
};

} // namespace KTQ::Transform
