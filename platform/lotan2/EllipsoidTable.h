#pragma once

// Reference ellipsoids indexed by the library's integer model (1..23, WGS-84 at 23).
class CEllipsoidTable {
public:
    struct SEllipsoid {
        const char* name;
        double equatorialRadius; // metres
        double inverseFlattening;
    };

    static constexpr int FirstModel = 1;
    static constexpr int LastModel = 23;

    // The ellipsoid of the model; WGS-84 for a model outside the table.
    static const SEllipsoid& Find(int model);
};
