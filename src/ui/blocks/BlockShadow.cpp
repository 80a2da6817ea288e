// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockShadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvane {
namespace {

constexpr int blurPasses = 3;

int boxRadius(double blur)
{
    return std::max(1, static_cast<int>(std::lround(blur / 2)));
}

// One pass of a box of 2 radius + 1 pixels along rows (or columns), pixels
// outside the picture counting as clear.
void boxBlur(std::vector<double>& alpha, int width, int height, int radius, bool alongRows)
{
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    const double window = 2.0 * radius + 1;
    std::vector<double> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> double& {
            return alpha[static_cast<std::size_t>(alongRows ? l * width + i : i * width + l)];
        };
        for (int i = 0; i < length; ++i) {
            double sum = 0;
            for (int j = std::max(0, i - radius); j <= std::min(length - 1, i + radius); ++j)
                sum += at(j);
            line[static_cast<std::size_t>(i)] = sum / window;
        }
        for (int i = 0; i < length; ++i)
            at(i) = line[static_cast<std::size_t>(i)];
    }
}

} // namespace

int BlockShadow::spread(double blur)
{
    return blurPasses * boxRadius(blur);
}

int BlockShadow::border(double blur)
{
    return 2 * spread(blur) + static_cast<int>(cornerRadius);
}

int BlockShadow::minimumBodySide(double blur)
{
    // Both corners with their blur, and one pixel of straight edge between.
    return 2 * (static_cast<int>(cornerRadius) + spread(blur)) + 1;
}

QImage BlockShadow::paint(QSize bodySize, double blur)
{
    const int reach = spread(blur);
    const QSize size = bodySize + QSize(2 * reach, 2 * reach);
    QPainterPath body;
    const QRectF bodyRect(reach, reach, bodySize.width(), bodySize.height());
    const double radius = std::min({cornerRadius, bodyRect.width() / 2, bodyRect.height() / 2});
    body.addRoundedRect(bodyRect, radius, radius);

    // The body's coverage, antialiased.
    QImage shape(size, QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(body, Qt::black);
    }
    std::vector<double> alpha(static_cast<std::size_t>(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            alpha[static_cast<std::size_t>(y * size.width() + x)] = shape.constScanLine(y)[x] / 255.0;
    for (int pass = 0; pass < blurPasses; ++pass) {
        boxBlur(alpha, size.width(), size.height(), boxRadius(blur), true);
        boxBlur(alpha, size.width(), size.height(), boxRadius(blur), false);
    }

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double covered = alpha[static_cast<std::size_t>(y * size.width() + x)] * color.alphaF();
            const int a = std::clamp(static_cast<int>(std::lround(covered * 255)), 0, 255);
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    // The body itself stays clear. As on a canvas, the body is drawn over its
    // shadow and then cut away with the same edge, which leaves the faint dark
    // line the half-covered pixels of the corners keep.
    QPainter painter(&shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(body, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(body, Qt::black);
    return shadow;
}

} // namespace quorvane
