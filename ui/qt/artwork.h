// The pictures the window shows, drawn by our own code: the font button's triangle and the
// application icon (the letters A, b and c on a raised grey-brown plate) at every size desktops
// ask for.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

QImage FontButtonTriangle();  // 6 x 9, black, pointing right, transparent ground

// The icon's sizes: title bars and menus at any density, task bars, file managers.
constexpr std::array<int, 7> ApplicationIconSizes = {16, 24, 32, 48, 64, 128, 256};
QImage ApplicationIcon(int size = 32);  // size x size; 32 is the size it is designed at
QIcon ApplicationIconSet();             // every size
// Writes an ICO file holding every size (for Windows' resources); false when it cannot.
bool WriteIconFile(const QString& path);
