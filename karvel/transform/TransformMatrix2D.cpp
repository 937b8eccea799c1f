/*
 * Moves points between two plane coordinate systems with 3 x 3 matrices, keeping five parameters,
 * the forward matrix and its inverse together. Setting parameters rebuilds the forward matrix and
 * then inverts it, so transforming a point in either direction is only a multiplication.
 * Separately, the parameters can be derived from two pairs of matching points, by way of a normal
 * position that both pairs are brought to.
 */
#include "karvel/transform/TransformMatrix2D.h"

#include "karvel/transform/nr3/LUdcmp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace KTQ::Transform {

namespace {

constexpr int order = 3;
constexpr double leastTargetDistance = 1.0e-7;

} // namespace

// Both matrices start as the identity, so a first transform without an inverse still has one.
CTransformMatrix2D::CTransformMatrix2D(double tx, double ty, double angle, double sx, double sy)
    : forward(std::make_unique<DMatrix>()), inverse(std::make_unique<DMatrix>()) {
    Identity(*forward, order);
    Identity(*inverse, order);
    SetParams(tx, ty, angle, sx, sy);
}

CTransformMatrix2D::CTransformMatrix2D(const double* parameters)
    : forward(std::make_unique<DMatrix>()), inverse(std::make_unique<DMatrix>()) {
    Identity(*forward, order);
    Identity(*inverse, order);
    SetParams(parameters);
}

CTransformMatrix2D::~CTransformMatrix2D() = default;

void CTransformMatrix2D::SetParams(double tx, double ty, double angle, double sx, double sy) {
    params[0] = tx;
    params[1] = ty;
    params[2] = angle;
    params[3] = sx;
    params[4] = sy;
    Update();
}

// Takes five values in the order shift x, shift y, angle in radians, scale x, scale y. Null resets
// to the identity.
void CTransformMatrix2D::SetParams(const double* parameters) {
    if (parameters == nullptr) {
        const double identity[5] = {0.0, 0.0, 0.0, 1.0, 1.0};
        std::copy(identity, identity + 5, params);
        Identity(*forward, order);
        Identity(*inverse, order);
        return;
    }
    std::copy(parameters, parameters + 5, params);
    Update();
}

void CTransformMatrix2D::Update() {
    BuildMatrix(*forward, params);
    // Must follow BuildMatrix, since it inverts the matrix just built.
    Invert(*inverse, *forward);
}

SPoint2D CTransformMatrix2D::Transform(const SPoint2D& p) const {
    return Apply(*forward, p);
}

SPoint2D CTransformMatrix2D::InverseTransform(const SPoint2D& p) const {
    return Apply(*inverse, p);
}

// The bottom row of these matrices is 0 0 1, so it needs no computing.
SPoint2D CTransformMatrix2D::Apply(const DMatrix& m, const SPoint2D& p) {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
}

void CTransformMatrix2D::BuildMatrix(DMatrix& out, const double parameters[5]) {
    DMatrix translation;
    Identity(translation, order);
    translation[0][2] = parameters[0];
    translation[1][2] = parameters[1];

    DMatrix rotation;
    Identity(rotation, order);
    const double c = std::cos(parameters[2]);
    const double s = std::sin(parameters[2]);
    rotation[0][0] = c;
    rotation[0][1] = -s;
    rotation[1][0] = s;
    rotation[1][1] = c;

    DMatrix scale(order, order, 0.0);
    scale[0][0] = parameters[3];
    scale[1][1] = parameters[4];
    scale[2][2] = 1.0;

    DMatrix scaledRotation;
    Multiply(scaledRotation, scale, rotation);
    // The rightmost factor acts first: shift, then rotate, then scale. The shift is thus scaled
    // too: with tx = 1, angle 0 and sx = 2, x = 3 becomes (3 + 1) * 2 = 8.
    Multiply(out, scaledRotation, translation);
}

bool CTransformMatrix2D::Multiply(DMatrix& out, const DMatrix& a, const DMatrix& b) {
    if (a.Columns() != b.Rows())
        return false;
    // The product is built apart from the output, so out may be the same matrix as a or b.
    DMatrix product(a.Rows(), b.Columns());
    for (int i = 0; i < a.Rows(); ++i) {
        for (int j = 0; j < b.Columns(); ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.Columns(); ++k)
                sum += a[i][k] * b[k][j];
            product[i][j] = sum;
        }
    }
    out = product;
    return true;
}

void CTransformMatrix2D::Identity(DMatrix& m, int n) {
    m.Resize(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
}

bool CTransformMatrix2D::Invert(DMatrix& out, const DMatrix& in) {
    try {
        const LUdcmp decomposition(in);
        decomposition.inverse(out);
    } catch (...) {
        // A failed decomposition, as of a singular matrix, reaches the caller as false instead of
        // an exception.
        return false;
    }
    return true;
}

// Builds the matrix that takes a to the origin and b to (1, 0), and returns their distance. For a
// = (1, 1) and b = (1, 3), b shifts to (0, 2), turns to (2, 0) and shrinks to (1, 0). Points that
// coincide give 0 and leave out unwritten.
double CTransformMatrix2D::NormalisingMatrix(DMatrix& out, const SPoint2D& a, const SPoint2D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < DBL_EPSILON)
        return 0.0;
    const double parameters[5] = {-a.x, -a.y, -std::atan2(dy, dx), 1.0 / distance, 1.0 / distance};
    BuildMatrix(out, parameters);
    return distance;
}

bool CTransformMatrix2D::DefineFromTwoPoints(double parameters[5], const SPoint2D& from1, const SPoint2D& to1,
                                             const SPoint2D& from2, const SPoint2D& to2) {
    DMatrix fromNormal;
    const double fromDistance = NormalisingMatrix(fromNormal, from1, from2);
    if (fromDistance < DBL_EPSILON)
        return false;
    DMatrix toNormal;
    const double toDistance = NormalisingMatrix(toNormal, to1, to2);
    if (toDistance < leastTargetDistance)
        return false;
    DMatrix toNormalInverse;
    if (!Invert(toNormalInverse, toNormal))
        return false;

    DMatrix combined;
    // Goes from the source points to the normal position and on to the target points.
    Multiply(combined, toNormalInverse, fromNormal);
    // The scale is the same on both axes and positive, so it cancels in atan2 and leaves the
    // angle. The zero shifts make the next BuildMatrix yield scale and rotation alone.
    double result[5] = {0.0, 0.0, std::atan2(combined[1][0], combined[0][0]), toDistance / fromDistance,
                        toDistance / fromDistance};

    // The translation is what remains of the combined matrix once scale and rotation are undone.
    DMatrix scaledRotation;
    BuildMatrix(scaledRotation, result);
    DMatrix scaledRotationInverse;
    DMatrix translation;
    if (!Invert(scaledRotationInverse, scaledRotation) ||
        !Multiply(translation, scaledRotationInverse, combined))
        return false;
    result[0] = translation[0][2];
    result[1] = translation[1][2];
    // Written only on success, so a failure leaves the caller's values alone. Taking (0, 0) to (2,
    // 0) and (1, 0) to (4, 0) gives scale 2 and shift 1, as the shift comes before the scale.
    std::copy(result, result + 5, parameters);
    return true;
}

} // namespace KTQ::Transform
