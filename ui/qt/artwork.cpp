// Drawing the window's pictures (see artwork.h).
#include "artwork.h"

#include <QFont>
#include <QPainter>

QImage FontButtonTriangle() {
    QImage image(6, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int row = 0; row < 9; ++row) {
        const int width = qMin(row, 8 - row) + 2;  // 2, 3, 4, 5, 6, 5, 4, 3, 2
        for (int column = 0; column < width; ++column)
            image.setPixel(column, row, 0xFF000000);
    }
    return image;
}

QImage ApplicationIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor plate(132, 123, 115);
    const int top = 5;
    const int bottom = 25;
    QPainter painter(&image);
    painter.fillRect(0, top, 32, bottom - top + 1, plate);
    painter.setPen(plate.lighter(160));  // light top row and left column
    painter.drawLine(0, top, 31, top);
    painter.drawLine(0, top, 0, bottom);
    painter.setPen(plate.darker(200));  // dark bottom row and right column
    painter.drawLine(0, bottom, 31, bottom);
    painter.drawLine(31, top, 31, bottom);

    QFont serif("DejaVu Serif");
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(15);
    serif.setBold(true);
    painter.setFont(serif);
    painter.setPen(QColor(24, 20, 16));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(QRect(1, top + 1, 30, bottom - top - 1), Qt::AlignCenter, "Abc");
    return image;
}
