// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made for painting on, at twice the pixels or the screen's density.
#include "windows/image_nette.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

QPixmap image_nette(QSize taille, QColor fond)
{
    const qreal densite = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const qreal ratio = std::max<qreal>(2.0, std::ceil(densite));
    QPixmap image(taille * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(fond);
    return image;
}
