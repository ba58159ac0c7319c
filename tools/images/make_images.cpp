// Draws the route launcher's pictures and writes them as BMP files:
//   solvanti_make_images <folder>
// GRANITE.BMP is the launcher's background, a polished granite slab; FXFIRE1.BMP is a small fire picture.
// Both are computed here from value noise with fixed seeds, so every build writes the same bytes.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Smooth noise: random values on a lattice, blended with a smoothstep between lattice points.
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

    double at(double x, double y) const {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        const double top = lerp(lattice(x0, y0), lattice(x0 + 1, y0), fx);
        const double bottom = lerp(lattice(x0, y0 + 1), lattice(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }

    // Several octaves, each half as strong and twice as fine; about 0..1.
    double fractal(double x, double y, int octaves) const {
        double sum = 0, weight = 1, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * at(x, y);
            total += weight;
            x *= 2.03;
            y *= 2.03;
            weight *= 0.5;
        }
        return sum / total;
    }

    // A fresh value per pixel.
    double grain(int x, int y) const { return lattice(x * 7 + 3, y * 13 + 5); }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double lattice(int x, int y) const {
        std::uint32_t h = seed_ ^ (std::uint32_t(x) * 0x27D4EB2Du) ^ (std::uint32_t(y) * 0x165667B1u);
        h ^= h >> 15;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return (h & 0xFFFFFF) / double(0xFFFFFF);
    }

    std::uint32_t seed_;
};

int channel(double value) {
    return std::clamp(int(std::lround(value)), 0, 255);
}

QImage granite(int width, int height) {
    const ValueNoise cloud(0x5EED01u), flecks(0x5EED02u), veins(0x5EED03u);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A warm grey ground with soft clouds, dark mica flecks, pale quartz and a faint vein.
            const double base = cloud.fractal(x / 60.0, y / 60.0, 5);
            double r = 120 + 70 * base, g = 112 + 62 * base, b = 112 + 58 * base;
            const double fleck = flecks.fractal(x / 3.2, y / 3.2, 2);
            if (fleck > 0.72) {
                const double dark = (fleck - 0.72) / 0.28;
                r *= 1 - 0.75 * dark;
                g *= 1 - 0.75 * dark;
                b *= 1 - 0.7 * dark;
            } else if (fleck < 0.2) {
                const double pale = (0.2 - fleck) / 0.2;
                r += 60 * pale;
                g += 58 * pale;
                b += 62 * pale;
            }
            const double pink = flecks.fractal(x / 9.0 + 40, y / 9.0 + 40, 2);
            if (pink > 0.68) r += 45 * (pink - 0.68) / 0.32, g += 10 * (pink - 0.68) / 0.32;
            const double vein = std::abs(veins.fractal(x / 140.0, y / 140.0, 4) - 0.5);
            if (vein < 0.012) {
                const double light = 1 - vein / 0.012;
                r += 40 * light;
                g += 40 * light;
                b += 42 * light;
            }
            const double grain = (cloud.grain(x, y) - 0.5) * 14;
            row[x] = qRgb(channel(r + grain), channel(g + grain), channel(b + grain));
        }
    }
    return picture;
}

QImage fire(int width, int height) {
    const ValueNoise flame(0xF12E01u);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const double up = 1.0 - double(y) / (height - 1);  // 0 at the bottom, 1 at the top
        for (int x = 0; x < width; ++x) {
            // Tongues of flame: noise stretched upwards, fading with height.
            const double n = flame.fractal(x / 14.0, y / 30.0 + 3, 5);
            const double heat = std::clamp(n * 1.6 - up * 1.05 + 0.1, 0.0, 1.0);
            const double r = 255 * std::min(1.0, heat * 1.8);
            const double g = 255 * std::clamp(heat * 1.6 - 0.45, 0.0, 1.0);
            const double b = 255 * std::clamp(heat * 2.2 - 1.6, 0.0, 1.0);
            row[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    return picture;
}

bool save(const QImage& picture, const QString& path) {
    if (picture.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: solvanti_make_images <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const bool ok = save(granite(560, 420), folder.filePath(QStringLiteral("GRANITE.BMP"))) &&
                    save(fire(128, 128), folder.filePath(QStringLiteral("FXFIRE1.BMP")));
    return ok ? 0 : 1;
}
