// The same formulas as tools/modelgen/colours.py, so an author sees at generation what the validator says.
#include "game/tools/ColourDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {

// Measures how different two sRGB colours look, if wanted through a simulated viewer. Between runs
// the whole path: it simulates both colours, converts each with ToLab and compares them with
// DeltaE2000. Simulate works on linear light but returns sRGB, so ToLab makes its input linear
// again. The functions share no state; they calculate in double and narrow to float for the
// result.
constexpr double kPi = std::numbers::pi;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double FromLinear(double c) {
    // The matrices can lead out of 0..1: pure green gives a protan red of 1.052583, which is cut
    // to 1.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}
double Radians(double degrees) {
    return degrees * kPi / 180.0;
}
double Degrees(double radians) {
    double d = radians * 180.0 / kPi;
    // atan2 gives -180..180 degrees while hues here run from 0 to 360, so -90 becomes 270.
    return d < 0 ? d + 360.0 : d;
}

// Rows of the simulation on linear RGB.
constexpr double kProtan[3][3] = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
// Each row sums to 1 within rounding, as in kProtan, so greys stay grey for both viewers.
constexpr double kDeutan[3][3] = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};

}  // namespace

glm::vec3 ColourDistance::ToLab(glm::vec3 srgb) {
    const double r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
    // Dividing x and z by the D65 white brings white to about x = y = z = 1, hence L = 100 and a =
    // b = 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        // At t = 0 the straight part gives 16/116, so black gets L = 116 * 16/116 - 16 = 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return glm::vec3(float(116.0 * fy - 16.0), float(500.0 * (fx - fy)), float(200.0 * (fy - fz)));
}

float ColourDistance::DeltaE2000(glm::vec3 lab1, glm::vec3 lab2) {
    const double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z, l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
    const double cMean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double c7 = std::pow(cMean, 7.0);
    // Stretches a for dull colours: at zero chroma g is 0.5 and a grows by half; at high chroma g
    // nears 0.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1p = a1 * (1.0 + g), a2p = a2 * (1.0 + g);
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const double h1p = Degrees(std::atan2(b1, a1p)), h2p = Degrees(std::atan2(b2, a2p));
    const double dl = l2 - l1, dc = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        // Takes the short way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20.
        dh = h2p - h1p;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dhh = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));
    const double lMean = (l1 + l2) / 2.0, cpMean = (c1p + c2p) / 2.0;
    // An exact grey has hue 0 from atan2(0, 0), so the plain sum is the other colour's hue and
    // must not be halved.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0.0) {
        // Hues 350 and 20 lie more than 180 apart and sum to 370, so their mean is (370 - 360) / 2
        // = 5, not 185.
        if (std::abs(h1p - h2p) <= 180.0)
            hMean = (h1p + h2p) / 2.0;
        else
            hMean = h1p + h2p < 360.0 ? (h1p + h2p + 360.0) / 2.0 : (h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double v = std::pow(dl / sl, 2.0) + std::pow(dc / sc, 2.0) + std::pow(dhh / sh, 2.0) +
                     rt * (dc / sc) * (dhh / sh);
    // The rt term can be negative; the max keeps rounding from handing sqrt a value below 0.
    return float(std::sqrt(std::max(v, 0.0)));
}

glm::vec3 ColourDistance::Simulate(glm::vec3 srgb, Vision vision) {
    if (vision == Vision::Normal) return srgb;
    const auto& m = vision == Vision::Protan ? kProtan : kDeutan;
    const double lin[3] = {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = float(FromLinear(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]));
    return out;
}

float ColourDistance::Between(glm::vec3 srgb1, glm::vec3 srgb2, Vision vision) {
    return DeltaE2000(ToLab(Simulate(srgb1, vision)), ToLab(Simulate(srgb2, vision)));
}

}  // namespace game
