#pragma once

#include "report/document/Page.h"

#include <QPointF>

class QPainter;

namespace report {

// Paints one page on any painter: screen, printer, PDF. Painter coordinates are taken as device
// pixels of painter.device(); `origin` is where the paper's top-left corner lands and
// `pixelsPerMm` the scale (device resolution times zoom). Fonts are sized from the device's
// logical resolution so text has the height the layout asked for at every zoom. The page
// background is not painted: the caller decides what paper looks like.
void replayPage(QPainter& painter, const Page& page, const QPointF& origin, double pixelsPerMm);

// Device pixels per millimetre of a painter's device at zoom 1.
double devicePixelsPerMm(const QPainter& painter);

} // namespace report
