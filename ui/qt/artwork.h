// The pictures the window shows, drawn by our own code: the font button's triangle and the
// application icon (the letters A, b and c on a raised grey-brown plate).
#pragma once

#include <QImage>

QImage FontButtonTriangle();  // 6 x 9, black, pointing right, transparent ground
QImage ApplicationIcon();     // 32 x 32
