// Drawing the window's pictures (see artwork.h).
#include "artwork.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <vector>

// Paints the font button's triangle and the application icon on transparent ground, and packs the
// icon into an ICO file. ApplicationIcon is the one source of the icon: the set for the window and
// the file both call it for each entry of ApplicationIconSizes, so a change to the drawing or the
// sizes reaches both. Text and pixmaps need a Qt GUI application object to exist first.
QImage FontButtonTriangle() {
    QImage image(6, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int row = 0; row < 9; ++row) {
        // The nearer end decides the width, so the shape mirrors about row 4, where 4 + 2 = 6
        // fills the image.
        const int width = qMin(row, 8 - row) + 2;  // 2, 3, 4, 5, 6, 5, 4, 3, 2
        for (int column = 0; column < width; ++column)
            image.setPixel(column, row, 0xFF000000);
    }
    return image;
}

// The plate and the letters at 32 pixels, as the design gives them; other sizes scale each
// measure and keep the one-pixel edges.
QImage ApplicationIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // At size 16 the plate's top 5 becomes 2.5, rounded to 3, and its bottom 25 becomes 12.5,
    // rounded to 13.
    const auto scaled = [size](int pixels) { return qRound(pixels * size / 32.0); };
    const QColor plate(132, 123, 115);
    const int top = scaled(5);
    const int bottom = scaled(25);
    const int right = size - 1;
    QPainter painter(&image);
    painter.fillRect(0, top, size, bottom - top + 1, plate);
    painter.setPen(plate.lighter(160));  // light top row and left column
    painter.drawLine(0, top, right, top);
    painter.drawLine(0, top, 0, bottom);
    // Drawn after the light edges, so the two corners they share come out dark.
    painter.setPen(plate.darker(200));  // dark bottom row and right column
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);

    QFont serif("DejaVu Serif");
    // The hint guides Qt to another serif face where the named one is not installed.
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(scaled(15));
    serif.setBold(true);
    painter.setFont(serif);
    painter.setPen(QColor(24, 20, 16));
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(QRect(1, top + 1, size - 2, bottom - top - 1), Qt::AlignCenter, "Abc");
    return image;
}

QIcon ApplicationIconSet() {
    QIcon icon;
    for (int size : ApplicationIconSizes)
        icon.addPixmap(QPixmap::fromImage(ApplicationIcon(size)));
    return icon;
}

// Every size is encoded before the file is opened, so a failed encoding leaves an existing file as
// it was.
bool WriteIconFile(const QString& path) {
    // an ICO file: its directory of images, each stored as PNG
    std::vector<QByteArray> images;
    for (int size : ApplicationIconSizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!ApplicationIcon(size).save(&buffer, "PNG")) return false;
        images.push_back(png);
    }
    QByteArray ico;
    // ICO numbers have their low byte first: 256 is written as 0x00, 0x01.
    const auto put16 = [&ico](quint16 value) {
        ico.append(char(value & 0xFF)).append(char(value >> 8));
    };
    const auto put32 = [&](quint32 value) {
        put16(quint16(value & 0xFFFF));
        put16(quint16(value >> 16));
    };
    put16(0);  // reserved
    put16(1);  // icons
    put16(quint16(images.size()));
    // The pictures start after a 6-byte header and 16 bytes for each directory entry: seven sizes
    // give 6 + 112 = 118.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t index = 0; index < images.size(); ++index) {
        const int size = ApplicationIconSizes[index];
        // Width and height have one byte each, in which the format writes 256 as 0.
        ico.append(char(size == 256 ? 0 : size)).append(char(size == 256 ? 0 : size));
        ico.append(char(0)).append(char(0));  // no palette, reserved
        put16(1);                             // colour planes
        put16(32);                            // bits a pixel
        put32(quint32(images[index].size()));
        put32(offset);
        offset += quint32(images[index].size());
    }
    // Must follow the directory's order, as the offsets were summed in it.
    for (const QByteArray& image : images)
        ico.append(image);
    QFile file(path);
    // A short write counts as failure, and flush brings out an error that buffering would hide
    // until the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}
