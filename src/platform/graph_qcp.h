#pragma once

// Inside the layer only: QCustomPlot's header for a layer built with QT_NO_KEYWORDS.
// The header uses Qt's lower-case keywords (signals, slots, emit, foreach); they are
// mapped to the Q_ macros while it is read and removed again afterwards.

#include <QObject>
#include <QtGlobal>

#if defined(QT_NO_KEYWORDS) && !defined(signals)
#define TALVEX_QCP_KEYWORDS
#define signals Q_SIGNALS
#define slots Q_SLOTS
#define emit Q_EMIT
#define foreach Q_FOREACH
#endif

#include <qcustomplot.h>

#ifdef TALVEX_QCP_KEYWORDS
#undef signals
#undef slots
#undef emit
#undef foreach
#undef TALVEX_QCP_KEYWORDS
#endif
