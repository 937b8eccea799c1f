#pragma once

#include "karvel/GPSINFO/CGPSInfo.h"
#include "karvel/GPSINFO/SGPSPosition.h"
#include "karvel/transform/TransformMatrix2D.h"
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

#include <string>

namespace KTQ {
class CQsfDataBlockInterface_V110;
}

// A view's tie between the survey's local coordinates and the world: copies the lines' local
// positions into the GPS information, keeps the world-to-local transform that the configuration
// defines (directly, by two reference points or by a best fit to the imported GPS track), and
// converts local positions into UTM, latitude/longitude and the status-bar text.
class CGPSDraw {
public:
    CGPSDraw();
    CGPSDraw(const CGPSDraw&) = delete;
    CGPSDraw& operator=(const CGPSDraw&) = delete;

    void SetGPSInfo(CGPSInfo* info) { gpsInfo = info; }
    CGPSInfo* GetGPSInfo() const { return gpsInfo; }
    // {tx, ty, angle in radians, sx, sy} of the world-to-local transform.
    const double* GetTransformParams() const { return params; }
    // The view's plan-map rectangle, kept in metres.
    void SetExtents(const KTQ::SRectMeasure& planExtents);
    // Copies each line's first and last GPR position, trace count and direction into the line
    // records; stops at the first GPR file with fewer than two positions.
    void LoadLinePositions(KTQ::CQsfDataBlockInterface_V110* dataBlock, KTQ::SMeasure scale);
    void SetDisplayOptions(RECT options);
    // Recomputes the transform when GPS is on and the information is modified (or force).
    void UpdateTransform(bool force);

    // local in metres. With a text: the position text from the format, or a status text.
    SGPSPosition LocalToGPS(const double local[2], std::string* text, const char* format);
    SGPSPosition GetGPSPosition(KTQ::S2DMeasure local, std::string* text, const char* format);

    // Best fit: the rotation (degrees) that lays the imported track onto the local positions.
    double FindBestFitRotation();
    double SearchFitAngle(double from, double to, double step);
    double FitResidual(double angle);

    // Turns the rectangle until its vertical axis points to true north; the rectangle becomes
    // {left longitude, top latitude, right longitude, bottom latitude} without unit.
    static void FindNorthRotation(KTQ::SRectMeasure& rectangle, double* angle, const double parameters[5],
                                  int zone, char zoneLetter, int model);
    // Turns both points about their midpoint by *angle, takes them to the world through the
    // parameters' inverse and converts them to (longitude, latitude).
    static void RotatePairToLL(KTQ::Transform::SPoint2D& a, KTQ::Transform::SPoint2D& b, const double* angle,
                               const double parameters[5], int zone, char zoneLetter, int model);

private:
    void PrepareReferencePoints(SGPSConfiguration& copy) const;
    void DefineFromReferencePoints(const SGPSConfiguration& configuration);
    void ApplyBestFit(SGPSConfiguration& configuration);
    // Calls f(easting, northing, local x, local y) for every trace that takes part in the fit.
    template <class F> void ForEachFitTrace(F f) const;
    void SetParams(double tx, double ty, double angle, double sx, double sy);

    KTQ::SRectMeasure extents{0.0, 0.0, 0.0, 0.0, KTQ::eMeter};
    CGPSInfo* gpsInfo = nullptr;
    double params[5] = {0.0, 0.0, 0.0, 1.0, 1.0};
    KTQ::Transform::CTransformMatrix2D transform{nullptr};
};
